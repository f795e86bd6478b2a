// Copies between surfaces: the shared clipping seen through blt, keys, both paths on random
// pictures, the zoom, tiling, and the copies into 32-bit surfaces and holders.

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"
#include "graphics/surface/UxLayerSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Passed to setCpuFeatures to run the same copy under different settings. The tests expect the
// same result from each, so the values may change how a copy is done, but not what it draws.
constexpr DWORD kPlain = 0, kMmx = 1, kSse2 = 7;

// Column i of every row holds index i + 1 (so no pixel is 0).
FCVSurface numbered(int width, int height)
{
    // The index wraps at BYTE range: column 254 holds 255 and column 255 would hold 0, so the rule
    // above needs a width of at most 255.
    FCVSurface surface(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *surface.pixelAddress(x, y) = BYTE(x + 1);
    return surface;
}

// The seed fixes the sequence, so a failing picture comes back on the next run. Indices stay
// within 0 to 23, which leaves larger values such as 99 free to mark pixels that no copy wrote.
void randomise(FCVSurface& surface, unsigned seed)
{
    std::mt19937 random(seed);
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            *surface.pixelAddress(x, y) = BYTE(random() % 24); // keys come up often
}

TEST(SurfaceBlit, ClippingThroughBlt)
{
    FCVSurface source = numbered(20, 2);
    FCVSurface target(20, 2, 0);
    // The arguments are target x and y, source x and y, width, height and key. Three columns hang
    // over the left edge, so the source start moves along by 3 and the width falls from 10 to 7:
    // columns 0 to 6 receive 4 to 10.
    source.blt(&target, -3, 0, 0, 0, 10, 2, FCVSurface::keyNone);
    EXPECT_EQ(target.getPixel(0, 0), 4);   // source column 3 at target column 0
    EXPECT_EQ(target.getPixel(6, 1), 10);
    EXPECT_EQ(target.getPixel(7, 0), 0);

    FCVSurface both(20, 2, 0);
    // Both origins are negative. The source has nothing before column 0, so the first 5 columns
    // go: the target start becomes -3 + 5 = 2 and the width 5, which fills columns 2 to 6 with 1
    // to 5.
    source.blt(&both, -3, 0, -5, 0, 10, 2, FCVSurface::keyNone);
    EXPECT_EQ(both.getPixel(1, 0), 0);
    EXPECT_EQ(both.getPixel(2, 0), 1);     // source column 0 at target column 2
    EXPECT_EQ(both.getPixel(6, 0), 5);
    EXPECT_EQ(both.getPixel(7, 0), 0);

    // Rows are padded to a multiple of 4 bytes, so 13 columns lie in a pitch of 16. Bytes 13 to 15
    // of a stored row belong to no pixel, and a copy with too wide a clip would show there first.
    FCVSurface narrow(13, 3, 0);
    source.blt(&narrow, 10, 0, 0, 0, 8, 2, FCVSurface::keyNone);
    EXPECT_EQ(narrow.getPixel(12, 0), 3);
    EXPECT_EQ(narrow.bits()[13], 0);       // the padding stays
    // The target starts exactly at the right edge, so no column is left.
    source.blt(&narrow, 13, 0, 0, 0, 8, 2, FCVSurface::keyNone);
    EXPECT_EQ(narrow.bits()[13], 0);
}

// The three copy twins (8 to 8, 8 to 32, 32 to 32) clip by the one rule.
TEST(SurfaceBlit, TheThreeTwinsClipAlike)
{
    struct Case {
        int dx, dy, sx, sy, width, height;
    };
    // The second case cuts on both sides: the source origin moves it to target (2, 1) with 5 x 3
    // left, and the target's 3 rows then leave 5 x 2. The fourth starts past the right edge and
    // the last has no width. The rectangles expected are not listed, because the test asks for
    // agreement between the twins.
    const Case cases[] = {{-3, 0, 0, 0, 10, 2}, {-3, 0, -5, -1, 10, 4}, {10, 1, 0, 0, 8, 8}, {13, 0, 0, 0, 8, 3},
        {0, 0, 18, 2, 9, 9}, {2, 2, 2, 2, 0, 1}};
    const FCVSurface source8(20, 4, 0), target8(13, 3, 0);
    const FCVSurface24 source32(20, 4), target32(13, 3);
    for (const Case& c : cases) {
        // clipBlt writes the clipped rectangle back through its pointers, so the three calls need
        // separate copies of the case.
        int a[6] = {c.dx, c.dy, c.sx, c.sy, c.width, c.height};
        int b[6] = {c.dx, c.dy, c.sx, c.sy, c.width, c.height};
        int d[6] = {c.dx, c.dy, c.sx, c.sy, c.width, c.height};
        const bool eight = source8.clipBlt(&target8, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
        const bool mixed = source8.clipBlt(&target32, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
        const bool full = source32.clipBlt(&target32, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
        EXPECT_EQ(eight, mixed);
        EXPECT_EQ(eight, full);
        // When the rectangle is refused, the numbers left in the arrays are not part of the rule
        // and are not compared.
        if (eight) {
            EXPECT_EQ(std::vector<int>(a, a + 6), std::vector<int>(b, b + 6));
            EXPECT_EQ(std::vector<int>(a, a + 6), std::vector<int>(d, d + 6));
        }
    }
}

TEST(SurfaceBlit, KeysAndBothPathsAgree)
{
    // One below, at and one above 16 and 64: a copy that works in blocks of these sizes meets a
    // nearly full remainder, none, and a single pixel.
    for (int width : {15, 16, 17, 63, 64, 65}) {
        FCVSurface source(70, 4, 0);
        randomise(source, unsigned(width));
        // -2 equals no byte, so nothing is skipped; -1 takes the key from the source's pixel (0,
        // 0), even though the copy starts at source column 3; 5 is a plain index that the random
        // pictures contain.
        for (int key : {-2, -1, 5}) {
            std::vector<BYTE> copies[3];
            int path = 0;
            for (DWORD cpu : {kPlain, kMmx, kSse2}) {
                source.setCpuFeatures(cpu);
                FCVSurface target(70, 4, 99);
                // Source (3, 0) goes to target (2, 1), hence x + 1 and y - 1 below. Four rows are
                // asked for, but the target has room for three.
                source.blt(&target, 2, 1, 3, 0, width, 4, key);
                const int skipped = key == -1 ? source.getPixel(0, 0) : key;
                for (int y = 1; y < 4; ++y) {
                    for (int x = 0; x < 70; ++x) {
                        const bool inside = x >= 2 && x < 2 + width;
                        const BYTE from = inside ? source.getPixel(x + 1, y - 1) : 99;
                        ASSERT_EQ(target.getPixel(x, y), (inside && from != skipped) ? from : 99)
                            << width << " key " << key << " cpu " << cpu << " at " << x << "," << y;
                    }
                }
                // Whole rows are kept, padding and the untouched row 0 included, so the comparison
                // after the loop also finds a path that writes outside the rectangle.
                copies[path++].assign(target.bits(), target.bits() + target.pitch() * 4);
            }
            EXPECT_EQ(copies[0], copies[1]);
            EXPECT_EQ(copies[0], copies[2]);
        }
    }
}

TEST(SurfaceBlit, IgnoringTheAlphaPlaneForOneCopyPutsTheFlagBack)
{
    FCVSurface source(4, 4, 1), target(4, 4, 0);
    source.bltNoAlpha(&target, 0, 0, 0, 0, 4, 4, FCVSurface::keyNone);
    EXPECT_EQ(source.drawingFlags(), 0u);
    // With the flag already set beforehand, clearing it after the copy would be wrong: the earlier
    // value has to come back, the unrelated second flag with it.
    source.setDrawingFlags(FCVSurface::drawIgnoreAlpha | FCVSurface::drawAdditiveBottomUp);
    source.bltNoAlpha(&target, 0, 0, 0, 0, 4, 4, FCVSurface::keyNone);
    EXPECT_EQ(source.drawingFlags(), DWORD(FCVSurface::drawIgnoreAlpha | FCVSurface::drawAdditiveBottomUp));
}

TEST(SurfaceBlit, ZoomStaysInsideBothSurfaces)
{
    FCVSurface source = numbered(5, 1);
    FCVSurface target(9, 2, 0);
    source.zoomBlt(&target, 0, 0, 0, 0, 5, 1, 0, 1);   // factors 0 and 1: a plain copy
    EXPECT_EQ(target.getPixel(4, 0), 5);
    FCVSurface doubled(9, 2, 0);
    // At factor 2, target column x shows source column x / 2, so column 7 holds index 4 and column
    // 8 index 5.
    source.zoomBlt(&doubled, 0, 0, 0, 0, 5, 1, 2, 2);
    EXPECT_EQ(doubled.getPixel(0, 1), 1);
    EXPECT_EQ(doubled.getPixel(7, 1), 4);
    EXPECT_EQ(doubled.getPixel(8, 0), 5);                // rows are written up to their pitch of 12
    // Rectangles outside either surface draw nothing outside them: a negative origin is
    // refused, and a source rectangle past the source's edge is cut to whole source pixels.
    FCVSurface small(4, 2, 0);
    source.zoomBlt(&small, -1, 0, 0, 0, 5, 1, 2, 2);
    EXPECT_EQ(small.getPixel(0, 0), 0);
    // From source column 3 two columns remain, 6 target columns at factor 3. The pitch of 4 has
    // room for one whole triple, so columns 0 to 2 take index 4 and column 3 stays 0. The single
    // source row fills both target rows.
    source.zoomBlt(&small, 0, 0, 3, 0, 5, 5, 3, 2);
    EXPECT_EQ(small.getPixel(0, 0), 4);
    EXPECT_EQ(small.getPixel(2, 1), 4);
    EXPECT_EQ(small.getPixel(3, 1), 0);
}

TEST(SurfaceBlit, TilingCoversTheArea)
{
    // Index 77 at (0, 0) marks where a tile begins. The 25 x 15 area splits into widths 10, 10, 5
    // and heights 10, 5, so marks are due at (20, 0) and (10, 10), while (24, 14) is tile pixel
    // (4, 4), index 5.
    FCVSurface tile = numbered(10, 10);
    *tile.pixelAddress(0, 0) = 77;
    tile.setPaletteEntry(77, 1, 2, 3);
    FCVSurface target(30, 20, 0);
    // Right and bottom are exclusive: column 25 and row 15 stay 0.
    const FCRect area(0, 0, 25, 15);
    tile.tile(&target, &area, 1);
    EXPECT_EQ(target.getPixel(20, 0), 77);   // the 5-wide piece
    EXPECT_EQ(target.getPixel(24, 14), 5);   // the corner piece
    EXPECT_EQ(target.getPixel(10, 10), 77);  // a 10 x 5 piece
    EXPECT_EQ(target.getPixel(25, 0), 0);
    EXPECT_EQ(target.getPixel(0, 15), 0);
    EXPECT_EQ(target.colorTable()[77].rgbRed, 1);

    // A 32-bit holder takes no palette.
    UxLayerSurface holder;
    holder.create(UxLayerSurface::kind32, 12, 12, nullptr);
    // Without an area the whole holder is tiled. Pixel (10, 10) begins the fourth tile, and index
    // 77 arrives as its colour from the tile's palette.
    tile.tile(&holder, nullptr, 1);
    EXPECT_EQ(holder.getPixel(10, 10), RGB(1, 2, 3));
}

TEST(SurfaceBlit, IntoThirtyTwoBitsAndHolders)
{
    FCVSurface source = numbered(6, 2);
    for (int i = 1; i <= 6; ++i)
        source.setPaletteEntry(i, 10 * i, 0, 0);
    for (DWORD cpu : {kPlain, kSse2}) {
        source.setCpuFeatures(cpu);
        FCVSurface24 target(8, 2);
        // Column 1 would receive index 1, the key, and keeps the new surface's 0; column 2
        // receives index 2, red 20. Byte 2 of a pixel is red.
        source.blt(&target, 1, 0, 0, 0, 6, 2, FCVSurface::keyTopLeft);   // the top-left index 1 is the key
        EXPECT_EQ(target.pixelAddress(1, 0)[2], 0);
        EXPECT_EQ(target.pixelAddress(2, 1)[2], 20);
        // Without a key the same index 1 is drawn, as its colour red 10.
        source.blt(&target, 0, 0, 0, 0, 1, 1, FCVSurface::keyNone);
        EXPECT_EQ(target.pixelAddress(0, 0)[2], 10);
    }
    UxLayerSurface eight, thirtyTwo, none;
    eight.create(UxLayerSurface::kind8, 6, 2, nullptr);
    thirtyTwo.create(UxLayerSurface::kind32, 6, 2, nullptr);
    source.blt(&eight, 0, 0, 0, 0, 6, 2, FCVSurface::keyNone);
    source.blt(&thirtyTwo, 0, 0, 0, 0, 6, 2, FCVSurface::keyNone);
    // A holder on which create was not called has no picture; the copy must return without drawing
    // and leave its width at 0.
    source.blt(&none, 0, 0, 0, 0, 6, 2, FCVSurface::keyNone);
    EXPECT_EQ(eight.getPixel(5, 1), 6u);
    EXPECT_EQ(thirtyTwo.getPixel(5, 1), RGB(60, 0, 0));
    EXPECT_EQ(none.width(), 0);
}

} // namespace
