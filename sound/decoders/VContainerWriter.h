#pragma once
// Writes "v" files block by block: for the tools that make the game's music and for the
// test fixtures. Full blocks come from 16-bit samples in the coding of one's choice; the
// ADPCM encoder follows the decoder's state, so what it writes decodes to the nearest
// samples the coding can reach. No Windows header: pure code.

#include "sound/decoders/VContainer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vcontainer {

// Little-endian 16-bit samples as bytes.
std::string sampleBytes(const int16_t* samples, size_t count);

// The container's ADPCM of count samples (count even), high nibble first; the state moves
// as the decoder's will.
std::string encodeAdpcm(const int16_t* samples, size_t count, AdpcmState& state);

class Writer {
public:
    // A full block of a coding byte and the data as given (any code, any length, so that
    // damaged files can be made as well).
    void addRaw(uint8_t code, const std::string& data);
    void addSilence();
    void addStereo(const int16_t* frames);   // 2048 stereo frames, code 2
    // Mono samples: 2048 for mono and monoPairs, 1024 at 22.05 kHz for monoHalfRate.
    void addMono(Code code, const int16_t* samples);
    // ADPCM: 1024 samples at 22.05 kHz (code 1) or 2048 at 44.1 kHz (code 7).
    void addAdpcm(Code code, const int16_t* samples);

    // The last block: its code, S and its data. The file: header, full blocks, last block.
    // Empty when there are more blocks than the header can count.
    std::string finish(uint8_t lastCode, uint32_t lastSamples, const std::string& lastData) const;
    // A file of the full blocks alone: N is their count, S is 0, so the last of them is
    // never played.
    std::string finishWithoutLast() const;

    int blockCount() const { return m_blockCount; }

private:
    std::string file(uint32_t count, uint32_t lastSamples, const std::string& tail) const;

    std::string m_blocks;     // the full blocks written so far
    int m_blockCount = 0;
    AdpcmState m_adpcm;       // the decoder's state at the end of m_blocks
};

} // namespace vcontainer
