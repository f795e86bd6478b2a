#pragma once
// The engine's own "v" sound container: an 8-byte header (4 bytes not examined, the block
// count N and the sample count S of the last block, 16 bits each) and N blocks, each a
// coding byte and its data, each decoding to one engine block of 2048 stereo frames.
// Blocks 1 .. N - 1 are full; block N is sized by S, and with S = 0 it is never played. A
// file that starts with "OggS" holds an Ogg Vorbis stream instead.
//
// Every block's data is taken through the bounds-checked reader: a block whose data the
// file does not hold ends the sound there. No Windows header: pure code.

#include "sound/decoders/ImaAdpcm.h"

#include "core/ByteReader.h"

#include <cstddef>
#include <cstdint>

namespace vcontainer {

enum : int {
    headerBytes = 8,
    framesPerBlock = 2048,
};

// The coding byte.
enum Code : uint8_t {
    silence = 0,       // no data; resets the ADPCM state
    adpcmHalfRate = 1, // 0x200 bytes: 1024 ADPCM samples at 22.05 kHz, interpolated
    stereo = 2,        // 0x2000 bytes: 2048 stereo frames
    monoPairs = 3,     // 0x1000 bytes: 2048 mono samples, taken two at a time
    monoHalfRate = 4,  // 0x800 bytes: 1024 mono samples at 22.05 kHz, interpolated
    skipped = 5,       // no data; nothing written
    mono = 6,          // 0x1000 bytes: 2048 mono samples
    adpcm = 7,         // 0x400 bytes: 2048 ADPCM samples at 44.1 kHz
    firstUnknown = 8,  // this and above: no data, nothing written
};

struct Header {
    uint32_t blockCount = 0;    // N
    uint32_t lastSamples = 0;   // S
};

// Whether the bytes begin with the Ogg page signature.
bool holdsOgg(const uint8_t* data, size_t size);
// N and S; CannotReadException for fewer than 8 bytes.
Header readHeader(const uint8_t* data, size_t size);

// The ADPCM decoder state that carries over from block to block; reset by code 0 and by
// rewinding.
struct AdpcmState {
    imaadpcm::Predictor predictor;
    int32_t previous = 0;   // the last sample, for the interpolated frames
    void reset() { *this = AdpcmState(); }
};

// What decoding a block did to the engine block.
enum class Output {
    silent,    // nothing written: the block is to be flagged silent
    written,   // frames written (the rest of a last block zeroed)
};

// The bytes of data after the coding byte: of a full block, and of the last block with S.
// The last block's data is what its frames take, cut at the block's end.
size_t fullDataBytes(uint8_t code);
size_t lastDataBytes(uint8_t code, uint32_t lastSamples);

// Decodes the block at the reader's position into out (4096 samples) and moves the reader
// past it. CannotReadException, with the reader where it was, when the data is not all there.
Output decodeFull(ByteReader& reader, int16_t* out, AdpcmState& state);
Output decodeLast(ByteReader& reader, uint32_t lastSamples, int16_t* out, AdpcmState& state);

// The container's ADPCM nibbles, high nibble of each byte first. Interpolated: each nibble
// gives the frame (previous + sample) >> 1 and then the sample; otherwise one frame. Writes
// 2 or 4 samples a nibble into out.
void decodeAdpcm(const uint8_t* data, size_t bytes, int16_t* out, AdpcmState& state, bool interpolated);

} // namespace vcontainer
