// The 32-bit kernels: the copy and its streaming twins, the level blend on every path, the
// alpha and mask blends against their rules (one rule on every path), what happens when a
// picture is drawn onto itself, fill and the nearest-neighbour stretch with its clipping.

#include "support/KernelTestPictures.h"

#include "graphics/kernels/Blend32.h"
#include "graphics/kernels/Blend32Vector.h"

#include <gtest/gtest.h>

namespace {

using namespace kerneltest;

constexpr int kPictureWidth = 80, kDx = 3, kDy = 1, kSx = 5, kSy = 0, kHeight = 3;
constexpr int kWidths[] = {1, 2, 3, 5, 63, 64, 65, 66, 80 - kDx};

struct Scene32 {
    Picture32 source{kPictureWidth + 6, 4};
    Picture32 target{kPictureWidth, 4};
    Picture8 alphaPlane{kPictureWidth + 6, 4};
    Picture8 mask{kPictureWidth, 4};

    // Every byte random, fourth bytes too; alpha and mask bytes favour 0 and 255, where the
    // rules skip or copy.
    explicit Scene32(uint32_t seed)
    {
        fillRandom(source.bytes, seed);
        fillRandom(target.bytes, seed + 1);
        fillRandom(alphaPlane.bytes, seed + 2);
        fillRandom(mask.bytes, seed + 3);
        for (auto* plane : {&alphaPlane.bytes, &mask.bytes}) {
            for (auto& b : *plane)
                b = b < 64 ? 0 : (b > 192 ? 255 : b);
        }
    }
    pixel::Rows rows(int width, bool withAlpha, bool withMask)
    {
        return {target.at(kDx, kDy), target.stride(), source.at(kSx, kSy), source.stride(),
            withAlpha ? alphaPlane.at(kSx, kSy) : nullptr, alphaPlane.pitch, withMask ? mask.at(kDx, kDy) : nullptr,
            mask.pitch, nullptr, 0, width, kHeight};
    }
    // The target as a rule would leave it: rule(s, d, a, m).
    template <class Rule>
    std::vector<uint8_t> expected(int width, Rule rule)
    {
        Picture32 out = target;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x)
                out.set(kDx + x, kDy + y, rule(source.get(kSx + x, kSy + y), target.get(kDx + x, kDy + y),
                    uint32_t(alphaPlane.get(kSx + x, kSy + y)), uint32_t(mask.get(kDx + x, kDy + y))));
        return out.bytes;
    }
};

// The streaming twins as copyRows calls them: rows walked upward, or one run when the rows
// follow each other. Rectangles at columns 0..3 start the target at each 4-byte offset within
// 16 bytes.
TEST(Blend32, StreamingCopiesGiveTheSameBytes)
{
    using Copy = void (*)(uint8_t*, int, const uint8_t*, int, int, int);
    for (Copy copy : {Copy(blend32::copyRowsStreamingSse), Copy(blend32::copyRowsStreamingSse2)}) {
        for (int width : kWidths) {
            for (int dx : {0, 1, 2, 3}) {
                Scene32 scene{uint32_t(width + 7 * dx)};
                const int w = std::min(width, kPictureWidth - dx);
                Picture32 expected = scene.target;
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < w; ++x)
                        expected.set(dx + x, kDy + y, scene.source.get(kSx + x, kSy + y));
                copy(scene.target.at(dx, kDy + kHeight - 1), -scene.target.stride(),
                    scene.source.at(kSx, kSy + kHeight - 1), -scene.source.stride(), w, kHeight);
                ASSERT_EQ(scene.target.bytes, expected.bytes) << width << " at " << dx;
            }
        }
        // Whole pictures: one run over every row.
        Picture32 from(37, 5), to(37, 5, 0xEEEEEEEE);
        fillRandom(from.bytes, 5);
        copy(to.bytes.data(), -to.stride(), from.bytes.data(), -from.stride(), 37, 5);
        EXPECT_EQ(to.bytes, from.bytes);
    }
}

// Small pictures take the library's copy, pictures of 8 MiB and more the streaming stores
// where the processor has them; every path gives the same bytes.
TEST(Blend32, CopyRowsIsTheSameOnEveryPath)
{
    for (int width : kWidths) {
        for (uint32_t cpu : {kPlain, kSse, kSse2}) {
            Scene32 scene{uint32_t(width)};
            const auto expected = scene.expected(width, [](uint32_t s, uint32_t, uint32_t, uint32_t) { return s; });
            blend32::copyRows(scene.target.at(kDx, kDy), scene.target.stride(), scene.source.at(kSx, kSy),
                scene.source.stride(), width, kHeight, cpu);
            EXPECT_EQ(scene.target.bytes, expected) << width << " " << cpu;
        }
    }
    Picture32 from(1024, 2048), whole(1024, 2048);
    fillRandom(from.bytes, 9);
    for (uint32_t cpu : {kPlain, kSse, kSse2}) {
        Picture32 to(1024, 2048, 0x5A5A5A5A);
        blend32::copyRows(to.at(0, 0), to.stride(), from.at(0, 0), from.stride(), 1024, 2048, cpu);
        EXPECT_TRUE(to.bytes == from.bytes) << cpu;
        Picture32 part(1024, 2048, 0x5A5A5A5A);
        blend32::copyRows(part.at(1, 0), part.stride(), from.at(0, 0), from.stride(), 1023, 2048, cpu);
        EXPECT_EQ(part.get(0, 7), 0x5A5A5A5Au) << cpu;
        EXPECT_EQ(part.get(1023, 2047), from.get(1022, 2047)) << cpu;
    }
}

TEST(Blend32, LevelBlendGivesTheSameColoursOnEveryPath)
{
    for (int level : {1, 8, 15, 16}) {
        for (const Path& path : kPaths) {
            for (int width : kWidths) {
                Scene32 scene{uint32_t(level + width)};
                const uint32_t w = uint32_t(level);
                const auto expected = scene.expected(width, [w, &path](uint32_t s, uint32_t d, uint32_t, uint32_t) {
                    if (w == 16)
                        return s;
                    // The vector paths blend the fourth byte as well, the plain path writes 0.
                    const uint32_t fourth = path.vector() ? ((s >> 24) * w + (d >> 24) * (16 - w)) >> 4 : 0;
                    return refB16(s, d, w) | fourth << 24;
                });
                blend32::blendLevel(scene.rows(width, false, false), level, path.cpu);
                ASSERT_EQ(scene.target.bytes, expected) << level << " " << path.name << " width " << width;
            }
        }
        // White over black at level 8 is 127, white over white stays 255.
        for (const Path& path : kPaths) {
            Picture32 source(2, 1, 0xFFFFFF), target(2, 1, 0);
            target.set(1, 0, 0xFFFFFF);
            blend32::blendLevel({target.at(0, 0), 8, source.at(0, 0), 8, nullptr, 0, nullptr, 0, nullptr, 0, 2, 1}, 8,
                path.cpu);
            EXPECT_EQ(target.get(0, 0), bgr(127, 127, 127)) << path.name;
            EXPECT_EQ(target.get(1, 0), 0xFFFFFFu) << path.name;
        }
    }
}

uint32_t planeWeight(uint32_t b, int opacity)
{
    const uint32_t scaled = opacity >= 255 ? b : (b * uint32_t(opacity + 1)) >> 8;
    return scaled == 0 ? 0 : scaled + 1;
}

// A written pixel gets B256 of its weight with the fourth byte 0; weight 0 leaves it whole.
uint32_t written(uint32_t s, uint32_t d, uint32_t w)
{
    return w == 0 ? d : refB256(s, d, w);
}

// One rule on every path, every byte compared, at the levels of the dispatcher and at the
// opacity edges of the kernels themselves.
TEST(Blend32, AlphaAndMaskBlendsFollowOneRuleOnEveryPath)
{
    for (const Path& path : kPaths) {
        for (int width : kWidths) {
            for (int level : {1, 8, 15, 16}) {
                const int op = level == 16 ? 255 : 16 * level;
                Scene32 alphaOnly(uint32_t(level + width) + 100);
                auto expected = alphaOnly.expected(width,
                    [op](uint32_t s, uint32_t d, uint32_t a, uint32_t) { return written(s, d, planeWeight(a, op)); });
                blend32::blendMaskLevel(alphaOnly.rows(width, true, false), level, path.cpu);
                ASSERT_EQ(alphaOnly.target.bytes, expected)
                    << "alpha at level " << level << " " << path.name << " " << width;

                Scene32 maskOnly(uint32_t(level + width) + 200);
                expected = maskOnly.expected(width,
                    [op](uint32_t s, uint32_t d, uint32_t, uint32_t m) { return written(s, d, planeWeight(m, op)); });
                blend32::blendMaskLevel(maskOnly.rows(width, false, true), level, path.cpu);
                ASSERT_EQ(maskOnly.target.bytes, expected)
                    << "mask at level " << level << " " << path.name << " " << width;
            }
            for (int op : {0, 1, 127, 128, 254, 255}) {
                Scene32 alphaOnly(uint32_t(op + width) + 300);
                auto expected = alphaOnly.expected(width, [op](uint32_t s, uint32_t d, uint32_t a, uint32_t) {
                    return op == 0 ? d : written(s, d, planeWeight(a, op));
                });
                blend32::blendAlpha256Level(alphaOnly.rows(width, true, false), op, path.cpu);
                ASSERT_EQ(alphaOnly.target.bytes, expected)
                    << "alpha at opacity " << op << " " << path.name << " " << width;

                Scene32 both(uint32_t(op + width) + 400);
                expected = both.expected(width, [op](uint32_t s, uint32_t d, uint32_t a, uint32_t m) {
                    return m == 0 || op == 0 ? d : written(s, d, ((m + 1) * uint32_t(op + 1) * a) >> 16);
                });
                blend32::blendAlpha256MaskLevel(both.rows(width, true, true), op, path.cpu);
                ASSERT_EQ(both.target.bytes, expected)
                    << "alpha and mask at opacity " << op << " " << path.name << " " << width;
            }
        }
    }
}

TEST(Blend32, AlphaEdgeValues)
{
    for (const Path& path : kPaths) {
        Picture32 source(3, 1, 0xFF00FFFF), target(3, 1, bgr(7, 7, 7));
        Picture8 alphaPlane(3, 1), mask(3, 1, 255);
        *alphaPlane.at(1, 0) = 255;
        *alphaPlane.at(2, 0) = 255;
        pixel::Rows rows{target.at(0, 0), 12, source.at(0, 0), 12, alphaPlane.at(0, 0), 4, nullptr, 0, nullptr, 0, 2,
            1};
        blend32::blendAlpha256Level(rows, 255, path.cpu);
        EXPECT_EQ(target.get(0, 0), bgr(7, 7, 7));   // alpha 0 leaves the target
        EXPECT_EQ(target.get(1, 0), 0x0000FFFFu);    // alpha 255 copies the colour, fourth byte 0
        Picture32 black(1, 1, 0), white(1, 1, 0xFFFFFF);
        rows = {black.at(0, 0), 4, white.at(0, 0), 4, alphaPlane.at(2, 0), 4, mask.at(0, 0), 4, nullptr, 0, 1, 1};
        blend32::blendMaskLevel(rows, 16, path.cpu);
        EXPECT_EQ(black.get(0, 0), bgr(254, 254, 254));   // mask and alpha never quite reach s
        black.set(0, 0, 0);
        rows.alpha = nullptr;
        blend32::blendMaskLevel(rows, 16, path.cpu);
        EXPECT_EQ(black.get(0, 0), 0xFFFFFFu);   // a full mask alone does
        black.set(0, 0, 0);
        rows.alpha = alphaPlane.at(2, 0);
        rows.mask = nullptr;
        blend32::blendAlpha256Level(rows, 128, path.cpu);   // opacity 128 and alpha 255 weigh 129
        EXPECT_EQ(black.get(0, 0), bgr(128, 128, 128)) << path.name;
    }
}

// A picture drawn onto itself, the target one row below or above the source or beside it:
// the rows are walked from the first image row, as they always were; a copied row is read
// whole before it is written, a blended one pixel by pixel, each pixel reading what the ones
// before it left.
TEST(Blend32, OverlappingRowsKeepTheirOrder)
{
    struct Shift {
        int dx, dy;
    };
    for (const Shift shift : {Shift{0, 1}, Shift{0, -1}, Shift{3, 0}, Shift{-3, 0}, Shift{1, 0}}) {
        for (const Path& path : kPaths) {
            for (bool blend : {false, true}) {
                Picture32 picture(70, 6);
                fillRandom(picture.bytes, uint32_t(shift.dx + 5 * shift.dy + 11));
                Picture32 expected = picture;
                const int sx = shift.dx < 0 ? -shift.dx : 0, sy = shift.dy < 0 ? -shift.dy : 0;
                const int dx = sx + shift.dx, dy = sy + shift.dy;
                const int width = 70 - 3, height = 5;
                for (int y = 0; y < height; ++y) {
                    std::vector<uint32_t> row(width);
                    for (int x = 0; x < width; ++x)
                        row[x] = expected.get(sx + x, sy + y);
                    for (int x = 0; x < width; ++x) {
                        const uint32_t s = blend ? expected.get(sx + x, sy + y) : row[x];
                        const uint32_t d = expected.get(dx + x, dy + y);
                        const uint32_t fourth = path.vector() ? (((s >> 24) + (d >> 24)) * 8) >> 4 : 0;
                        expected.set(dx + x, dy + y, blend ? refB16(s, d, 8) | fourth << 24 : s);
                    }
                }
                const pixel::Rows rows{picture.at(dx, dy), picture.stride(), picture.at(sx, sy), picture.stride(),
                    nullptr, 0, nullptr, 0, nullptr, 0, width, height};
                if (blend)
                    blend32::blendLevel(rows, 8, path.cpu);
                else
                    blend32::copyRows(rows.dst, rows.dstStride, rows.src, rows.srcStride, width, height, path.cpu);
                EXPECT_EQ(picture.bytes, expected.bytes)
                    << shift.dx << "," << shift.dy << " " << path.name << (blend ? " blend" : " copy");
            }
        }
    }
    // The plane blends likewise.
    for (const Path& path : kPaths) {
        Picture32 picture(40, 3);
        fillRandom(picture.bytes, 3);
        Picture8 alphaPlane(40, 3, 255);
        Picture32 expected = picture;
        for (int x = 0; x < 39; ++x)
            expected.set(x + 1, 0, expected.get(x, 0) & 0xFFFFFF);
        blend32::blendAlpha256Level({picture.at(1, 0), picture.stride(), picture.at(0, 0), picture.stride(),
                                        alphaPlane.at(0, 0), alphaPlane.pitch, nullptr, 0, nullptr, 0, 39, 1},
            255, path.cpu);
        EXPECT_EQ(picture.bytes, expected.bytes) << path.name;
    }
}

TEST(Blend32, FillSetsTheRectangleInsideThePicture)
{
    Picture32 picture(4, 3, 0x11111111);
    const pixel::Rect rect{-1, 1, 2, 7};
    blend32::fill(picture.bytes.data(), 4, 3, 0x0000FF, &rect);
    EXPECT_EQ(picture.get(0, 0), 0x11111111u);
    EXPECT_EQ(picture.get(1, 2), 0x0000FFu);
    EXPECT_EQ(picture.get(2, 1), 0x11111111u);
    blend32::fill(picture.bytes.data(), 4, 3, 5, nullptr);
    EXPECT_EQ(picture.get(3, 0), 5u);
}

TEST(Blend32, NearestNeighbourStretchStepsInFixedPoint)
{
    Picture32 source(10, 20), target(4, 20, 0xEE);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            source.set(x, y, uint32_t(100 * y + x));
    // With and without the column table (more than 16 rows uses it).
    for (int rows : {1, 20}) {
        blend32::stretchNearest({target.bytes.data(), 4, 20}, 0, 0, 4, rows, {source.bytes.data(), 10, 20}, 0, 0, 10, rows);
        EXPECT_EQ(target.get(0, 0), 0u);
        EXPECT_EQ(target.get(1, 0), 2u);
        EXPECT_EQ(target.get(2, 0), 5u);
        EXPECT_EQ(target.get(3, 0), 7u);
        EXPECT_EQ(target.get(3, rows - 1), uint32_t(100 * (rows - 1) + 7));
    }
}

TEST(Blend32, NearestNeighbourStretchStaysInsideBothPictures)
{
    Picture32 source(4, 4), target(6, 6, 0xEE);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.set(x, y, uint32_t(10 * y + x));
    const blend32::Picture to{target.bytes.data(), 6, 6}, from{source.bytes.data(), 4, 4};
    // Doubling at (-2, 4): the part outside the target is left out, the rest keeps its mapping.
    blend32::stretchNearest(to, -2, 4, 8, 8, from, 0, 0, 4, 4);
    EXPECT_EQ(target.get(0, 4), 1u);
    EXPECT_EQ(target.get(5, 5), 3u);
    EXPECT_EQ(target.get(0, 3), 0xEEu);
    // A source rectangle leaving the source draws nothing.
    Picture32 untouched = target;
    blend32::stretchNearest(to, 0, 0, 6, 6, from, 1, 0, 4, 4);
    blend32::stretchNearest(to, 0, 0, 6, 6, from, -1, 0, 2, 2);
    blend32::stretchNearest(to, 0, 0, 0, 6, from, 0, 0, 2, 2);
    EXPECT_EQ(target.bytes, untouched.bytes);
}

} // namespace
