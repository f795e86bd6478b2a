// The bilinear scalers: the column and row tables, the 255-based blend (white stays 255 only
// where the fraction is 0), every path against the rule computed per byte from the tables,
// the integer filter's rule at its edges, and no read outside the source.

#include "graphics/kernels/scale/Bilinear.h"

#include "support/GuardedPixels.h"
#include "support/KernelTestPictures.h"

#include <gtest/gtest.h>

namespace {

using namespace kerneltest;

scale::PixelBlock blockOf(Picture32& picture) { return {picture.bytes.data(), picture.width, picture.height, picture.stride()}; }

// The MMX path's scaler with buffers of its own.
void scaleBilinear(Picture32& target, Picture32& picture, const pixel::Rect& source, uint32_t path)
{
    std::vector<int> columns(target.width), rows(target.height);
    std::vector<uint32_t> rowBuffers(2 * size_t(target.width));
    scale::scaleBilinear(blockOf(target), blockOf(picture), source, columns.data(), rows.data(), rowBuffers.data(),
        path);
}

// The rule byte by byte: each source row interpolated across, then the two rows down; a
// fraction of 0 takes the pixel as it is.
Picture32 referenceBilinear(Picture32& picture, const pixel::Rect& source, int width, int height)
{
    std::vector<int> columns(width), rows(height);
    scale::buildBilinearTable(columns.data(), source.right - source.left, width);
    scale::buildBilinearTable(rows.data(), source.bottom - source.top, height);
    auto lerp = [](uint32_t p, uint32_t q, uint32_t f) { return f == 0 ? p : (p * (255 - f) + q * f) >> 8; };
    auto across = [&](int y, int x, int c) {
        const int ix = columns[x] >> 8;
        const uint32_t fx = uint32_t(columns[x]) & 255;
        const uint8_t* row = picture.at(source.left, source.top + y);
        return lerp(row[4 * ix + c], fx == 0 ? 0 : row[4 * ix + 4 + c], fx);
    };
    Picture32 out(width, height);
    for (int j = 0; j < height; ++j) {
        const int iy = rows[j] >> 8;
        const uint32_t fy = uint32_t(rows[j]) & 255;
        for (int i = 0; i < width; ++i) {
            for (int c = 0; c < 4; ++c)
                out.at(i, j)[c] = uint8_t(lerp(across(iy, i, c), fy == 0 ? 0 : across(iy + 1, i, c), fy));
        }
    }
    return out;
}

void scaleInteger(Picture32& target, Picture32& picture, const pixel::Rect& source)
{
    std::vector<int> columns(target.width + 1);
    scale::scaleBilinearInteger(blockOf(target), blockOf(picture), source, columns.data());
}

TEST(BilinearTable, EntriesStopAtTheLastSourcePositionWithFractionZero)
{
    int table[10];
    scale::buildBilinearTable(table, 4, 10);
    const int expected[10] = {0, 102, 204, 307, 409, 512, 614, 716, 768, 768};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], table[i]) << i;
    scale::buildBilinearTable(table, 1, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(0, table[i]) << i;
}

TEST(BilinearTable, WideTargetsDoNotOverflow)
{
    // i x 2000 x 256 passes 2^31 from i = 4195 on.
    std::vector<int> table(8101);
    scale::buildBilinearTable(table.data(), 2000, 8101);
    for (int i = 1; i < 8101; ++i)
        ASSERT_GE(table[i], table[i - 1]) << i;
    EXPECT_EQ(int(int64_t(4200) * 2000 * 256 / 8101), table[4200]);
    EXPECT_EQ(1999 * 256, table[8100]);
}

TEST(Bilinear, WhiteStays255OnlyAtFractionZero)
{
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        Picture32 white(2, 2, 0xFFFFFFFF), target(3, 3);
        scaleBilinear(target, white, {0, 0, 2, 2}, path.cpu);
        // Columns and rows 0 and 2 have fraction 0; 1 has 170: 254 across, 253 across and down.
        const uint32_t expected[3][3] = {{0xFFFFFFFF, 0xFEFEFEFE, 0xFFFFFFFF}, {0xFEFEFEFE, 0xFDFDFDFD, 0xFEFEFEFE},
            {0xFFFFFFFF, 0xFEFEFEFE, 0xFFFFFFFF}};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(expected[y][x], target.get(x, y)) << x << "," << y;
    }
}

TEST(Bilinear, EveryPathFollowsTheRule)
{
    // Enlarging, reducing, one axis of each, single source rows and columns, rectangles inside
    // the picture and at its edges, target widths on both sides of the four-pixel steps.
    const struct {
        int pw, ph;
        pixel::Rect source;
        int tw, th;
    } cases[] = {
        {8, 6, {0, 0, 8, 6}, 19, 14}, {19, 14, {0, 0, 19, 14}, 8, 6}, {40, 30, {3, 5, 29, 22}, 61, 9},
        {40, 30, {10, 0, 40, 30}, 7, 77}, {1, 1, {0, 0, 1, 1}, 5, 3}, {800, 600, {0, 0, 800, 600}, 1280, 960},
        {200, 150, {17, 9, 163, 141}, 150, 113}, {9, 7, {0, 0, 9, 7}, 9, 23}, {9, 7, {0, 0, 9, 7}, 30, 7},
        {12, 12, {4, 4, 5, 12}, 13, 17}, {12, 12, {0, 6, 12, 7}, 14, 5}, {33, 21, {1, 2, 33, 21}, 65, 40},
        {16, 16, {0, 0, 16, 16}, 1, 1}, {16, 16, {0, 0, 16, 16}, 2, 3}, {5, 5, {0, 0, 5, 5}, 4, 4},
        {64, 48, {0, 0, 64, 48}, 66, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph << " to " << c.tw << "x" << c.th);
        Picture32 picture(c.pw, c.ph);
        fillRandom(picture.bytes, uint32_t(c.tw * 7 + c.th));
        const Picture32 expected = referenceBilinear(picture, c.source, c.tw, c.th);
        for (const Path& path : kPaths) {
            Picture32 target(c.tw, c.th, 0x5A5A5A5A);
            scaleBilinear(target, picture, c.source, path.cpu);
            EXPECT_TRUE(expected.bytes == target.bytes) << path.name;
        }
    }
}

TEST(Bilinear, NeverReadsOutsideTheSourceRectangle)
{
    const struct {
        int sw, sh, tw, th;
    } cases[] = {{32, 32, 77, 50}, {64, 48, 13, 100}, {16, 64, 40, 3}, {1024, 1, 3000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.tw << "x" << c.th);
        GuardedPixels source(c.sw, c.sh);
        std::memset(source.bits(), 0x40, source.bytes());
        const scale::PixelBlock picture{source.bits(), c.sw, c.sh, c.sw * 4};
        Picture32 target(c.tw, c.th);
        std::vector<int> columns(c.tw + 1), rows(c.th);
        std::vector<uint32_t> rowBuffers(2 * size_t(c.tw));
        for (const Path& path : kPaths) {
            scale::scaleBilinear(blockOf(target), picture, {0, 0, c.sw, c.sh}, columns.data(), rows.data(),
                rowBuffers.data(), path.cpu);
        }
        // The integer filter stays inside too when the rectangle ends at the picture's edges.
        scale::scaleBilinearInteger(blockOf(target), picture, {0, 0, c.sw, c.sh}, columns.data());
    }
}

TEST(BilinearInteger, WeighsFourPixelsWith255BasedFractions)
{
    // 2 x 2 at the picture's edges into 3 x 3: columns 0, 170, 341 (the last holds at column
    // 1), rows likewise; the last row takes the last source row alone.
    Picture32 picture(2, 2), target(3, 3);
    picture.set(0, 0, 0xC8C8C8C8);
    picture.set(1, 0, 0x00000000);
    picture.set(0, 1, 0x00000000);
    picture.set(1, 1, 0xFFFFFFFF);
    scaleInteger(target, picture, {0, 0, 2, 2});
    EXPECT_EQ(0xC6C6C6C6u, target.get(0, 0));   // 200 x 255 x 255 >> 16 = 198
    // ((200 x 85 + 0 x 170) x 85 + (0 x 85 + 255 x 170) x 170) >> 16 = 134
    EXPECT_EQ(0x86868686u, target.get(1, 1));
    // Last row, last column: source (1, 1) with fractions 85 against itself.
    EXPECT_EQ(0xFDFDFDFDu, target.get(2, 2));   // 255 x 255 x 255 >> 16 = 253

    // Inside a larger picture the column right of the rectangle and the row below it count.
    Picture32 larger(3, 3, 0);
    larger.set(2, 0, 0xFFFFFFFF);
    scaleInteger(target, larger, {0, 0, 2, 2});
    EXPECT_EQ(0x54545454u, target.get(2, 0));   // 255 x 85 x 255 >> 16 = 84
}

} // namespace
