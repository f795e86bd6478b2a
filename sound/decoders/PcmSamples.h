#pragma once
// Conversion of WAVE PCM samples to the engine's 44.1 kHz 16-bit stereo: 8-bit samples
// become (byte - 128) * 256, 16-bit ones stay, a mono sample goes to both sides, and each
// source frame is written 4 times at 11025 Hz, twice at 22050 Hz, once at 44100 Hz.
// No Windows header: pure code.

#include "sound/decoders/RiffWave.h"

#include "core/ByteReader.h"

#include <cstdint>

namespace pcmsamples {

// How often each source frame is written at this rate: 4, 2 or 1; 0 for any other rate.
int repeatFor(uint32_t rateHz);

// Whether the engine plays this PCM format: 1 or 2 channels of 8 or 16 bits at 11025,
// 22050 or 44100 Hz, whose block alignment is one whole frame. Others yield nothing.
bool isPlayable(const riffwave::Format& format);

// Source bytes that make one block of 2048 output frames.
uint32_t bytesPerBlock(const riffwave::Format& format);

// Writes (outputFrames / repeat) * repeat output frames (two samples each) from
// outputFrames / repeat source frames taken from the reader; returns the frames written.
// The format must be playable. A source shorter than that throws the reader's
// CannotReadException and writes nothing.
int expand(int16_t* out, ByteReader& source, int outputFrames, const riffwave::Format& format);

// expand into one block of 2048 output frames, the frames after those written silent.
int expandBlock(int16_t* block, ByteReader& source, int outputFrames, const riffwave::Format& format);

// The pieces a decoder plays a sound of `bytes` bytes in: bytesPerPiece each (one block's
// worth), the last one what is left, 1 to bytesPerPiece bytes.
struct Pieces {
    int count;
    uint32_t lastBytes;
};
Pieces splitIntoPieces(uint64_t bytes, uint32_t bytesPerPiece);

// Steps `piece`, the last one played (-1 after a rewind), to the next of `count`; false,
// with `piece` unchanged, after the last.
bool nextPiece(int& piece, int count);

// The bytes of piece `piece` of `pieces`: bytesPerPiece, the last one its own.
uint32_t pieceBytes(const Pieces& pieces, uint32_t bytesPerPiece, int piece);
// The output frames a piece of `bytes` source bytes gives: a whole block, but for the last
// piece what its bytes hold (the block's rest is silent).
int pieceFrames(const riffwave::Format& format, uint32_t bytes, bool last);

// A PCM decoder reads its file through a sliding view, never into memory: the view starts
// at the piece to be read, viewBytes long or to the file's end, and is moved on when it no
// longer holds the next piece. The format lies in the file's first headBytes.
enum : uint32_t { headBytes = 4096, viewBytes = 0x40000 };
struct View {
    uint64_t offset;   // in the file
    uint64_t bytes;
};
View viewForPiece(uint64_t dataOffset, uint32_t bytesPerPiece, int piece, uint64_t fileBytes);
// Whether the view mapped at viewEnd holds `bytes` bytes from the read position (none before
// the first map, when read is null).
bool viewHolds(const uint8_t* read, const uint8_t* viewEnd, uint32_t bytes);

} // namespace pcmsamples
