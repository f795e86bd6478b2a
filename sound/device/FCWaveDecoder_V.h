#pragma once
// The engine's own "v" container: blocks of silence, IMA ADPCM at 22.05 or 44.1 kHz, raw
// stereo or 16-bit mono, one engine block each, read from the file mapped whole. A file that
// starts with "OggS" is handed whole to a nested Ogg Vorbis decoder instead. The block count,
// the last block's size and every block's data are checked against the mapped bytes, so a
// truncated file ends after its last whole block.

#include "sound/device/FCWaveDecoder.h"
#include "sound/decoders/VContainer.h"

#include "core/files/FCFileMapping.h"

class FCWaveDecoder_V : public FCWaveDecoder {
public:
    FCWaveDecoder_V();
    ~FCWaveDecoder_V() override;

    bool open(const char* path, int argument) override;
    bool openEntry(const FCWaveSource& source, int argument) override;
    void rewind() override;
    bool decode(FCWaveBuffer* block) override;
    int type() override;

    bool isNested() const { return m_nested != nullptr; }

private:
    bool openNested(const char* path, int argument);
    bool openNestedEntry(const FCWaveSource& source, int argument);
    // Takes the sound's bytes (in the mapping) and reads its header; false when none.
    bool takeSound(const BYTE* bytes, DWORD size);
    void closeSound();

    FCFileMapping m_file;              // the file or the archive, mapped read-only
    const BYTE* m_sound;               // in the mapping: the header; null when no sound is open
    DWORD m_soundBytes;                // mapped bytes of the sound
    DWORD m_read;                      // offset of the next block's coding byte
    int m_block;                       // the last block decoded, 1 .. N; 0 after rewind
    int m_blockCount;                  // N
    int m_lastSamples;                 // S
    vcontainer::AdpcmState m_adpcm;    // the predictor, step index and previous sample
    FCWaveDecoder* m_nested;           // owned Ogg Vorbis decoder; null for a block file
};
