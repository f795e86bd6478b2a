// The entry operations from 8-bit into 32-bit surfaces: level clamping, keys, pixel modes,
// alpha planes travelling with copies and stretches, and masks and protect planes that do
// not cover the whole rectangle.

#include "support/SurfaceTestHelpers.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using surfacetest::pixelOf;

// A source whose index i has the colour (blue i, green 0, red 255 - i).
FCVSurface source(int width, int height, BYTE index)
{
    FCVSurface surface(width, height, index);
    for (int i = 0; i < 256; ++i)
        surface.setPaletteEntry(i, 255 - i, 0, i);
    return surface;
}

DWORD colourOf(int index) { return DWORD(index) | (DWORD(255 - index) << 16); }

TEST(SurfaceBlend, LevelsAreClamped)
{
    FCVSurface eight = source(2, 2, 40);
    FCVSurface24 full(2, 2), over(2, 2), under(2, 2);
    eight.blt(&full, 0, 0, 0, 0, 2, 2, FCVSurface::keyNone);
    eight.bltLevel(&over, 0, 0, 0, 0, 2, 2, 20);
    eight.bltLevel(&under, 0, 0, 0, 0, 2, 2, -3);
    EXPECT_EQ(pixelOf(over, 1, 1), pixelOf(full, 1, 1));
    EXPECT_EQ(pixelOf(under, 1, 1), 0u);
    // Key -2 on the keyed entry is the plain level blend.
    FCVSurface24 keyed(2, 2);
    eight.bltLevelKeyed(&keyed, 0, 0, 0, 0, 2, 2, 30, FCVSurface::keyNone);
    EXPECT_EQ(pixelOf(keyed, 0, 0), colourOf(40));
}

TEST(SurfaceBlend, GlyphCodesDecodeOnlyThroughTheLevelBlend)
{
    FCVSurface glyphs = source(1, 1, 0x03); // weight index 4
    glyphs.setPixelMode(FCVSurface::modeGlyph);
    glyphs.setCpuFeatures(0);
    FCVSurface24 copied(1, 1), blended(1, 1);
    glyphs.blt(&copied, 0, 0, 0, 0, 1, 1, FCVSurface::keyNone);
    glyphs.bltLevel(&blended, 0, 0, 0, 0, 1, 1, 16);
    EXPECT_EQ(pixelOf(copied, 0, 0), colourOf(3));
    EXPECT_EQ(pixelOf(blended, 0, 0), DWORD((3 * 4) >> 4) | (DWORD((252 * 4) >> 4) << 16));
}

TEST(SurfaceBlend, IndexAlphaModeWithAndWithoutKey)
{
    FCVSurface surface = source(2, 1, 255);
    *surface.pixelAddress(0, 0) = 0;
    surface.setPixelMode(FCVSurface::modeIndexAlpha);
    FCVSurface24 target(2, 1);
    std::memset(target.bits(), 0x80, 8);
    surface.blt(&target, 0, 0, 0, 0, 2, 1, FCVSurface::keyNone);
    EXPECT_EQ(pixelOf(target, 0, 0), 0x80808080u);          // index 0 leaves the target
    EXPECT_EQ(target.pixelAddress(1, 0)[0], 0x80 + (255 - 0x80) * 255 / 256);
    EXPECT_EQ(target.pixelAddress(1, 0)[2], 0x80 + (0 - 0x80) * 255 / 256);
    // With a key the surface is drawn as a plain indexed picture.
    surface.blt(&target, 0, 0, 0, 0, 2, 1, 7);
    EXPECT_EQ(pixelOf(target, 0, 0), colourOf(0));
}

TEST(SurfaceBlend, TopLeftKey)
{
    FCVSurface surface = source(3, 1, 9);
    *surface.pixelAddress(2, 0) = 4;
    FCVSurface24 target(3, 1);
    surface.bltLevelKeyed(&target, 0, 0, 0, 0, 3, 1, 16, FCVSurface::keyTopLeft);
    EXPECT_EQ(pixelOf(target, 0, 0), 0u);
    EXPECT_EQ(pixelOf(target, 2, 0), colourOf(4));
}

TEST(SurfaceBlend, AlphaPlaneCopies)
{
    FCVSurface surface = source(3, 1, 1);
    surface.createAlpha(FCVSurface::keyNone, false, 8);
    FCVSurface24 target(3, 1);
    target.createAlpha(0);
    target.setFlags(FCVSurface24::flagAlphaOff);
    surface.bltAlpha(&target, 0, 0, 0, 0, 3, 1);
    EXPECT_EQ(target.alphaSurface()->getPixel(0, 0), 0); // switched off: nothing
    target.setFlags(0);
    surface.bltAlpha(&target, 1, 0, 0, 0, 3, 1);
    EXPECT_EQ(target.alphaSurface()->getPixel(0, 0), 0);
    EXPECT_EQ(target.alphaSurface()->getPixel(1, 0), 128);

    // Stretching: a 17-level plane travels only with 0x80, and the whole target plane is
    // then turned into bytes.
    FCVSurface24 stretched(3, 1);
    *stretched.createAlpha(0)->pixelAddress(2, 0) = 16;
    surface.stretchBlt(&stretched, 0, 0, 2, 1, 0, 0, 2, 1, stretchAlpha);
    EXPECT_EQ(stretched.alphaSurface()->getPixel(0, 0), 0);
    surface.stretchBlt(&stretched, 0, 0, 2, 1, 0, 0, 2, 1, stretchAlpha | stretchAlphaLevels);
    EXPECT_EQ(stretched.alphaSurface()->getPixel(0, 0), 128);
    EXPECT_EQ(stretched.alphaSurface()->getPixel(2, 0), 255);
}

TEST(SurfaceBlend, EightBitStretchBringsThePlaneToTheSourceScale)
{
    FCVSurface bytes = source(2, 1, 1);
    bytes.createAlpha(FCVSurface::keyNone, true, 200);
    FCVSurface levels = source(3, 1, 1);
    levels.createAlpha(FCVSurface::keyNone, false, 16);
    *levels.alphaSurface()->pixelAddress(2, 0) = 8;
    bytes.stretchBlt(&levels, 0, 0, 2, 1, 0, 0, 2, 1, stretchColorAndAlpha);
    EXPECT_TRUE(levels.hasAlpha256());
    EXPECT_EQ(levels.alphaSurface()->getPixel(0, 0), 200);
    EXPECT_EQ(levels.alphaSurface()->getPixel(2, 0), 128);

    // The other way the bytes become levels, and bytes that came in above 16 are cut to 16.
    FCVSurface back = source(2, 1, 1);
    back.createAlpha(FCVSurface::keyNone, false, 0);
    *back.alphaSurface()->pixelAddress(0, 0) = 40;  // a 17-level plane from outside
    FCVSurface into = source(2, 1, 1);
    into.createAlpha(FCVSurface::keyNone, true, 255);
    back.stretchBlt(&into, 0, 0, 2, 1, 0, 0, 2, 1, stretchAlpha);
    EXPECT_FALSE(into.hasAlpha256());
    EXPECT_EQ(into.alphaSurface()->getPixel(0, 0), 16);
}

TEST(SurfaceBlend, MasksAndProtectPlanesCutTheDrawing)
{
    FCVSurface surface = source(4, 4, 5);
    *surface.pixelAddress(1, 1) = 6;
    FCVSurface mask(2, 2, 255);
    FCVSurface24 target(4, 4);
    surface.bltMaskLevel(&target, &mask, 0, 0, 0, 0, 4, 4, 16, 5);
    EXPECT_EQ(pixelOf(target, 0, 0), 0u);             // the key
    EXPECT_EQ(pixelOf(target, 1, 1), colourOf(6));
    EXPECT_EQ(pixelOf(target, 2, 2), 0u);             // outside the mask: not drawn
    FCVSurface zeros(4, 4, 0);
    surface.bltMaskLevel(&target, &zeros, 0, 0, 0, 0, 4, 4, 16, FCVSurface::keyNone);
    EXPECT_EQ(pixelOf(target, 3, 3), 0u);

    // Protect plane only: a source without alpha plane blends at the level; the plane is
    // laid over the source and cuts the drawing too.
    FCVSurface protect(3, 3, 1);
    FCVSurface24 blended(4, 4);
    surface.bltMaskProtectLevel(&blended, &protect, nullptr, 1, 1, 0, 0, 4, 4, 8, 0);
    const DWORD half = DWORD(5 * 8 >> 4) | (DWORD(250 * 8 >> 4) << 16);
    EXPECT_EQ(pixelOf(blended, 1, 1), half);
    EXPECT_EQ(pixelOf(blended, 3, 3), half);
    EXPECT_EQ(pixelOf(blended, 0, 0), 0u);
    FCVSurface24 masked(4, 4);
    surface.bltMaskProtectLevel(&masked, &protect, &mask, 0, 0, 0, 0, 4, 4, 16, 0);
    EXPECT_EQ(pixelOf(masked, 0, 0), colourOf(5));
    EXPECT_EQ(pixelOf(masked, 2, 0), 0u);
}

} // namespace
