// Colour tables part way between two tables.

#include "graphics/kernels/PaletteFade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fills a 1024-byte table with one four-byte colour 256 times, so a few bytes of the result stand
// for a whole fade. The linear and the eased fade are both checked this way, at step 0 and part
// way.
std::vector<uint8_t> table(uint8_t blue, uint8_t green, uint8_t red, uint8_t reserved)
{
    std::vector<uint8_t> t(1024);
    for (int i = 0; i < 256; ++i) {
        t[4 * i] = blue;
        t[4 * i + 1] = green;
        t[4 * i + 2] = red;
        t[4 * i + 3] = reserved;
    }
    return t;
}

TEST(PaletteFade, LinearStepsTruncateTowardZero)
{
    const auto from = table(10, 0, 200, 5), to = table(0, 10, 100, 9);
    std::vector<uint8_t> out(1024, 0xEE);
    palette::fadeLinear(from.data(), to.data(), 1, 3, 256, out.data());
    EXPECT_EQ(out[0], 7);   // 10 - 10 / 3 toward zero, not 6
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(out[2], 167); // 200 - 100 / 3
    // The fourth byte comes out as 0, although the tables hold 5 and 9.
    EXPECT_EQ(out[3], 0);
    palette::fadeLinear(from.data(), to.data(), 0, 3, 256, out.data());
    EXPECT_EQ(out[2], 200);
    std::vector<uint8_t> part(1024, 0xEE);
    palette::fadeLinear(from.data(), to.data(), 1, 2, 16, part.data());
    // Count 16 writes entries 0 to 15; entry 16 keeps its fill.
    EXPECT_EQ(part[4 * 15 + 2], 150);
    EXPECT_EQ(part[4 * 16], 0xEE);
}

TEST(PaletteFade, EaseOutRunsAheadOfTheLinearFade)
{
    const auto from = table(0, 0, 0, 5), to = table(100, 200, 255, 9);
    std::vector<uint8_t> out(1024);
    palette::fadeEased(from.data(), to.data(), 1, 4, out.data());
    // f = sqrt(1 * 7) / 4 = 0.661
    EXPECT_EQ(out[0], 66);
    EXPECT_EQ(out[1], 132);
    // 255 x 0.661 = 168.7, cut to 168 rather than rounded.
    EXPECT_EQ(out[2], 168);
    // Unlike the linear fade, this keeps the first table's fourth byte.
    EXPECT_EQ(out[3], 5);
    palette::fadeEased(from.data(), to.data(), 0, 4, out.data());
    EXPECT_EQ(out[2], 0);
}

} // namespace
