#pragma once
// The mixer's arithmetic over plain sample arrays: adding a block into the 32-bit
// accumulator with a gain per side, writing the accumulator out as 16-bit samples, the
// silence test and the echo tap's scaled, clipped addition. Each kernel with an SSE2 path
// has a plain twin; the CPU feature word picks one per call and both give the same bits.
// No Windows header: pure code.

#include <cstdint>

namespace mix {

// Adds count interleaved samples into the accumulator: left samples (even positions) times
// leftGain, right ones times rightGain, shifted right arithmetically by 8. Gains of 256
// on both sides add the samples unchanged.
//
// upcoming, when not null, is the block the next call adds (count samples, only read as a
// hint): the SSE2 path asks for one of its cache lines with every line it adds, so that a
// mix of many channels whose blocks were decoded seconds ago does not wait on memory at
// the start of each.
void accumulate(int32_t* accumulator, const int16_t* samples, int count, int leftGain, int rightGain,
    const int16_t* upcoming, unsigned cpuFeatures);

// Two blocks added as accumulate adds each, in one pass over the accumulator: the pass, not
// the samples, is what a mix of many channels spends most on. upcomingFirst and
// upcomingSecond are the blocks of the pair that follows (hints, either may be null).
void accumulatePair(int32_t* accumulator, const int16_t* first, int firstLeftGain, int firstRightGain,
    const int16_t* second, int secondLeftGain, int secondRightGain, int count, const int16_t* upcomingFirst,
    const int16_t* upcomingSecond, unsigned cpuFeatures);

// Asks for the cache lines of count samples at once (nothing on the plain path, nor for null).
void prefetch(const int16_t* samples, int count, unsigned cpuFeatures);

// How many channels went into an accumulator, which decides how it is written out.
enum class MixedChannels { none, one, several };

// none: zeros; one: the low 16 bits of each word (one channel cannot leave the 16-bit
// range); several: each word clamped to -32768 .. 32767.
void writeOutput(int16_t* out, const int32_t* accumulator, int count, MixedChannels mixed, unsigned cpuFeatures);

// Whether every sample lies within -threshold .. +threshold.
bool isQuiet(const int16_t* samples, int count, int threshold);

// destination[i] = clamp(destination[i] + ((level * source[i]) >> 8)) for count samples.
void addScaledClipped(int16_t* destination, const int16_t* source, int count, int level);

// The plain and SSE2 paths, for the tests that compare them.
namespace plain {
void accumulate(int32_t* accumulator, const int16_t* samples, int count, int leftGain, int rightGain);
void writeOutput(int16_t* out, const int32_t* accumulator, int count, MixedChannels mixed);
} // namespace plain
namespace sse2 {
void accumulate(int32_t* accumulator, const int16_t* samples, int count, int leftGain, int rightGain,
    const int16_t* upcoming);
void prefetch(const int16_t* samples, int count);
void accumulatePair(int32_t* accumulator, const int16_t* first, int firstLeftGain, int firstRightGain,
    const int16_t* second, int secondLeftGain, int secondRightGain, int count, const int16_t* upcomingFirst,
    const int16_t* upcomingSecond);
void writeOutput(int16_t* out, const int32_t* accumulator, int count, MixedChannels mixed);
} // namespace sse2

} // namespace mix
