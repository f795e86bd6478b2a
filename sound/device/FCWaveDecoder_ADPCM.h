#pragma once
// RIFF WAVE IMA ADPCM (format tag 17, the "fmt " chunk directly after the RIFF header),
// mono or stereo at 11025, 22050 or 44100 Hz. The whole sound is decoded at open into one
// buffer of 16-bit samples, so that playing is a copy; the file is closed again at once.

#include "sound/device/FCWaveDecoder.h"

#include "core/Win32.h"

class FCWaveDecoder_ADPCM : public FCWaveDecoder {
public:
    FCWaveDecoder_ADPCM();
    ~FCWaveDecoder_ADPCM() override;

    // NotEnoughMemoryException when the decoded sound does not fit in memory.
    bool open(const char* path, int argument) override;
    void rewind() override;
    bool decode(FCWaveBuffer* block) override;
    int type() override;

private:
    void release();

    int16_t* m_samples;           // owned (FCHeap): the whole decoded sound
    const BYTE* m_read;           // next decoded byte
    int m_channels;               // from the "fmt " chunk
    int m_rateHz;
    int m_bytesPerSecond;
    int m_blockAlign;
    int m_bitsPerSample;
    int m_samplesPerBlock;
    DWORD m_dataBytes;            // cut at the file's end
    DWORD m_dataOffset;
    DWORD m_bytesPerPiece;        // decoded bytes of one 2048-frame block
    DWORD m_lastPieceBytes;
    int m_pieceCount;             // 0: nothing to play
    int m_piece;                  // the last piece decoded; -1 after rewind
};
