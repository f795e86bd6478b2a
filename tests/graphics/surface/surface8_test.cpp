// The 8-bit surface: creation and fill, the colour table and its fades, taking DIBs, the
// alpha plane made from a key, and assignment.

#include "support/SurfaceTestHelpers.h"

#include "graphics/gdi/FCDib.h"
#include "graphics/surface/FCVSurface.h"

#include <gtest/gtest.h>

namespace {

using namespace surfacetest;

// The colour table the DIB section shows, as GDI reads it back.
std::vector<RGBQUAD> shownTable(FCVSurface& surface)
{
    std::vector<RGBQUAD> table(256);
    // GetDIBColorTable reads the table of the DIB section selected into the context, which can
    // differ from the stored one that colorTable() returns. Each getDC needs its releaseDC.
    FCDeviceContext* dc = surface.getDC();
    GetDIBColorTable(dc->hdc(), 0, 256, table.data());
    surface.releaseDC();
    return table;
}

// The arguments follow RGBQUAD, blue first, whereas setPaletteEntry takes red first.
std::vector<RGBQUAD> uniformTable(BYTE blue, BYTE green, BYTE red)
{
    return std::vector<RGBQUAD>(256, RGBQUAD{blue, green, red, 0});
}

TEST(Surface8, CreationAndFill)
{
    FCVSurface unfilled(5, 2, 256), minusOne(5, 2, FCVSurface::noFill);
    EXPECT_EQ(unfilled.getPixel(4, 1), 0);
    EXPECT_EQ(minusOne.getPixel(0, 0), 0);

    // Rows are padded to a multiple of 4 bytes, so 13 pixels take 16.
    FCVSurface surface(13, 3, 0x1FF);
    ASSERT_EQ(surface.pitch(), 16);
    EXPECT_EQ(surface.getPixel(12, 2), 0); // 256 or more is no fill
    surface.fill(0x107, nullptr);           // only the low 8 bits of the index count
    // This walks the raw rows, padding included: bytes 13 to 15 must stay 0, so a fill may not
    // simply write the full pitch.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(surface.bits()[row * 16 + i], i < 13 ? 7 : 0);
    // A rectangle covering the entire picture must spare the padding just as the null one does.
    // The second is cut to columns 11 and 12 of row 1. With three rows, the middle one is row 1 in
    // memory as well, whichever way the rows run, so byte 16 + 13 is the padding right behind the
    // cut fill.
    const FCRect whole(0, 0, 13, 3), part(11, 1, 20, 2);
    surface.fill(9, &whole);
    EXPECT_EQ(surface.bits()[15], 0);
    surface.fill(4, &part);
    EXPECT_EQ(surface.getPixel(12, 1), 4);
    EXPECT_EQ(surface.getPixel(12, 2), 9);
    EXPECT_EQ(surface.bits()[16 + 13], 0);
}

TEST(Surface8, FailedPictureLeavesAnEmptySurface)
{
    FCVSurface surface(8, 8, 1);
    // A width of 0 makes the creation fail, and the former 8 by 8 picture goes with it; both
    // dimensions read 0 so that later copies have nothing to work on.
    surface.create(0, 5, 1);
    EXPECT_FALSE(surface.hasPicture());
    EXPECT_EQ(surface.width(), 0);
    EXPECT_EQ(surface.height(), 0);
    // Copies from and into it do nothing.
    FCVSurface other(4, 4, 3);
    surface.blt(&other, 0, 0, 0, 0, 4, 4, FCVSurface::keyNone);
    other.blt(&surface, 0, 0, 0, 0, 4, 4, FCVSurface::keyNone);
    EXPECT_EQ(other.getPixel(0, 0), 3);
}

TEST(Surface8, PaletteRangesStayInsideTheTable)
{
    std::vector<RGBQUAD> red = uniformTable(0, 0, 255);
    // Blue carries the entry's own number, so a copied entry tells which source index it came
    // from.
    for (int i = 0; i < 256; ++i)
        red[i].rgbBlue = BYTE(i);
    FCVSurface surface(4, 4, 0);
    const auto grey = std::vector<RGBQUAD>(surface.colorTable(), surface.colorTable() + 256);
    // Counts the entries that no longer match the table of a fresh surface, which exposes writes
    // outside the intended range as well as missing ones.
    auto changed = [&](FCVSurface& s) {
        int n = 0;
        for (int i = 0; i < 256; ++i)
            n += std::memcmp(&s.colorTable()[i], &grey[i], sizeof(RGBQUAD)) != 0;
        return n;
    };
    // The arguments are target start, source start and count. From 250 only six of the ten entries
    // fit, and entry 255 receives source entry 5.
    surface.copyPaletteEntries(red.data(), 250, 0, 10);
    EXPECT_EQ(changed(surface), 6);
    EXPECT_EQ(surface.colorTable()[255].rgbBlue, 5);
    FCVSurface once(4, 4, 0);
    // A count of 0 still copies one entry, here source 7 to target 3.
    once.copyPaletteEntries(red.data(), 3, 7, 0);
    EXPECT_EQ(changed(once), 1);
    EXPECT_EQ(once.colorTable()[3].rgbBlue, 7);
    FCVSurface outside(4, 4, 0);
    // A start outside the table, in the target or the source, refuses the copy altogether; it is
    // not moved to the nearest valid entry.
    outside.copyPaletteEntries(red.data(), 256, 0, 4);
    outside.copyPaletteEntries(red.data(), 0, -1, 4);
    EXPECT_EQ(changed(outside), 0);

    FCVSurface clamped(4, 4, 0);
    // Here the start is clamped instead: 300 becomes 255, leaving room for one entry, which is
    // taken from the same index of the source.
    clamped.setPaletteEntries(red.data(), 300, 10);
    EXPECT_EQ(changed(clamped), 1);
    EXPECT_EQ(clamped.colorTable()[255].rgbBlue, 255);
    // The start moves to 0 but the count stays 30, so entries 0 to 29 change, not just 0 to 9.
    // Together with entry 255 from before that makes 31.
    clamped.setPaletteEntries(red.data(), -20, 30);
    EXPECT_EQ(changed(clamped), 31);
    EXPECT_EQ(shownTable(clamped)[29].rgbRed, 255);

    FCVSurface filled(4, 4, 0);
    // fillPaletteEntries cuts the range rather than shifting it: -5 with 10 entries leaves 0 to 4,
    // and 250 with 100 leaves 250 to 255. Single entries outside the table are ignored.
    filled.fillPaletteEntries(RGB(255, 0, 0), -5, 10);
    filled.fillPaletteEntries(RGB(255, 0, 0), 250, 100);
    filled.setPaletteEntry(-1, 255, 0, 0);
    filled.setPaletteEntry(256, 255, 0, 0);
    EXPECT_EQ(changed(filled), 5 + 6);
}

TEST(Surface8, PaletteFades)
{
    const std::vector<RGBQUAD> from = uniformTable(10, 0, 200), to = uniformTable(0, 10, 100);
    FCVSurface surface(4, 4, 0);
    const RGBQUAD before = surface.colorTable()[9];
    // With zero steps there is nothing to divide by, so the table must stay as it was.
    surface.fadePalette(from.data(), to.data(), 1, 0);
    EXPECT_EQ(surface.colorTable()[9].rgbRed, before.rgbRed);
    // Step 1 of 3 gives blue 10 + (0 - 10) / 3 = 7 and red 200 - 100 / 3 = 167. The division must
    // truncate; rounding down would make the blue 6.
    surface.fadePalette(from.data(), to.data(), 1, 3);
    EXPECT_EQ(surface.colorTable()[9].rgbBlue, 7); // toward zero, not 6
    EXPECT_EQ(surface.colorTable()[9].rgbRed, 167);
    EXPECT_EQ(shownTable(surface)[9].rgbRed, 167);
    surface.fadePalette(from.data(), to.data(), 3, 3);
    EXPECT_EQ(surface.colorTable()[9].rgbRed, 100);

    // The shown fades leave the stored table until their end.
    FCVSurface shown(4, 4, 0);
    shown.setPaletteEntries(from.data(), 0, 256);
    // The colour count limits the fade below to entries 0 to 15, which is why 15 and 16 are
    // compared.
    shown.info()->bmiHeader.biClrUsed = 16;
    // Halfway, entry 15 shows 150 while the stored table keeps 200. The stored colours are the
    // fade's starting point, so writing them early would make later steps start from the wrong
    // place.
    shown.fadePaletteTo(to.data(), 1, 2, 1);
    const std::vector<RGBQUAD> half = shownTable(shown);
    EXPECT_EQ(half[15].rgbRed, 150);
    EXPECT_EQ(half[16].rgbRed, 200);
    EXPECT_EQ(shown.colorTable()[15].rgbRed, 200);
    shown.fadePaletteTo(to.data(), 2, 2, 1);
    EXPECT_EQ(shown.colorTable()[15].rgbRed, 100);
    EXPECT_EQ(shown.colorTable()[16].rgbRed, 200);
    shown.fadePaletteTo(to.data(), 0, 2, 0);
    EXPECT_EQ(shownTable(shown)[200].rgbRed, 200); // no eased step at 0
    // Step 5 of 2 counts as the end, so the target colours are stored. With 0 as the last argument
    // the fade also reaches entry 200, beyond the 16 counted colours.
    shown.fadePaletteTo(to.data(), 5, 2, 0);
    EXPECT_EQ(shown.colorTable()[200].rgbRed, 100);
}

TEST(Surface8, TakingDibs)
{
    FCVSurface surface(4, 4, 0);
    FCDib empty;
    // An empty DIB replaces the picture with a 32 pixel wide one whose entry 0 is blue.
    surface.loadDib(&empty, 0);
    EXPECT_EQ(surface.width(), 32);
    EXPECT_EQ(surface.colorTable()[0].rgbBlue, 255);
    EXPECT_EQ(surface.colorTable()[0].rgbRed, 0);

    // 24-bit pixels become grey levels through the grey ramp.
    std::vector<uint8_t> bytes = packedDib(4, 1, 24, 0);
    // The bytes run blue, green, red, so the third pixel is pure red, and its weight of about 0.3
    // turns 255 into 76. Near the ends the levels snap: 15 drops to 0 while 16 stays, and 237
    // rises to 255.
    const uint8_t pixels[] = {15, 15, 15, 16, 16, 16, 0, 0, 255, 237, 237, 237};
    std::memcpy(rowsOf(bytes, 0), pixels, sizeof pixels);
    FCDib trueColor;
    trueColor.create(asInfo(bytes), bytes.size());
    surface.loadDib(&trueColor, 0);
    EXPECT_EQ(surface.getPixel(0, 0), 0);
    EXPECT_EQ(surface.getPixel(1, 0), 16);
    EXPECT_EQ(surface.getPixel(2, 0), 76);
    EXPECT_EQ(surface.getPixel(3, 0), 255);
    EXPECT_EQ(surface.colorTable()[76].rgbGreen, 76);

    // 8 bits: colours and rows; a top-down picture is turned bottom-up.
    std::vector<uint8_t> indexed = packedDib(3, -2, 8, 4);
    tableOf(indexed)[2] = RGBQUAD{1, 2, 3, 0};
    uint8_t* rows = rowsOf(indexed, 4);
    rows[0] = 2;      // top row, first pixel
    rows[4 + 2] = 1;  // bottom row, last pixel
    FCDib topDown;
    topDown.create(asInfo(indexed), indexed.size());
    surface.loadDib(&topDown, 0);
    ASSERT_EQ(surface.width(), 3);
    EXPECT_EQ(surface.info()->bmiHeader.biHeight, 2);
    EXPECT_EQ(surface.getPixel(0, 0), 2);
    EXPECT_EQ(surface.getPixel(2, 1), 1);
    EXPECT_EQ(surface.colorTable()[2].rgbRed, 3);
    // A count of 0 stands for the full 256 entries in an 8-bit header, so the DIB's own 4 is not
    // carried over.
    EXPECT_EQ(surface.info()->bmiHeader.biClrUsed, 0u);
}

TEST(Surface8, RefusedDibsLeaveTheSurface)
{
    FCVSurface surface(5, 5, 6);
    std::vector<uint8_t> oneBit = packedDib(8, 8, 1, 2);
    std::vector<uint8_t> rle = packedDib(8, 8, 8, 256, BI_RLE8);
    reinterpret_cast<BITMAPINFOHEADER*>(rle.data())->biSizeImage = 16;
    std::vector<uint8_t> twoPlanes = packedDib(8, 8, 8, 256);
    // Two planes of 4 bits still add up to 8 bits a pixel, so checking the product alone would let
    // this picture through.
    reinterpret_cast<BITMAPINFOHEADER*>(twoPlanes.data())->biPlanes = 2;
    reinterpret_cast<BITMAPINFOHEADER*>(twoPlanes.data())->biBitCount = 4;
    for (std::vector<uint8_t>* bytes : {&oneBit, &rle, &twoPlanes}) {
        FCDib dib;
        dib.create(asInfo(*bytes), bytes->size());
        surface.loadDib(&dib, 0);
        EXPECT_EQ(surface.width(), 5);
        EXPECT_EQ(surface.getPixel(0, 0), 6);
    }
}

// A bit-fields DIB's colour count leaves out the masks that lead its table: the surface takes
// its colours and no more, through setPalette and assignDib alike.
TEST(Surface8, ABitFieldsDibGivesItsColoursAlone)
{
    std::vector<uint8_t> bytes = packedDib(2, 2, 8, 10, BI_BITFIELDS);   // 3 masks, 7 colours
    // Every colour is distinct, so a shift shows at once: surface entry i must hold table entry i
    // + 3, making the red of colour 0 equal to 9.
    for (int i = 3; i < 10; ++i)
        tableOf(bytes)[i] = RGBQUAD{BYTE(i), BYTE(2 * i), BYTE(3 * i), 0};
    FCDib dib;
    dib.create(asInfo(bytes), bytes.size());
    ASSERT_EQ(dib.colorCount(), 7);
    const RGBQUAD kept{0x11, 0x22, 0x33, 0};
    for (bool assigned : {false, true}) {
        FCVSurface surface(2, 2, 0);
        // The table is filled with one known colour first, so that entries 7 to 9 reveal a copy
        // that counted the three masks as colours.
        const std::vector<RGBQUAD> before(256, kept);
        surface.setPaletteEntries(before.data(), 0, 256);
        if (assigned)
            surface.assignDib(&dib);
        else
            surface.setPalette(&dib);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(surface.colorTable()[i].rgbRed, 3 * (i + 3)) << "colour " << i << (assigned ? ", assigned" : "");
        for (int i = 7; i < 10; ++i) {
            const RGBQUAD& entry = surface.colorTable()[i];
            EXPECT_TRUE(entry.rgbBlue == kept.rgbBlue && entry.rgbGreen == kept.rgbGreen && entry.rgbRed == kept.rgbRed
                && entry.rgbReserved == 0) << "entry " << i << " past the DIB's colours" << (assigned ? ", assigned" : "");
        }
    }
}

TEST(Surface8, AlphaPlaneFromAKey)
{
    FCVSurface picture(7, 7, 0);
    // The block leaves the border at index 0, and the top-left pixel therefore makes 0 the key.
    // Keyed pixels get level 0; inside the block the levels climb from 4 at its corner to 16 in
    // the middle, giving a soft edge.
    const FCRect block(1, 1, 6, 6);
    picture.fill(5, &block);
    picture.createAlpha(FCVSurface::keyTopLeft, false, 0);
    FCVSurface* plane = picture.alphaSurface();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->getPixel(1, 1), 4);
    EXPECT_EQ(plane->getPixel(2, 1), 8);
    EXPECT_EQ(plane->getPixel(2, 2), 12);
    EXPECT_EQ(plane->getPixel(3, 3), 16);
    EXPECT_EQ(plane->getPixel(0, 3), 0);
    EXPECT_FALSE(picture.hasAlpha256());

    picture.createAlpha(FCVSurface::keyNone, true, 16);
    EXPECT_EQ(picture.alphaSurface()->getPixel(0, 0), 16);
    EXPECT_TRUE(picture.hasAlpha256());
    // 300 does not fit a byte and is not cut to its low 8 bits, which would be 44: the plane is
    // left at 0, much like a surface created with an index of 256 or more.
    picture.createAlpha(FCVSurface::keyNone, false, 300);
    EXPECT_EQ(picture.alphaSurface()->getPixel(3, 3), 0);
}

TEST(Surface8, AssignmentCopiesPictureStateAndAlpha)
{
    FCVSurface source(6, 3, 2);
    source.setPaletteEntry(2, 9, 8, 7);
    source.setPixelMode(FCVSurface::modeGlyph);
    source.setCpuFeatures(0);
    source.createAlpha(FCVSurface::keyNone, false, 200); // a 17-level plane holding bytes it cannot mean
    // The target starts with another size and no plane, so the assignment has to replace its
    // picture and build the plane itself.
    FCVSurface copy(2, 2, 0);
    copy = source;
    EXPECT_EQ(copy.width(), 6);
    EXPECT_EQ(copy.getPixel(5, 2), 2);
    EXPECT_EQ(copy.colorTable()[2].rgbRed, 9);
    EXPECT_EQ(copy.pixelMode(), FCVSurface::modeGlyph);
    EXPECT_EQ(copy.cpuFeatures(), 0u);
    ASSERT_NE(copy.alphaSurface(), nullptr);
    EXPECT_EQ(copy.alphaSurface()->getPixel(0, 0), 16); // clamped on the way in
}

TEST(Surface8, DeviceContextLocksNest)
{
    FCVSurface surface(4, 4, 3);
    // Both calls hand out the same context object and only add a lock. The HDC lives until the
    // last lock is released, while the object itself remains readable afterwards, as the checks on
    // first below rely on.
    FCDeviceContext* first = surface.getDC();
    FCDeviceContext* second = surface.getDC();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->kind(), FCDeviceContext::memoryDC);
    EXPECT_EQ(GetPixel(first->hdc(), 0, 0), RGB(3, 3, 3));
    surface.releaseDC();
    EXPECT_NE(first->hdc(), nullptr);
    surface.releaseDC();
    EXPECT_EQ(first->hdc(), nullptr);
    surface.releaseDC(); // without a lock: nothing
    EXPECT_EQ(first->kind(), FCDeviceContext::none);
}

} // namespace
