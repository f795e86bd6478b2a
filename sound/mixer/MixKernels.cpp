// The plain paths of the mixer kernels and the choice between them and the SSE2 paths.

#include "sound/mixer/MixKernels.h"

#include "core/system/CpuFeatures.h"

#include <cstring>

namespace mix {

namespace {

int16_t clamp16(int32_t value)
{
    return static_cast<int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

// Whole groups of eight samples go to the SSE2 path; the tail stays plain.
int vectorPart(int count)
{
    // A count of 30 gives 24, leaving a tail of 6.
    return count & ~7;
}

// Gains outside 0 .. 256 do not fit the vector multiplies; the plain path takes them.
bool gainsFit(int leftGain, int rightGain)
{
    // A single gain out of range sends the whole block down the plain path.
    return leftGain >= 0 && leftGain <= 256 && rightGain >= 0 && rightGain <= 256;
}

} // namespace

namespace plain {

void accumulate(int32_t* accumulator, const int16_t* samples, int count, int leftGain, int rightGain)
{
    // For gains within 0 .. 256 a sum of 512 means that both are 256, where the multiply and shift
    // would give back the sample itself.
    if (leftGain + rightGain == 512) {
        for (int i = 0; i < count; ++i)
            accumulator[i] += samples[i];
        return;
    }
    const int gains[2] = {leftGain, rightGain};
    // The low bit of the index picks the side, so the block must start on a left sample. The shift
    // rounds down, not toward zero: sample -1 at gain 128 gives -128 >> 8 = -1. The SSE2 path
    // shifts the same way, which keeps the results equal.
    for (int i = 0; i < count; ++i)
        accumulator[i] += (samples[i] * gains[i & 1]) >> 8;
}

void writeOutput(int16_t* out, const int32_t* accumulator, int count, MixedChannels mixed)
{
    switch (mixed) {
    case MixedChannels::none:
        // The accumulator is not read in this case, so its contents do not matter.
        std::memset(out, 0, static_cast<size_t>(count) * sizeof(int16_t));
        break;
    case MixedChannels::one:
        // No clamp: the word is cut to its low 16 bits, which leaves a value within the 16-bit
        // range unchanged.
        for (int i = 0; i < count; ++i)
            out[i] = static_cast<int16_t>(static_cast<uint16_t>(accumulator[i]));
        break;
    case MixedChannels::several:
        for (int i = 0; i < count; ++i)
            out[i] = clamp16(accumulator[i]);
        break;
    }
}

} // namespace plain

void accumulate(int32_t* accumulator, const int16_t* samples, int count, int leftGain, int rightGain,
    const int16_t* upcoming, unsigned cpuFeatures)
{
    // Stays 0 when the vector path is not taken, so the plain call below then handles the whole
    // block. The upcoming hint is used by the vector path alone.
    int done = 0;
    if ((cpuFeatures & cpuFeatureSse2) && gainsFit(leftGain, rightGain)) {
        done = vectorPart(count);
        sse2::accumulate(accumulator, samples, done, leftGain, rightGain, upcoming);
    }
    // The tail starts on an even position, so left stays left.
    plain::accumulate(accumulator + done, samples + done, count - done, leftGain, rightGain);
}

void accumulatePair(int32_t* accumulator, const int16_t* first, int firstLeftGain, int firstRightGain,
    const int16_t* second, int secondLeftGain, int secondRightGain, int count, const int16_t* upcomingFirst,
    const int16_t* upcomingSecond, unsigned cpuFeatures)
{
    int done = 0;
    // All four gains must fit, as both blocks share one vector pass; if one does not, both blocks
    // go through the plain path.
    if ((cpuFeatures & cpuFeatureSse2) && gainsFit(firstLeftGain, firstRightGain)
        && gainsFit(secondLeftGain, secondRightGain)) {
        done = vectorPart(count);
        sse2::accumulatePair(accumulator, first, firstLeftGain, firstRightGain, second, secondLeftGain,
            secondRightGain, done, upcomingFirst, upcomingSecond);
    }
    // The remaining samples are added one block after the other instead of in one pass. Integer
    // sums do not depend on that order, so the accumulator ends up the same.
    plain::accumulate(accumulator + done, first + done, count - done, firstLeftGain, firstRightGain);
    plain::accumulate(accumulator + done, second + done, count - done, secondLeftGain, secondRightGain);
}

void prefetch(const int16_t* samples, int count, unsigned cpuFeatures)
{
    // The null test is made here because the SSE2 function steps through the block without one.
    if ((cpuFeatures & cpuFeatureSse2) && samples != nullptr)
        sse2::prefetch(samples, count);
}

void writeOutput(int16_t* out, const int32_t* accumulator, int count, MixedChannels mixed, unsigned cpuFeatures)
{
    int done = 0;
    // Gains were applied while accumulating, so the CPU feature alone decides. Of 20 samples 16 go
    // to the vector path and 4 to the plain one, both with the same mixed value so that the block
    // is converted by one rule throughout.
    if (cpuFeatures & cpuFeatureSse2) {
        done = vectorPart(count);
        sse2::writeOutput(out, accumulator, done, mixed);
    }
    plain::writeOutput(out + done, accumulator + done, count - done, mixed);
}

bool isQuiet(const int16_t* samples, int count, int threshold)
{
    // Stops at the first sample outside the range; one exactly at the threshold still counts as
    // quiet, and so does an empty block.
    for (int i = 0; i < count; ++i) {
        if (samples[i] < -threshold || samples[i] > threshold)
            return false;
    }
    return true;
}

void addScaledClipped(int16_t* destination, const int16_t* source, int count, int level)
{
    // The sum is formed in int before it is clamped, so it saturates instead of wrapping: 30000
    // plus 20000 at level 128 is 30000 + 10000 = 40000, stored as 32767. A level of 256 adds the
    // source unchanged.
    for (int i = 0; i < count; ++i)
        destination[i] = clamp16(destination[i] + ((level * source[i]) >> 8));
}

} // namespace mix
