// The FFT workspace and the channel's low-pass: the coefficient layout, the tones that pass
// and those that go, clamping of an overshoot, and the one-channel round trip.

#include "sound/device/FCWaveChannel.h"
#include "sound/mixer/UxFFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const double pi = 3.14159265358979323846;

// 2048 stereo frames of a sine with whole periods per block, left and right in different
// phases.
std::vector<int16_t> tone(int periods, double amplitude)
{
    std::vector<int16_t> block(4096);
    for (int f = 0; f < 2048; ++f) {
        block[2 * f] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * pi * periods * f / 2048.0)));
        block[2 * f + 1] = static_cast<int16_t>(std::lround(amplitude * std::cos(2 * pi * periods * f / 2048.0)));
    }
    return block;
}

std::vector<int16_t> lowPassed(std::vector<int16_t> block)
{
    UxFFT fft;
    fft.setLength(2048);
    fft.setInput(block.data(), 2, -1);
    fft.forward();
    fft.inverse();
    fft.getOutput(block.data());
    return block;
}

int largestDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b)
{
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

TEST(FftLowPass, ForwardGivesTheRealTransformLayout)
{
    const int n = 16;
    std::vector<int16_t> x(n);
    for (int j = 0; j < n; ++j)
        x[j] = static_cast<int16_t>((j * 7919 + 13) % 2001 - 1000);
    UxFFT fft;
    fft.setLength(n);
    fft.setInput(x.data(), 1, -1);
    fft.forward();
    std::vector<double> expected(n);
    for (int j = 0; j < n; ++j) {
        expected[0] += x[j];
        expected[1] += (j % 2 ? -1.0 : 1.0) * x[j];
        for (int k = 1; k < n / 2; ++k) {
            expected[2 * k] += x[j] * std::cos(2 * pi * j * k / n);
            expected[2 * k + 1] += x[j] * std::sin(2 * pi * j * k / n);
        }
    }
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(fft.data(0)[i], expected[i], 1e-6) << i;
    // One channel keeps every coefficient: the round trip gives the input back.
    fft.inverse();
    std::vector<int16_t> back(n);
    fft.getOutput(back.data());
    EXPECT_LE(largestDifference(back, x), 1);
}

TEST(FftLowPass, LowTonesPassAndTonesFrom11025HzAreRemoved)
{
    const struct {
        int periods;   // per 2048 frames: 43 Hz each
        bool passes;
    } cases[] = {
        {0, true},      // silence stays silence
        {64, true},     // 1378 Hz
        {511, true},    // just below a quarter of the rate
        {512, false},   // 11025 Hz
        {600, false},   // about 12.9 kHz
        {1023, false},
    };
    for (const auto& c : cases) {
        const std::vector<int16_t> in = tone(c.periods, c.periods == 0 ? 0 : 20000);
        const std::vector<int16_t> out = lowPassed(in);
        if (c.passes)
            EXPECT_LE(largestDifference(out, in), 1) << c.periods;
        else
            EXPECT_LE(largestDifference(out, std::vector<int16_t>(4096)), 1) << c.periods;
    }
    // Alternating samples (22050 Hz) live in the Nyquist term, which stays.
    std::vector<int16_t> alternating(4096);
    for (int i = 0; i < 4096; ++i)
        alternating[i] = (i / 2) % 2 ? -12000 : 12000;
    EXPECT_LE(largestDifference(lowPassed(alternating), alternating), 1);
}

TEST(FftLowPass, AnOvershootIsClampedInsteadOfWrapping)
{
    std::vector<int16_t> square(4096);
    for (int f = 0; f < 2048; ++f)
        square[2 * f] = square[2 * f + 1] = (f / 128) % 2 ? -32700 : 32700;
    const std::vector<int16_t> out = lowPassed(square);
    int highest = 0, lowest = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        highest = std::max<int>(highest, out[i]);
        lowest = std::min<int>(lowest, out[i]);
        ASSERT_EQ(out[i] >= 0, square[i] >= 0) << i;   // no sample wrapped around
    }
    EXPECT_EQ(highest, 32767);
    EXPECT_EQ(lowest, -32768);
}

TEST(FftLowPass, TheChannelFiltersBlocksWhenALowPassBitIsSet)
{
    const struct {
        unsigned flags;
        bool filtered;
    } cases[] = {{0x1000, true}, {0x8000, true}, {0x100, false}, {0, false}};
    for (const auto& c : cases) {
        FCWaveChannel channel;
        channel.m_flags = c.flags;
        std::vector<int16_t> in = tone(600, 20000);
        FCWaveBuffer block(0, 8192);
        std::copy(in.begin(), in.end(), block.samples());
        channel.applyEffects(&block);
        std::vector<int16_t> out(block.samples(), block.samples() + 4096);
        EXPECT_EQ(largestDifference(out, std::vector<int16_t>(4096)) <= 1, c.filtered) << std::hex << c.flags;
        EXPECT_EQ(out == in, !c.filtered) << std::hex << c.flags;
    }
}

} // namespace
