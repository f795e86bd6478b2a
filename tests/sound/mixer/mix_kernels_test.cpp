// The mixer's arithmetic: accumulating with gains, writing out with and without clamping,
// the silence test and the echo tap, each SSE2 path against its plain twin.

#include "sound/mixer/MixKernels.h"

#include "core/system/CpuFeatures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Counts both sides together: the samples alternate left and right, so this is 2048 of each.
const int samples = 4096;

std::vector<int16_t> pattern(int seed)
{
    std::vector<int16_t> block(samples);
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
    for (int16_t& s : block) {
        // The unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same block
        // on any machine. The sample is taken from the upper half because the low bits of such a
        // generator repeat after short runs.
        state = state * 1664525u + 1013904223u;
        s = static_cast<int16_t>(state >> 16);
    }
    // The two extremes are set by hand, one on each side, so that no test depends on the generator
    // to reach them.
    block[0] = -32768;
    block[1] = 32767;
    return block;
}

// Runs a whole mix as a device would: add each block to a cleared accumulator, then write it out
// once. A cpu of 0 selects the plain path.
std::vector<int16_t> mixed(const std::vector<std::vector<int16_t>>& blocks, int left, int right, unsigned cpu)
{
    std::vector<int32_t> accumulator(samples, 0);
    for (const auto& block : blocks)
        mix::accumulate(accumulator.data(), block.data(), samples, left, right, nullptr, cpu);
    std::vector<int16_t> out(samples);
    // One channel at gains up to 256 cannot leave the 16-bit range, but a sum of several can, so
    // writeOutput has to be told which case it has.
    mix::MixedChannels count = blocks.empty() ? mix::MixedChannels::none
        : blocks.size() == 1                  ? mix::MixedChannels::one
                                              : mix::MixedChannels::several;
    mix::writeOutput(out.data(), accumulator.data(), samples, count, cpu);
    return out;
}

TEST(MixKernels, NoChannelGivesZerosAndUnityPassesOneChannelBitForBit)
{
    for (unsigned cpu : {0u, unsigned(cpuFeatureSse2)}) {
        EXPECT_EQ(mixed({}, 256, 256, cpu), std::vector<int16_t>(samples, 0));
        std::vector<int16_t> block = pattern(1);
        // At 256 a sample is multiplied and divided by the same number, so even -32768 must come
        // back unchanged.
        EXPECT_EQ(mixed({block}, 256, 256, cpu), block);
    }
}

TEST(MixKernels, GainsScaleEachSideAndRoundTowardMinusInfinity)
{
    std::vector<int16_t> block(samples);
    for (int i = 0; i < samples; i += 2) {
        block[i] = -3;
        block[i + 1] = 1000;
    }
    for (unsigned cpu : {0u, unsigned(cpuFeatureSse2)}) {
        std::vector<int16_t> out = mixed({block}, 128, 64, cpu);
        // Minus 384 over 256 is -1.5. Division that truncates would give -1, while the shift gives
        // -2, and both paths must agree on that.
        EXPECT_EQ(out[0], -2);    // -384 >> 8
        EXPECT_EQ(out[1], 250);   // 64000 >> 8
        // The last pair is checked as well, since a vector loop can go wrong at the end of the
        // block.
        EXPECT_EQ(out[4094], -2);
        EXPECT_EQ(out[4095], 250);
    }
}

// A pan or a one-sided fade: one side at unity, the other below it, is no unity mix. Each
// side is sample times its own gain over 256, rounded down, on both paths.
TEST(MixKernels, UnevenGainsScaleEachSideByItsOwnGain)
{
    // Each side gets its turn at unity while the other is below it, down to 255, the closest miss.
    // A shortcut that looked at one side only would copy the other unscaled.
    const int gains[][2] = {{256, 0}, {0, 256}, {256, 128}, {200, 256}, {256, 255}, {1, 256}};
    const std::vector<int16_t> block = pattern(3);
    for (unsigned cpu : {0u, unsigned(cpuFeatureSse2)}) {
        for (const auto& gain : gains) {
            const std::vector<int16_t> out = mixed({block}, gain[0], gain[1], cpu);
            int wrong = 0;
            for (int i = 0; i < samples; ++i) {
                // Even positions are left and odd ones right. With a gain of 255, a sample of
                // 32767 gives 32639.004 and is expected as 32639.
                const int expected = int(std::floor(block[i] * gain[i % 2] / 256.0));
                // Mismatches are all counted, but only the first three are described, so a broken
                // path does not print thousands of lines.
                if (out[i] != expected && ++wrong <= 3)
                    ADD_FAILURE() << "gains " << gain[0] << "/" << gain[1] << (cpu ? " SSE2" : " plain") << ": sample "
                                  << i << " of " << block[i] << " gave " << out[i] << ", not " << expected;
            }
            EXPECT_EQ(wrong, 0) << gain[0] << "/" << gain[1] << (cpu ? " SSE2" : " plain");
        }
    }
}

TEST(MixKernels, TwoLoudChannelsSaturateInsteadOfWrapping)
{
    std::vector<int16_t> loud(samples, 30000), quiet(samples, -30000);
    for (unsigned cpu : {0u, unsigned(cpuFeatureSse2)}) {
        // 30000 twice is 60000, which would wrap to -5536 in 16 bits. The accumulator has to hold
        // the full sum until the output is clamped.
        EXPECT_EQ(mixed({loud, loud}, 256, 256, cpu), std::vector<int16_t>(samples, 32767));
        EXPECT_EQ(mixed({quiet, quiet}, 256, 256, cpu), std::vector<int16_t>(samples, -32768));
        EXPECT_EQ(mixed({loud, quiet}, 256, 256, cpu), std::vector<int16_t>(samples, 0));
    }
}

TEST(MixKernels, Sse2PathsEqualThePlainOnes)
{
    const int gains[][2] = {{256, 256}, {0, 256}, {255, 1}, {130, 3}, {256, 0}};
    for (const auto& gain : gains) {
        // Besides the full block there are lengths that leave a remainder after a wide loop; 13
        // even ends in the middle of a left and right pair.
        for (int count : {4096, 8, 24, 13, 40, 4088}) {
            // Starting from 7 shows that blocks are added and do not overwrite. As the whole
            // vectors are compared, a write beyond count shows too.
            std::vector<int32_t> plain(samples, 7), vector(samples, 7);
            std::vector<std::vector<int16_t>> blocks;
            for (int seed = 1; seed <= 5; ++seed)
                blocks.push_back(pattern(seed));
            // The vector path is told of the block that follows, as the device mixes.
            for (size_t b = 0; b < blocks.size(); ++b) {
                const int16_t* upcoming = b + 1 < blocks.size() ? blocks[b + 1].data() : nullptr;
                mix::plain::accumulate(plain.data(), blocks[b].data(), count, gain[0], gain[1]);
                mix::accumulate(vector.data(), blocks[b].data(), count, gain[0], gain[1], upcoming, cpuFeatureSse2);
            }
            EXPECT_EQ(plain, vector) << gain[0] << "/" << gain[1] << " over " << count;
            for (mix::MixedChannels mode :
                {mix::MixedChannels::none, mix::MixedChannels::one, mix::MixedChannels::several}) {
                std::vector<int16_t> a(samples, 1), b(samples, 1);
                // Both writers read the same plain accumulator, so a difference here belongs to
                // writeOutput alone. The modes one and none are also given this sum of five
                // blocks, and the paths must still agree.
                mix::plain::writeOutput(a.data(), plain.data(), count, mode);
                mix::writeOutput(b.data(), plain.data(), count, mode, cpuFeatureSse2);
                EXPECT_EQ(a, b) << static_cast<int>(mode) << " over " << count;
            }
        }
    }
}

// Two channels in one pass add what each adds alone, on either path, at every gain the
// 16-bit products meet at their edges (127 and 128, 255 and 256) and with samples at both
// extremes.
TEST(MixKernels, PairsAddWhatEachChannelAddsAlone)
{
    const int gains[][2] = {{256, 256}, {0, 256}, {127, 128}, {128, 127}, {255, 1}, {130, 3}, {256, 0}, {200, 255}};
    const std::vector<int16_t> first = pattern(7), second = pattern(8);
    for (unsigned cpu : {0u, unsigned(cpuFeatureSse2)}) {
        for (const auto& a : gains) {
            for (const auto& b : gains) {
                for (int count : {4096, 13, 40}) {
                    std::vector<int32_t> alone(samples, -5), paired(samples, -5);
                    // Two plain passes are the reference, whichever path the pair takes.
                    mix::plain::accumulate(alone.data(), first.data(), count, a[0], a[1]);
                    mix::plain::accumulate(alone.data(), second.data(), count, b[0], b[1]);
                    // The two blocks passed after the count must have no effect on the sum, which
                    // is compared with passes that never saw them.
                    mix::accumulatePair(paired.data(), first.data(), a[0], a[1], second.data(), b[0], b[1], count,
                        second.data(), first.data(), cpu);
                    EXPECT_EQ(alone, paired) << a[0] << "/" << a[1] << " with " << b[0] << "/" << b[1] << " over "
                                             << count << (cpu ? " SSE2" : " plain");
                }
            }
        }
    }
}

TEST(MixKernels, PairsScaleEverySampleAtEveryGainAsThePlainPath)
{
    // Even values fall on the left in the first block and on the right in the second, odd values
    // the other way round. With the gains mirrored between sides and blocks, each 16-bit value
    // meets each gain from 0 to 256.
    std::vector<int16_t> everySample(65536), reversed(65536);
    for (int i = 0; i < 65536; ++i) {
        everySample[i] = static_cast<int16_t>(i - 32768);
        reversed[i] = static_cast<int16_t>(32767 - i);
    }
    int wrong = 0;
    // The loop stops at the first gain that fails, as later ones would add nothing but time.
    for (int gain = 0; gain <= 256 && wrong == 0; ++gain) {
        std::vector<int32_t> alone(65536, 0), paired(65536, 0);
        mix::plain::accumulate(alone.data(), everySample.data(), 65536, gain, 256 - gain);
        mix::plain::accumulate(alone.data(), reversed.data(), 65536, 256 - gain, gain);
        mix::accumulatePair(paired.data(), everySample.data(), gain, 256 - gain, reversed.data(), 256 - gain, gain,
            65536, nullptr, nullptr, cpuFeatureSse2);
        // The accumulators are compared directly, so a difference too small to survive the scaling
        // to 16 bits is still found.
        for (int i = 0; i < 65536; ++i) {
            if (alone[i] != paired[i] && ++wrong <= 3)
                ADD_FAILURE() << "gain " << gain << ": sample " << everySample[i] << " gave " << paired[i] << ", not "
                              << alone[i];
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(MixKernels, SilenceTestAndClippedEchoTap)
{
    // The limit itself counts as quiet, on either side of zero: 8 passes and -9 does not. The loud
    // sample is the last one, so the test must look at the whole block.
    std::vector<int16_t> block(16, 8);
    EXPECT_TRUE(mix::isQuiet(block.data(), 16, 8));
    block[15] = -9;
    EXPECT_FALSE(mix::isQuiet(block.data(), 16, 8));

    int16_t destination[4] = {32000, -32000, 100, 0};
    const int16_t source[4] = {20000, -20000, -512, 1};
    // A gain of 128 adds half the source: 32000 + 10000 is clamped to 32767, and 100 - 256 gives
    // -156. Half of 1 rounds down to nothing.
    mix::addScaledClipped(destination, source, 4, 128);
    EXPECT_EQ(destination[0], 32767);
    EXPECT_EQ(destination[1], -32768);
    EXPECT_EQ(destination[2], -156);
    EXPECT_EQ(destination[3], 0);
}

} // namespace
