// The copy clipping rule, the 8-bit row copies on both paths, the integer zoom and the fill.

#include "support/KernelTestPictures.h"

#include "graphics/kernels/CopyClip.h"
#include "graphics/kernels/Rows8.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace kerneltest;

struct ClipCase {
    const char* name;
    int dx, dy, sx, sy, width, height;
    int targetWidth, targetHeight, sourceWidth, sourceHeight;
    bool copies;
    int outDx, outDy, outSx, outSy, outWidth, outHeight;
};

const ClipCase kClipCases[] = {
    {"inside", 1, 1, 2, 2, 5, 4, 20, 20, 20, 20, true, 1, 1, 2, 2, 5, 4},
    {"target left of 0", -3, 0, 0, 0, 10, 2, 20, 20, 20, 20, true, 0, 0, 3, 0, 7, 2},
    {"both left of 0", -3, 0, -5, 0, 10, 2, 20, 20, 20, 20, true, 2, 0, 0, 0, 5, 2},
    {"source above 0", 0, 4, 0, -2, 3, 5, 20, 20, 20, 20, true, 0, 6, 0, 0, 3, 3},
    {"cut at the target's right", 10, 0, 0, 0, 8, 3, 13, 3, 20, 20, true, 10, 0, 0, 0, 3, 3},
    {"at the target's right", 13, 0, 0, 0, 8, 3, 13, 3, 20, 20, false, 0, 0, 0, 0, 0, 0},
    {"cut at the source's bottom", 0, 0, 0, 18, 4, 5, 20, 20, 20, 20, true, 0, 0, 0, 18, 4, 2},
    {"past the source", 0, 0, 20, 0, 4, 5, 20, 20, 20, 20, false, 0, 0, 0, 0, 0, 0},
    {"shifted to nothing", -10, 0, 0, 0, 10, 3, 20, 20, 20, 20, false, 0, 0, 0, 0, 0, 0},
    {"zero height", 0, 0, 0, 0, 4, 0, 20, 20, 20, 20, false, 0, 0, 0, 0, 0, 0},
    {"extreme values", INT_MIN, 0, 0, 0, INT_MAX, 1, 20, 20, 20, 20, false, 0, 0, 0, 0, 0, 0},
    {"huge width", 5, 0, 5, 0, INT_MAX, 1, 20, 20, 30, 20, true, 5, 0, 5, 0, 15, 1},
};

TEST(CopyClip, OneRuleForEveryCopy)
{
    for (const ClipCase& c : kClipCases) {
        int dx = c.dx, dy = c.dy, sx = c.sx, sy = c.sy, w = c.width, h = c.height;
        const bool copies = pixel::clipCopy(dx, dy, sx, sy, w, h, c.targetWidth, c.targetHeight, c.sourceWidth, c.sourceHeight);
        ASSERT_EQ(copies, c.copies) << c.name;
        if (copies) {
            EXPECT_EQ(dx, c.outDx) << c.name;
            EXPECT_EQ(dy, c.outDy) << c.name;
            EXPECT_EQ(sx, c.outSx) << c.name;
            EXPECT_EQ(sy, c.outSy) << c.name;
            EXPECT_EQ(w, c.outWidth) << c.name;
            EXPECT_EQ(h, c.outHeight) << c.name;
        }
    }
}

TEST(Rows8, CopiesAgreeOnEveryPathAroundTheSixteenByteStep)
{
    for (int width : {1, 3, 4, 15, 16, 17, 31, 32, 33, 63, 64, 65}) {
        Picture8 source(80, 4);
        fillRandom(source.bytes, uint32_t(width));
        // Key n, and the top-left byte as key -1 would resolve it.
        for (int key : {-2, int(*source.at(0, 0)), 200}) {
            for (const Path& path : kPaths) {
                Picture8 target(80, 4, 0x5A);
                if (key == -2)
                    rows8::copyRows(target.at(2, 1), target.pitch, source.at(3, 0), source.pitch, width, 3, path.cpu);
                else
                    rows8::copyRowsKeyed(target.at(2, 1), target.pitch, source.at(3, 0), source.pitch, width, 3,
                        uint8_t(key), path.cpu);
                for (int y = 0; y < 4; ++y) {
                    for (int x = 0; x < 80; ++x) {
                        const bool inside = x >= 2 && x < 2 + width && y >= 1;
                        const uint8_t from = inside ? source.get(x + 1, y - 1) : 0;
                        const uint8_t expected = inside && int(from) != key ? from : 0x5A;
                        ASSERT_EQ(target.get(x, y), expected)
                            << width << " " << key << " " << path.name << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// A picture copied onto itself one row down or sideways: rows from the first image row on,
// each read whole before it is written.
TEST(Rows8, OverlappingCopyKeepsTheRowOrder)
{
    for (int dx : {0, 2, -2}) {
        for (const Path& path : kPaths) {
            Picture8 picture(40, 5);
            fillRandom(picture.bytes, uint32_t(dx + 3));
            Picture8 expected = picture;
            const int sx = dx < 0 ? -dx : 0, tx = sx + dx, sy = 0, ty = dx == 0 ? 1 : 0;
            for (int y = 0; y < 4; ++y) {
                std::vector<uint8_t> row(expected.at(sx, sy + y), expected.at(sx, sy + y) + 30);
                std::copy(row.begin(), row.end(), expected.at(tx, ty + y));
            }
            rows8::copyRows(picture.at(tx, ty), picture.pitch, picture.at(sx, sy), picture.pitch, 30, 4, path.cpu);
            EXPECT_EQ(picture.bytes, expected.bytes) << dx << " " << path.name;
        }
    }
}

// Source index i at column i of a single row, so that zoomed target bytes name their source.
Picture8 numbered(int width, int height)
{
    Picture8 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *picture.at(x, y) = uint8_t(10 * y + x);
    return picture;
}

// Runs the zoom the way the surface does; false when it drew nothing.
bool zoom(Picture8& target, Picture8& source, int dx, int dy, int sx, int sy, int w, int h, int zx, int zy)
{
    zx = rows8::zoomFactor(zx);
    zy = rows8::zoomFactor(zy);
    int tw = 0, th = 0;
    if (!rows8::clipZoom(dx, dy, sx, sy, w, h, zx, zy, target.pitch, target.height, source.width, source.height, tw, th))
        return false;
    rows8::zoomRows(target.at(dx, dy), target.pitch, source.at(sx, sy), source.pitch, tw, th, zx, zy);
    return true;
}

TEST(Rows8, ZoomRepeatsOrSkipsPixelsAndRows)
{
    Picture8 source = numbered(6, 6);
    Picture8 doubled(12, 12, 0xEE);
    ASSERT_TRUE(zoom(doubled, source, 0, 0, 0, 0, 3, 2, 2, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(doubled.get(x, y), 10 * (y / 2) + x / 2) << x << "," << y;
    EXPECT_EQ(doubled.get(6, 0), 0xEE);
    EXPECT_EQ(doubled.get(0, 4), 0xEE);

    Picture8 halved(4, 4, 0xEE);
    ASSERT_TRUE(zoom(halved, source, 0, 0, 0, 0, 6, 6, -2, -2));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(halved.get(x, y), 10 * (2 * y) + 2 * x) << x << "," << y;

    Picture8 mixed(8, 8, 0xEE);
    ASSERT_TRUE(zoom(mixed, source, 0, 0, 0, 0, 2, 6, 3, -3));
    EXPECT_EQ(mixed.get(5, 1), 31); // column 5 is source pixel 1 repeated; row 1 is source row 3
}

TEST(Rows8, ZoomClipsToTheTargetAndTheSource)
{
    Picture8 source = numbered(5, 1);
    // A width of 5 at factor 2 gives 10 target columns; a 7-pixel target writes up to its
    // pitch of 8, which holds 4 whole source pixels.
    Picture8 narrow(7, 1, 0xEE);
    ASSERT_TRUE(zoom(narrow, source, 0, 0, 0, 0, 5, 1, 2, 1));
    EXPECT_EQ(narrow.get(7 - 1, 0), 3);
    EXPECT_EQ(narrow.bytes[7], 3); // the padding up to the pitch is written
    // Negative origins and a source rectangle that leaves the source are cut or refused
    // instead of writing outside the pictures.
    Picture8 target(16, 4, 0xEE);
    EXPECT_FALSE(zoom(target, source, -2, 0, 0, 0, 5, 1, 2, 2));
    EXPECT_FALSE(zoom(target, source, 0, 0, -1, 0, 5, 1, 2, 2));
    ASSERT_TRUE(zoom(target, source, 0, 0, 3, 0, 5, 4, 2, 2));
    EXPECT_EQ(target.get(3, 0), 4);
    EXPECT_EQ(target.get(4, 0), 0xEE);   // source pixel 5 does not exist
    EXPECT_EQ(target.get(0, 2), 0xEE);   // nor does source row 1
    Picture8 skipping(8, 2, 0xEE);
    ASSERT_TRUE(zoom(skipping, source, 0, 0, 0, 0, 8, 1, -2, 1));
    EXPECT_EQ(skipping.get(2, 0), 4);
    EXPECT_EQ(skipping.get(3, 0), 0xEE); // source column 6 does not exist
}

TEST(Rows8, FillKeepsPaddingZeroOnOddWidths)
{
    Picture8 picture(13, 3, 0x33);
    rows8::fill(picture.bytes.data(), picture.pitch, 13, 3, 7, nullptr);
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(picture.bytes[row * 16 + i], i < 13 ? 7 : 0) << row << " " << i;
    }
    const pixel::Rect whole{0, 0, 13, 3};
    std::fill(picture.bytes.begin(), picture.bytes.end(), 0x33);
    rows8::fill(picture.bytes.data(), picture.pitch, 13, 3, 7, &whole);
    EXPECT_EQ(picture.bytes[15], 0);
    const pixel::Rect part{-2, 1, 3, 9};
    rows8::fill(picture.bytes.data(), picture.pitch, 13, 3, 9, &part);
    EXPECT_EQ(picture.get(0, 0), 7);
    EXPECT_EQ(picture.get(2, 2), 9);
    EXPECT_EQ(picture.get(3, 2), 7);
    Picture8 even(8, 2, 0x33);
    rows8::fill(even.bytes.data(), even.pitch, 8, 2, 5, nullptr);
    EXPECT_EQ(even.bytes, std::vector<uint8_t>(16, 5));
}

} // namespace
