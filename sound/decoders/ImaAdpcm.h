#pragma once
// IMA ADPCM (DVI) as WAVE files carry it, format tag 17: blocks of block-alignment bytes,
// each starting with a header per channel (first sample, step index, a reserved byte);
// mono blocks then hold nibbles low first, stereo blocks units of 4 left and 4 right bytes
// of 8 nibbles each. Only what a block holds is counted and decoded, in whole units, so a
// short last block or a false samples-per-block word can never write past the output.
// No Windows header: pure code.

#include "sound/decoders/RiffWave.h"

#include <cstddef>
#include <cstdint>

namespace imaadpcm {

// One channel's decoder state. next() takes one nibble: the difference is step/8, plus
// step/4, step/2 and step for bits 0, 1 and 2, subtracted for bit 3; the predictor is
// clamped to 16 bits and the step index to 0 .. 88.
struct Predictor {
    int predictor = 0;   // the last sample
    int index = 0;       // into the step-size table, 0 .. 88
    int16_t next(int nibble);
};

// The published step size at an index (clamped to 0 .. 88): 7 .. 32767.
int stepSize(int index);

// Whether the engine plays this format: 4-bit IMA ADPCM, 1 or 2 channels at 11025, 22050
// or 44100 Hz, blocks at least as long as their headers, at least one frame per block.
bool isPlayable(const riffwave::Format& format);

// The frames that a block of blockBytes decodes to: what its bytes hold in whole units,
// at most the format's samples per block; 0 for a block shorter than its headers.
uint32_t framesInBlock(const riffwave::Format& format, uint32_t blockBytes);

// The frames that the whole data decodes to: every full block and the short last one.
uint64_t framesInData(const riffwave::Format& format, uint64_t dataBytes);

// Decodes every block of the data into out (channels samples per frame), at most
// outFrames frames; returns the frames written. The format must be playable.
uint64_t decode(const uint8_t* data, size_t dataBytes, const riffwave::Format& format, int16_t* out,
    uint64_t outFrames);

// The decoded sound as the PCM conversion plays it: 16-bit samples of the format's channels
// and rate.
riffwave::Format decodedFormat(const riffwave::Format& format);
// Decoded bytes of one 2048-frame output block: (rate * 4096 / 44100) * channels, whole
// frames at every rate the engine plays, so that every piece, the last one too, holds
// whole frames.
uint32_t decodedBytesPerPiece(const riffwave::Format& format);

} // namespace imaadpcm
