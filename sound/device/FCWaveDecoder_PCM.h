#pragma once
// RIFF WAVE PCM (format tag 1), 8 or 16 bits, mono or stereo, at 11025, 22050 or 44100 Hz.
// The file is read through a sliding 0x40000-byte view, never into memory. The data size
// is cut at the file's end, so a truncated file plays what it holds and no more.

#include "sound/device/FCWaveDecoder.h"

#include "core/files/FCFileMapping.h"

class FCWaveDecoder_PCM : public FCWaveDecoder {
public:
    FCWaveDecoder_PCM();

    bool open(const char* path, int argument) override;
    void rewind() override;
    bool decode(FCWaveBuffer* block) override;
    int type() override;

private:
    // Maps the view that starts with piece n; false when it cannot be mapped.
    bool mapWindow(int n);

    FCFileMapping m_file;         // the sound file, read-only
    int m_channels;               // from the "fmt " chunk
    int m_rateHz;
    int m_bytesPerSecond;
    int m_blockAlign;             // bytes per source frame
    int m_bitsPerSample;
    DWORD m_dataBytes;            // cut at the file's end
    DWORD m_dataOffset;           // file offset of the first sample
    DWORD m_bytesPerPiece;        // source bytes of one 2048-frame block
    int m_pieceCount;             // 0: nothing to play
    DWORD m_lastPieceBytes;       // 1 .. m_bytesPerPiece
    const BYTE* m_read;           // next source byte, inside the view; null before the first map
    const BYTE* m_windowEnd;      // end of the mapped view
    int m_piece;                  // the last piece decoded; -1 after rewind
};
