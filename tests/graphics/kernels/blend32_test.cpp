// The 32-bit kernels: copy and level blend on both paths, the alpha and mask blends against
// their rules, fill and the nearest-neighbour stretch with its clipping.

#include "support/KernelTestPictures.h"

#include "graphics/kernels/Blend32.h"

#include <gtest/gtest.h>

namespace {

using namespace kerneltest;

constexpr int kPictureWidth = 80, kDx = 3, kDy = 1, kSx = 5, kSy = 0, kHeight = 3;

struct Scene32 {
    Picture32 source{kPictureWidth + 6, 4};
    Picture32 target{kPictureWidth, 4};
    Picture8 alphaPlane{kPictureWidth + 6, 4};
    Picture8 mask{kPictureWidth, 4};

    explicit Scene32(uint32_t seed)
    {
        fillRandom(source.bytes, seed);
        randomColors(target, seed + 1);
        fillRandom(alphaPlane.bytes, seed + 2);
        fillRandom(mask.bytes, seed + 3);
        for (auto& m : mask.bytes)
            m = m < 64 ? 0 : (m > 192 ? 255 : m);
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

TEST(Blend32, CopyRowsIsTheSameWithOrWithoutStreamingStores)
{
    for (int width : {1, 3, 63, 64, 65, 66, 80 - kDx}) {
        for (uint32_t cpu : {kPlain, kStreaming}) {
            Scene32 scene{uint32_t(width)};
            const auto expected = scene.expected(width, [](uint32_t s, uint32_t, uint32_t, uint32_t) { return s; });
            blend32::copyRows(scene.target.at(kDx, kDy), scene.target.stride(), scene.source.at(kSx, kSy),
                scene.source.stride(), width, kHeight, cpu);
            EXPECT_EQ(scene.target.bytes, expected) << width << " " << cpu;
        }
    }
}

TEST(Blend32, LevelBlendGivesTheSameColoursOnBothPaths)
{
    for (int level : {1, 8, 15, 16}) {
        for (uint32_t cpu : {kPlain, kMmx}) {
            Scene32 scene{uint32_t(level)};
            for (size_t i = 3; i < scene.source.bytes.size(); i += 4)
                scene.source.bytes[i] = 0;
            const uint32_t w = uint32_t(level);
            const auto expected = scene.expected(65, [w](uint32_t s, uint32_t d, uint32_t, uint32_t) {
                return w == 16 ? s : refB16(s, d, w);
            });
            blend32::blendLevel(scene.rows(65, false, false), level, cpu);
            EXPECT_EQ(scene.target.bytes, expected) << level << " " << cpu;
        }
        // White over black at level 8 is 127, white over white stays 255.
        for (uint32_t cpu : {kPlain, kMmx}) {
            Picture32 source(2, 1, 0xFFFFFF), target(2, 1, 0);
            target.set(1, 0, 0xFFFFFF);
            blend32::blendLevel({target.at(0, 0), 8, source.at(0, 0), 8, nullptr, 0, nullptr, 0, nullptr, 0, 2, 1}, 8, cpu);
            EXPECT_EQ(target.get(0, 0), bgr(127, 127, 127));
            EXPECT_EQ(target.get(1, 0), 0xFFFFFFu);
        }
    }
}

uint32_t planeWeight(uint32_t b, int opacity)
{
    const uint32_t scaled = opacity >= 255 ? b : (b * uint32_t(opacity + 1)) >> 8;
    return scaled == 0 ? 0 : scaled + 1;
}

TEST(Blend32, AlphaAndMaskBlendsFollowTheirRules)
{
    for (int level : {1, 8, 15, 16}) {
        const int op = level == 16 ? 255 : 16 * level;
        Scene32 alphaOnly(uint32_t(level) + 100);
        auto expected = alphaOnly.expected(70, [op](uint32_t s, uint32_t d, uint32_t a, uint32_t) {
            const uint32_t w = planeWeight(a, op);
            return w == 0 ? d : refB256(s, d, w);
        });
        blend32::blendMaskLevel(alphaOnly.rows(70, true, false), level, kMmx);
        EXPECT_EQ(alphaOnly.target.bytes, expected) << "alpha at level " << level;

        Scene32 maskOnly(uint32_t(level) + 200);
        expected = maskOnly.expected(70, [op](uint32_t s, uint32_t d, uint32_t, uint32_t m) {
            const uint32_t w = planeWeight(m, op);
            return w == 0 ? d : refB256(s, d, w);
        });
        blend32::blendMaskLevel(maskOnly.rows(70, false, true), level, kMmx);
        EXPECT_EQ(maskOnly.target.bytes, expected) << "mask at level " << level;

        Scene32 both(uint32_t(level) + 300);
        expected = both.expected(70, [op](uint32_t s, uint32_t d, uint32_t a, uint32_t m) {
            const uint32_t w = m == 0 ? 0 : ((m + 1) * uint32_t(op + 1) * a) >> 16;
            return w == 0 ? d : refB256(s, d, w);
        });
        blend32::blendMaskLevel(both.rows(70, true, true), level, kMmx);
        EXPECT_EQ(both.target.bytes, expected) << "alpha and mask at level " << level;
    }
}

TEST(Blend32, AlphaEdgeValues)
{
    Picture32 source(3, 1, 0xFF00FFFF), target(3, 1, bgr(7, 7, 7));
    Picture8 alphaPlane(3, 1), mask(3, 1, 255);
    *alphaPlane.at(1, 0) = 255;
    *alphaPlane.at(2, 0) = 255;
    pixel::Rows rows{target.at(0, 0), 12, source.at(0, 0), 12, alphaPlane.at(0, 0), 4, nullptr, 0, nullptr, 0, 2, 1};
    blend32::blendAlpha256Level(rows, 255);
    EXPECT_EQ(target.get(0, 0), bgr(7, 7, 7));      // alpha 0 leaves the target
    EXPECT_EQ(target.get(1, 0), 0x0000FFFFu);       // alpha 255 copies the colour, fourth byte 0
    Picture32 black(1, 1, 0), white(1, 1, 0xFFFFFF);
    rows = {black.at(0, 0), 4, white.at(0, 0), 4, alphaPlane.at(2, 0), 4, mask.at(0, 0), 4, nullptr, 0, 1, 1};
    blend32::blendMaskLevel(rows, 16, kPlain);
    EXPECT_EQ(black.get(0, 0), bgr(254, 254, 254)); // mask and alpha never quite reach s
    black.set(0, 0, 0);
    rows.alpha = nullptr;
    blend32::blendMaskLevel(rows, 16, kPlain);
    EXPECT_EQ(black.get(0, 0), 0xFFFFFFu);          // a full mask alone does
    black.set(0, 0, 0);
    rows.alpha = alphaPlane.at(2, 0);
    rows.mask = nullptr;
    blend32::blendAlpha256Level(rows, 128);         // opacity 128 and alpha 255 weigh 129
    EXPECT_EQ(black.get(0, 0), bgr(128, 128, 128));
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
