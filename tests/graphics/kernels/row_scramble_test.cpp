// The row scramble of the scrambled BMP writers.

#include "graphics/kernels/RowScramble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Rows that name themselves: every byte of row y is y, the padding 0xEE.
std::vector<uint8_t> labelledRows(int width, int pitch, int height)
{
    std::vector<uint8_t> bits(size_t(pitch) * height, 0xEE);
    // Row 0 lies last in memory. The tests use at most 64 rows, so a label never equals the
    // padding's 0xEE.
    for (int y = 0; y < height; ++y)
        std::fill_n(bits.begin() + (height - 1 - y) * pitch, width, uint8_t(y));
    return bits;
}

TEST(RowScramble, CodesChooseTheMethod)
{
    // The part above the low 16 bits picks the method, except that with 0 there a code of 0 means
    // none and 1 means rotate.
    EXPECT_EQ(scramble::methodFor(0), scramble::Method::none);
    EXPECT_EQ(scramble::methodFor(1), scramble::Method::rotate);
    EXPECT_EQ(scramble::methodFor(0x1ABCD), scramble::Method::permute);
    EXPECT_EQ(scramble::methodFor(0x2ABCD), scramble::Method::rotateThenPermute);
    EXPECT_EQ(scramble::methodFor(0x30000), scramble::Method::none);
    // Codes that differ only above the low 16 bits share a seed.
    EXPECT_EQ(scramble::seedFor(0x1ABCD), scramble::seedFor(0x2ABCD));
}

TEST(RowScramble, GeneratorStaysInRange)
{
    uint32_t state = 1;
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(scramble::random(state, 7), 7u);
    uint32_t again = 1;
    scramble::random(again, 3);
    uint32_t once = 1;
    // A bound of -1 returns the advanced state itself. It equals the state left by the call with
    // bound 3, so the bound does not affect how the generator moves on.
    EXPECT_EQ(scramble::random(once, -1), again);
}

TEST(RowScramble, PermutationMovesEveryRowOnce)
{
    for (int height : {1, 2, 3, 17, 64}) {
        const int width = 13, pitch = 16;
        std::vector<uint8_t> bits = labelledRows(width, pitch, height), scratch(width);
        std::vector<int> order(height);
        uint32_t state = scramble::seedFor(0x10042);
        scramble::permuteRows(bits.data(), pitch, width, height, state, scratch.data(), order.data());
        std::vector<int> seen;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = bits.data() + (height - 1 - y) * pitch;
            // One value across the width means that the row was moved whole.
            EXPECT_TRUE(std::all_of(row, row + width, [&](uint8_t b) { return b == row[0]; })) << "row " << y << " is mixed";
            EXPECT_TRUE(std::all_of(row + width, row + pitch, [](uint8_t b) { return b == 0xEE; })) << "padding of row " << y;
            seen.push_back(row[0]);
        }
        // Sorted labels must read 0 to height - 1, so no row is lost or doubled. The order the
        // rows end up in is not checked.
        std::sort(seen.begin(), seen.end());
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(seen[y], y) << "height " << height;
    }
}

TEST(RowScramble, RotationKeepsEachRowsBytes)
{
    const int width = 9, pitch = 12, height = 6;
    std::vector<uint8_t> bits(size_t(pitch) * height, 0xEE), scratch(width);
    // The row is in the high four bits and the column in the low four, which works because the
    // width of 9 is below 16.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[y * pitch + x] = uint8_t(16 * y + x);
    std::vector<uint8_t> before = bits;
    uint32_t state = scramble::seedFor(7);
    scramble::rotateRows(bits.data(), pitch, width, height, width, state, scratch.data());
    // Without this, a rotation that left every row alone would pass the checks below with shift 0.
    EXPECT_NE(bits, before);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bits.data() + y * pitch;
        // The first byte gives the shift: if row 2 starts with 35, the shift is 3 and column 7
        // must hold 32 + (7 + 3) % 9 = 33.
        const int shift = row[0] - 16 * y;
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(row[x], 16 * y + (x + shift) % width) << y << "," << x;
        EXPECT_EQ(row[width], 0xEE);
    }
}

} // namespace
