// The 32-bit surface and the layer-surface holder: pictures, fills, copies through the alpha
// plane, assignment, the nearest-neighbour stretch and DIBs.

#include "support/SurfaceTestHelpers.h"

#include "graphics/gdi/FCDib.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"
#include "graphics/surface/UxLayerSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

#include <gtest/gtest.h>

namespace {

using namespace surfacetest;

TEST(Surface24, PicturesAndFills)
{
    // The bool decides whether a default picture is made: false leaves the surface without one,
    // true gives a cleared picture 16 pixels wide.
    FCVSurface24 none(false);
    EXPECT_FALSE(none.hasPicture());
    FCVSurface24 small(true);
    EXPECT_EQ(small.width(), 16);
    EXPECT_EQ(pixelOf(small, 15, 15), 0u);

    // fill takes a COLORREF, with red in the low byte, while pixelOf reads the stored blue, green,
    // red, fourth bytes as one DWORD. The same red is therefore 0x0000FF going in and 0x00FF0000
    // coming out.
    FCVSurface24 red(3, 2);
    red.fill(0x0000FF, nullptr);
    EXPECT_EQ(pixelOf(red, 2, 1), 0x00FF0000u); // bytes 0, 0, 255, 0
    // On the 3 by 2 picture this is cut to columns 0 and 1 of row 1. The right edge is exclusive,
    // so column 2 stays red.
    const FCRect part(-1, 1, 2, 5);
    red.fill(RGB(0, 255, 0), &part);
    EXPECT_EQ(pixelOf(red, 1, 1), 0x0000FF00u);
    EXPECT_EQ(pixelOf(red, 2, 1), 0x00FF0000u);

    // A failed create does not keep the earlier 4 by 4 picture: the surface ends up empty with
    // width 0.
    FCVSurface24 failed(4, 4);
    failed.create(-3, 4);
    EXPECT_FALSE(failed.hasPicture());
    EXPECT_EQ(failed.width(), 0);
}

TEST(Surface24, HolderColoursAreRedGreenBlue)
{
    UxLayerSurface holder;
    EXPECT_EQ(holder.width(), 0);
    EXPECT_FALSE(holder.hasAlpha());
    holder.create(UxLayerSurface::kind32, 4, 3, nullptr);
    // Unlike FCVSurface24::fill, the holder's fill takes the colour in pixel order, so 0x0000FF is
    // blue here. getPixel answers in COLORREF order: the stored 0x030201 comes back as red 3,
    // green 2, blue 1.
    holder.fill(0x0000FF, nullptr, nullptr);
    EXPECT_EQ(pixelOf(*holder.surface24(), 0, 0), 0x000000FFu); // blue 255
    setPixel(*holder.surface24(), 1, 1, 0x030201);
    EXPECT_EQ(holder.getPixel(1, 1), RGB(3, 2, 1));
    EXPECT_TRUE(holder.isOpaque());

    // A masked fill stays inside the surface and inside the mask.
    FCVSurface mask(2, 2, 255);
    *mask.pixelAddress(0, 1) = 0;
    // Cut to the 4 by 3 surface, the area is column 3, rows 1 and 2. The mask is laid from the
    // area's corner, so its pixel (0, 0) governs (3, 1) and its 0 at (0, 1) protects (3, 2).
    const FCRect area(3, 1, 9, 9);
    holder.fill(0x112233, &area, &mask);
    EXPECT_EQ(pixelOf(*holder.surface24(), 3, 1), 0x112233u);
    EXPECT_EQ(pixelOf(*holder.surface24(), 3, 2), 0x0000FFu);  // mask 0
    EXPECT_EQ(pixelOf(*holder.surface24(), 2, 1), 0x0000FFu);

    UxLayerSurface eight;
    eight.create(UxLayerSurface::kind8, 5, 5, nullptr);
    // The mask may be larger than the surface, and on the 8-bit kind its value 1 already writes
    // the whole index 9, since indices cannot be mixed.
    FCVSurface wide(50, 50, 1);
    eight.fill(9, nullptr, &wide);
    EXPECT_EQ(eight.getPixel(4, 4), 9u);
    // Only the 8-bit kind has a colour table to set; the 32-bit holder answers false.
    EXPECT_TRUE(eight.setPaletteEntries(wide.colorTable(), 0, 256));
    EXPECT_FALSE(holder.setPaletteEntries(wide.colorTable(), 0, 256));
}

TEST(Surface24, CopiesGoThroughTheActivePlane)
{
    FCVSurface24 source(2, 1), target(2, 1);
    source.fill(RGB(255, 255, 255), nullptr);
    // Column 0 becomes fully transparent and column 1 fully opaque, so one copy shows both ends of
    // the scale.
    FCVSurface* plane = source.createAlpha(0);
    *plane->pixelAddress(1, 0) = 255;
    source.blt(&target, 0, 0, 0, 0, 2, 1);
    EXPECT_EQ(pixelOf(target, 0, 0), 0u);          // alpha 0 leaves the target
    EXPECT_EQ(pixelOf(target, 1, 0), 0xFFFFFFu);
    // A plane of the same size stays as it is.
    EXPECT_EQ(source.createAlpha(7), plane);
    EXPECT_EQ(plane->getPixel(1, 0), 255);
    // Switched off, the plane is passed over.
    source.setFlags(FCVSurface24::flagAlphaOff);
    source.blt(&target, 0, 0, 0, 0, 2, 1);
    EXPECT_EQ(pixelOf(target, 0, 0), 0xFFFFFFu);
    source.setFlags(0);

    // Worked through: 255 * 129 / 256 is 128, or 0x80. A weight of 128 would give only 127, so the
    // expected value also pins down the rounding of the weight.
    FCVSurface24 levelled(2, 1);
    source.bltLevel(&levelled, 0, 0, 0, 0, 2, 1, 8); // opacity 128, alpha 255: weight 129
    EXPECT_EQ(pixelOf(levelled, 1, 0), 0x808080u);
}

TEST(Surface24, MaskedDrawingStaysInsideTheMask)
{
    FCVSurface24 source(3, 3), target(3, 3);
    source.fill(RGB(255, 255, 255), nullptr);
    FCVSurface mask(2, 1, 255);
    // The picture is drawn from target column 1, but the mask stays at the target's origin and
    // does not move with it. Only (1, 0) lies both in the drawn rectangle and under the 2 by 1
    // mask.
    source.bltMaskLevel(&target, &mask, 1, 0, 0, 0, 3, 3, 16, FCVSurface::keyNone);
    EXPECT_EQ(pixelOf(target, 0, 0), 0u);
    EXPECT_EQ(pixelOf(target, 1, 0), 0xFFFFFFu);   // mask 255 at level 16 gives s exactly
    EXPECT_EQ(pixelOf(target, 2, 0), 0u);          // past the mask, which lies over target columns 0 and 1
    EXPECT_EQ(pixelOf(target, 1, 1), 0u);          // below the mask
}

TEST(Surface24, AssignmentCopiesThePixels)
{
    FCVSurface24 source(3, 2);
    // The fourth byte is set to 1 on purpose: a copy has to carry all four bytes of a pixel, not
    // just the three colour bytes.
    setPixel(source, 0, 0, 0x01020304);
    setPixel(source, 2, 1, 0x00A0B0C0);
    source.createAlpha(0); // all transparent: blending would lose every pixel
    FCVSurface24 copy(source);
    EXPECT_EQ(pixelOf(copy, 0, 0), 0x01020304u);
    EXPECT_EQ(pixelOf(copy, 2, 1), 0x00A0B0C0u);
    ASSERT_NE(copy.alphaSurface(), nullptr);
    // Assigning a surface to itself must leave it intact. An assignment that let go of its own
    // picture before reading the source would lose the pixels here.
    copy = copy;
    EXPECT_EQ(pixelOf(copy, 2, 1), 0x00A0B0C0u);
}

TEST(Surface24, FromAnEightBitSurface)
{
    // Index 2 is red 50, green 60, blue 70, which reads as 0x323C46. The plane holds level 8 of
    // 16, which becomes 8 * 16 = 128 as a byte. The drawing flags set on the source must neither
    // affect the converted colour nor be lost by the conversion.
    FCVSurface eight(4, 1, 2);
    eight.setPaletteEntry(2, 50, 60, 70);
    eight.createAlpha(FCVSurface::keyNone, false, 8);
    eight.setDrawingFlags(FCVSurface::drawAdditiveBottomUp);
    FCVSurface24 converted(eight);
    EXPECT_EQ(pixelOf(converted, 3, 0), 0x00323C46u | 0); // the colour, not blended through 8/16
    ASSERT_NE(converted.alphaSurface(), nullptr);
    EXPECT_EQ(converted.alphaSurface()->getPixel(0, 0), 128); // 17 levels became bytes
    EXPECT_EQ(eight.drawingFlags(), DWORD(FCVSurface::drawAdditiveBottomUp));
}

TEST(Surface24, NearestNeighbourStretch)
{
    FCVSurface24 source(10, 1), target(4, 1);
    for (int x = 0; x < 10; ++x)
        setPixel(source, x, 0, DWORD(x));
    // Each target column x reads source column x * 10 / 4, rounded down: 0, 2, 5 and 7.
    source.stretchBlt(&target, 0, 0, 4, 1, 0, 0, 10, 1, stretchColor);
    EXPECT_EQ(pixelOf(target, 0, 0), 0u);
    EXPECT_EQ(pixelOf(target, 1, 0), 2u);
    EXPECT_EQ(pixelOf(target, 2, 0), 5u);
    EXPECT_EQ(pixelOf(target, 3, 0), 7u);
    // Outside the target it is cut; a source rectangle outside the source draws nothing.
    source.stretchBlt(&target, 2, 0, 4, 1, 0, 0, 10, 1, stretchColor);
    // Only two of the four columns fit, yet the scale still comes from the full width: the second
    // one reads 1 * 10 / 4 = 2. Scaling after the cut would have read 5.
    EXPECT_EQ(pixelOf(target, 3, 0), 2u);
    // Columns 5 to 14 run past the ten in the source, so the whole call is refused, not shortened.
    // Drawing would have put at least 5 into column 0.
    source.stretchBlt(&target, 0, 0, 4, 1, 5, 0, 10, 1, stretchColor);
    EXPECT_EQ(pixelOf(target, 0, 0), 0u);
}

// Both depths tile into a device context with whole copies from the rectangle's corner.
TEST(Surface24, BothDepthsTileIntoADeviceContext)
{
    FCVSurface24 tile(2, 2);
    setPixel(tile, 0, 0, 0x010101);
    setPixel(tile, 1, 0, 0x020202);
    setPixel(tile, 0, 1, 0x030303);
    setPixel(tile, 1, 1, 0x040404);
    FCVSurface24 target(5, 3);
    // The pattern starts at the rectangle's corner, not at the target's: column x shows tile
    // column (x - 1) % 2 and row y shows tile row y % 2. Column 4 of row 0 is thus tile pixel (1,
    // 0), and column 0 stays untouched.
    const FCRect area(1, 0, 5, 3);
    tile.tile(target.getDC(), &area);
    target.releaseDC();
    EXPECT_EQ(pixelOf(target, 0, 0), 0u);
    EXPECT_EQ(pixelOf(target, 1, 0), 0x010101u);
    EXPECT_EQ(pixelOf(target, 4, 0), 0x020202u);
    EXPECT_EQ(pixelOf(target, 3, 1), 0x030303u);
    EXPECT_EQ(pixelOf(target, 2, 2), 0x020202u);

    FCVSurface indexed(2, 1, 0);
    // RGBQUAD lists blue first, so {10, 20, 30} is red 30, green 20, blue 10 and reads as
    // 0x1E140A. Column 2 starts the second copy and shows index 0 again.
    const RGBQUAD colours[2] = {{10, 20, 30, 0}, {40, 50, 60, 0}};
    indexed.setPaletteEntries(colours, 0, 2);
    *indexed.pixelAddress(1, 0) = 1;
    FCVSurface24 shown(3, 1);
    const FCRect row(0, 0, 3, 1);
    indexed.tile(shown.getDC(), &row);
    shown.releaseDC();
    EXPECT_EQ(pixelOf(shown, 0, 0), 0x1E140Au);
    EXPECT_EQ(pixelOf(shown, 1, 0), 0x3C3228u);
    EXPECT_EQ(pixelOf(shown, 2, 0), 0x1E140Au);
}

TEST(Surface24, TakingDibs)
{
    FCVSurface24 surface(2, 2);
    FCDib empty;
    // An empty DIB does not leave the old picture in place: the surface switches to a red stand-by
    // picture, 32 pixels wide.
    surface.loadDib(&empty, 0);
    EXPECT_EQ(surface.width(), 32);
    EXPECT_EQ(pixelOf(surface, 31, 31), 0x00FF0000u); // red

    std::vector<uint8_t> bytes = packedDib(2, 1, 32, 0);
    // The fourth byte of a 32-bit DIB is kept. The bytes 1, 2, 3, 4 read as 0x04030201, and two
    // pixels of four bytes make the image size of 8.
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(rowsOf(bytes, 0), pixels, sizeof pixels);
    FCDib withFourth;
    withFourth.create(asInfo(bytes), bytes.size());
    surface.loadDib(&withFourth, 0);
    EXPECT_EQ(pixelOf(surface, 0, 0), 0x04030201u);
    EXPECT_EQ(surface.header()->biSizeImage, 8u);

    // An 8-bit picture whose table is short draws the missing entries black.
    std::vector<uint8_t> indexed = packedDib(2, 1, 8, 2);
    tableOf(indexed)[1] = RGBQUAD{9, 8, 7, 0};
    rowsOf(indexed, 2)[0] = 1;
    // Index 200 lies far beyond the two-entry table, so the conversion has to check the index
    // before it looks up a colour.
    rowsOf(indexed, 2)[1] = 200;
    FCDib shortTable;
    shortTable.create(asInfo(indexed), indexed.size());
    surface.loadDib(&shortTable, 0);
    EXPECT_EQ(pixelOf(surface, 0, 0), 0x00070809u);
    EXPECT_EQ(pixelOf(surface, 1, 0), 0u);

    std::vector<uint8_t> sixteen = packedDib(2, 1, 16, 0);
    FCDib other;
    other.create(asInfo(sixteen), sixteen.size());
    surface.loadDib(&other, 0);
    EXPECT_EQ(surface.width(), 2);
}

TEST(Surface24, HolderAssignmentKeepsItsOwnOwner)
{
    // This pointer is a marker to be stored and compared; it points to no object, so nothing may
    // dereference it.
    auto* layer = reinterpret_cast<FCLayerSurface*>(0x1234);
    UxLayerSurface a, b;
    a.create(UxLayerSurface::kind8, 3, 3, layer);
    b.create(UxLayerSurface::kind32, 2, 2, nullptr);
    // The kinds differ before this call, so b is rebuilt as 8-bit but keeps its own null owner.
    // Afterwards the kinds match, which is why the identical second call gives another result.
    b.assign(a);
    EXPECT_EQ(b.kind(), UxLayerSurface::kind8);
    EXPECT_EQ(b.owner(), nullptr);
    b.assign(a);
    EXPECT_EQ(b.owner(), layer); // same kind: the other's owner too
    UxLayerSurface empty;
    b.assign(empty);
    EXPECT_EQ(b.kind(), UxLayerSurface::kindNone);
}

} // namespace
