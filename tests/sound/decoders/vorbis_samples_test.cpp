// The Vorbis decoder's float conversion: full scale, clamping and values that are no
// number, the plain and SSE2 paths bit for bit, and which channels become left and right.

#include "sound/decoders/VorbisSamples.h"

#include "core/system/CpuFeatures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(VorbisSamples, FullScaleTruncatesAndBeyondItClamps)
{
    const struct {
        float value;
        int16_t sample;
    } cases[] = {
        {1.0f, 32767},
        {-1.0f, -32767},
        {0.5f, 16383},     // 16383.5 toward zero
        {-0.5f, -16383},
        {0.99999994f, 32766},   // just below 1: 32766.998...
        {1.5f, 32767},
        {-1.5f, -32768},
        {1e30f, 32767},
        {-1e30f, -32768},
        {std::numeric_limits<float>::infinity(), 32767},
        {std::numeric_limits<float>::quiet_NaN(), -32768},
        {1e-9f, 0},
    };
    std::vector<float> values;
    for (const auto& c : cases) {
        EXPECT_EQ(vorbissamples::toSample(c.value), c.sample) << c.value;
        values.push_back(c.value);
    }
    values.resize(16, 0.25f);   // whole vectors for the SSE2 path
    std::vector<int16_t> out(16);
    vorbissamples::sse2::convertMono(out.data(), values.data(), 16);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(out[i], cases[i].sample) << cases[i].value;
}

TEST(VorbisSamples, ThePathsGiveTheSameBits)
{
    std::mt19937 random(3);
    for (int count : {0, 1, 7, 8, 9, 1000, 1023}) {
        std::vector<float> left(count), right(count);
        for (auto* plane : {&left, &right}) {
            for (float& v : *plane) {
                // Mostly sound, some of any bit pattern at all.
                uint32_t bits = random();
                if (random() % 4 != 0)
                    v = static_cast<float>(static_cast<int>(random() % 80000) - 40000) / 32768.0f;
                else
                    std::memcpy(&v, &bits, sizeof v);
            }
        }
        std::vector<int16_t> plain(2 * count + 1, 5), fast(2 * count + 1, 5);
        vorbissamples::plain::convertStereo(plain.data(), left.data(), right.data(), count);
        vorbissamples::sse2::convertStereo(fast.data(), left.data(), right.data(), count);
        EXPECT_EQ(plain, fast) << count;
        EXPECT_EQ(fast.back(), 5) << count;   // nothing past the frames
        vorbissamples::plain::convertMono(plain.data(), left.data(), count);
        vorbissamples::sse2::convertMono(fast.data(), left.data(), count);
        EXPECT_EQ(plain, fast) << count;
    }
}

TEST(VorbisSamples, FramesTakeTheFrontLeftAndRightChannels)
{
    // Channel c holds the value c / 8 everywhere.
    std::vector<std::vector<float>> planes(8, std::vector<float>(4));
    std::vector<float*> pointers;
    for (int c = 0; c < 8; ++c) {
        std::fill(planes[c].begin(), planes[c].end(), c / 8.0f);
        pointers.push_back(planes[c].data());
    }
    const int right[] = {0, 0, 1, 2, 1, 2, 2, 2, 2};   // by channel count
    for (int channels = 1; channels <= 8; ++channels) {
        for (unsigned cpu : {0u, unsigned(cpuFeatureSse2)}) {
            std::vector<int16_t> out(8);
            vorbissamples::convert(out.data(), 2, pointers.data(), channels, 1, 3, cpu);
            EXPECT_EQ(out[0], 0) << channels;
            EXPECT_EQ(out[1], vorbissamples::toSample(right[channels] / 8.0f)) << channels;
            EXPECT_EQ(out[5], out[1]) << channels;
            EXPECT_EQ(out[6], 0) << channels;   // three frames, no more
        }
    }
}

} // namespace
