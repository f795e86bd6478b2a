// A layer's overlays: the draw lists by priority, replacement by id, drawing and the dirty
// places, and the property flags.

#include "engine/layers/FCOverlayLayers.h"
#include "engine/layers/FCRectSet.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include "support/FailingNothrowNew.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const int visible = FCOverlaySurface::flagVisible;

std::string ids(const FCXList<FCOverlaySurface>& list)
{
    std::string out;
    FCXListIterator<FCOverlaySurface> walk(list);
    while (const FCOverlaySurface* overlay = walk.next())
        out += std::to_string(overlay->m_id) + " ";
    return out;
}

// A 4 x 4 picture of index 1, which is red.
FCVSurface redPicture()
{
    FCVSurface picture(4, 4, 1);
    RGBQUAD table[256] = {};
    table[1] = RGBQUAD{0, 0, 255, 0};
    picture.setPaletteEntries(table, 0, 256);
    return picture;
}

void addAt(FCOverlayLayers& overlays, int id, int priority, int flags, int dx, int dy)
{
    overlays.add(id, priority, flags, 0, 0, redPicture(), 0, 0, -1, -1, dx, dy, -1, -1);
}

TEST(OverlayLayers, DrawListsKeepPriorityOrderAndAnIdIsReplaced)
{
    FCOverlayLayers overlays;
    addAt(overlays, 1, 3, 0, 0, 0);
    addAt(overlays, 2, 3, 0, 0, 0);
    addAt(overlays, 3, -2, 0, 0, 0);
    addAt(overlays, 4, 0, 0, 0, 0);   // kept, drawn nowhere
    addAt(overlays, 5, 3, 0, 0, 0);   // after the other two of priority 3
    addAt(overlays, 6, 1, 0, 0, 0);
    addAt(overlays, -1, 1, 0, 0, 0);  // no id: nothing
    EXPECT_EQ(ids(overlays.front()), "6 1 2 5 ");
    EXPECT_EQ(ids(overlays.back()), "3 ");
    EXPECT_EQ(ids(overlays.all()), "1 2 3 4 5 6 ");

    addAt(overlays, 2, -5, 0, 0, 0);
    EXPECT_EQ(ids(overlays.all()), "1 3 4 5 6 2 ");
    EXPECT_EQ(ids(overlays.front()), "6 1 5 ");
    EXPECT_EQ(ids(overlays.back()), "2 3 ");

    // Behind; the lists are made anew from all, so equal priorities keep the order of all.
    overlays.setProperties(4, 0, 0, nullptr, 0, 0, -5);
    EXPECT_EQ(ids(overlays.back()), "4 2 3 ");
    overlays.setProperties(4, FCOverlayLayers::keepPriority, 0, nullptr, 0, 0, 7);
    EXPECT_EQ(overlays.find(4)->m_priority, -5);
    overlays.setProperties(4, 0, 0, nullptr, 0, 0, 0);   // priority 0 leaves it
    EXPECT_EQ(overlays.find(4)->m_priority, -5);

    // Removed without a rebuild, an overlay still leaves the draw lists.
    EXPECT_TRUE(overlays.remove(1, false));
    EXPECT_EQ(ids(overlays.front()), "6 5 ");
    EXPECT_FALSE(overlays.remove(1, true));
    EXPECT_EQ(overlays.find(-1), nullptr);
    overlays.clear();
    EXPECT_EQ(ids(overlays.all()), "");
    EXPECT_EQ(ids(overlays.back()), "");
}

// Every GDI handle the process may still have, taken for as long as this lives: no DIB
// section can be made meanwhile.
class GdiHandlesTaken {
public:
    GdiHandlesTaken()
    {
        while (HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr))
            m_bitmaps.push_back(bitmap);
    }
    ~GdiHandlesTaken()
    {
        for (HBITMAP bitmap : m_bitmaps)
            DeleteObject(bitmap);
    }
    GdiHandlesTaken(const GdiHandlesTaken&) = delete;
    GdiHandlesTaken& operator=(const GdiHandlesTaken&) = delete;

private:
    std::vector<HBITMAP> m_bitmaps;   // owned
};

std::unique_ptr<GdiHandlesTaken> g_handlesTaken;
bool g_pixelsRefused = false;   // no 4 x 4 picture could be made once they were taken

void takeGdiHandles()
{
    g_handlesTaken.reset(new GdiHandlesTaken);
    g_pixelsRefused = !FCVSurface(4, 4, 1).hasPicture();
}

// The picture's copy fails for want of memory for its object or for its pixels, its DIB
// section: the GDI handles are taken just before the copy is made, once the old overlay of
// its id has given its own back. The overlay is left out, and the old one is gone with it.
TEST(OverlayLayers, AnOverlayWhosePictureCannotGetMemoryIsLeftOutWithTheOldOneOfItsId)
{
    static_assert(sizeof(FCVSurface) != sizeof(FCOverlaySurface) && sizeof(FCVSurface24) != sizeof(FCOverlaySurface),
        "the failed allocation must be the picture's");
    testsupport::g_beforeNothrow = takeGdiHandles;
    for (bool pixels : {false, true}) {
        for (int flags : {0, 1}) {   // an 8-bit and a 32-bit copy
            SCOPED_TRACE(std::string(pixels ? "pixels" : "object") + (flags != 0 ? " of 32 bits" : " of 8 bits"));
            FCOverlayLayers overlays;
            addAt(overlays, 1, 3, 0, 0, 0);
            addAt(overlays, 2, 4, 0, 0, 0);
            const size_t pictureSize = flags != 0 ? sizeof(FCVSurface24) : sizeof(FCVSurface);
            (pixels ? testsupport::g_beforeNothrowSize : testsupport::g_failNothrowSize) = pictureSize;
            EXPECT_NO_THROW(addAt(overlays, 2, -4, flags, 0, 0));
            EXPECT_EQ(pixels, g_handlesTaken != nullptr && g_pixelsRefused);
            g_handlesTaken.reset();
            EXPECT_EQ(testsupport::g_failNothrowSize.load(), 0u);
            EXPECT_EQ(testsupport::g_beforeNothrowSize.load(), 0u);
            EXPECT_EQ(ids(overlays.all()), "1 ");
            EXPECT_EQ(ids(overlays.front()), "1 ");
            EXPECT_EQ(ids(overlays.back()), "");
            addAt(overlays, 2, -4, flags, 0, 0);   // with memory again
            EXPECT_EQ(ids(overlays.back()), "2 ");
            EXPECT_NE(overlays.findSurface(2), nullptr);
        }
    }
    testsupport::g_beforeNothrow = nullptr;
}

TEST(OverlayLayers, OnlyVisibleOverlaysAreDrawnAndCountedDirty)
{
    FCOverlayLayers overlays;
    addAt(overlays, 1, 2, visible, 2, 2);
    addAt(overlays, 2, 3, 0, 10, 10);               // hidden
    addAt(overlays, 3, -1, visible | 1, 12, 0);     // a 32-bit copy, behind
    FCVSurface24 target(20, 20);
    target.fill(RGB(0, 0, 0), nullptr);
    FCRectSet dirty;
    const FCRect clip(0, 0, 20, 20);

    EXPECT_TRUE(overlays.drawFront(&target, 1, 0, 16, clip, &dirty, nullptr, nullptr));
    EXPECT_EQ(target.pixelAddress(3, 2)[2], 255);   // at its place offset by (1, 0)
    EXPECT_EQ(target.pixelAddress(2, 2)[2], 0);
    EXPECT_EQ(target.pixelAddress(11, 11)[2], 0);   // the hidden one
    EXPECT_EQ(dirty.boundingRect(true), FCRect(3, 2, 7, 6));
    EXPECT_TRUE(overlays.drawBack(&target, 0, 0, 8, clip, nullptr, nullptr, nullptr));
    const BYTE half = target.pixelAddress(12, 0)[2];
    EXPECT_GT(half, 100);
    EXPECT_LT(half, 160);
    EXPECT_EQ(overlays.find(3)->m_level.m_current, 8);   // the level used is kept

    FCRect places;
    overlays.dirtyRect(places, 0, 0);
    EXPECT_EQ(places, FCRect(2, 0, 16, 6));
    overlays.setProperties(2, FCOverlayLayers::setVisible, 1, nullptr, 0, 0, 0);
    places = FCRect();
    overlays.dirtyRect(places, 0, 0);
    EXPECT_EQ(places, FCRect(2, 0, 16, 14));

    FCOverlayLayers none;
    EXPECT_FALSE(none.drawFront(&target, 0, 0, 16, clip, &dirty, nullptr, nullptr));
}

TEST(OverlayLayers, AMovedOverlayMarksItsOldAndNewPlacesOnce)
{
    FCOverlayLayers overlays;
    addAt(overlays, 1, 1, visible, 0, 0);
    overlays.setProperties(1, FCOverlayLayers::setMove, 0, nullptr, 10, 0, 0);
    FCRect places;
    overlays.dirtyRect(places, 0, 0);
    EXPECT_EQ(places, FCRect(0, 0, 14, 4));

    FCVSurface24 target(20, 20);
    FCRectSet dirty;
    overlays.drawFront(&target, 0, 0, -1, FCRect(0, 0, 20, 20), &dirty, nullptr, nullptr);
    EXPECT_EQ(dirty.count(), 2);
    places = FCRect();
    overlays.dirtyRect(places, 0, 0);
    EXPECT_EQ(places, FCRect(10, 0, 14, 4));   // the old place is forgotten once drawn
    EXPECT_EQ(overlays.find(1)->m_level.m_current, 16);
}

TEST(OverlayLayers, PixelModeFlagsChangeOnlyEightBitPictures)
{
    struct Case {
        unsigned flag;
        int value;
        int mode;
        DWORD surfaceFlags;
    };
    const Case cases[] = {
        {FCOverlayLayers::setGlyphMode, 1, FCVSurface::modeGlyph, 0},
        {FCOverlayLayers::setIndexAlphaMode, 1, FCVSurface::modeIndexAlpha, 0},
        {FCOverlayLayers::setIndexAlphaMode, 0, FCVSurface::modeIndex, 0},
        {FCOverlayLayers::setAdditive, 1, FCVSurface::modeIndex, FCVSurface::flagAdditive},
    };
    for (const Case& c : cases) {
        FCOverlayLayers overlays;
        addAt(overlays, 1, 1, 0, 0, 0);
        addAt(overlays, 2, 1, 1, 0, 0);
        overlays.setProperties(1, c.flag, c.value, nullptr, 0, 0, 0);
        overlays.setProperties(2, c.flag, c.value, nullptr, 0, 0, 0);
        FCVSurface* picture = overlays.find(1)->picture8();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixelMode(), c.mode) << c.flag;
        EXPECT_EQ(picture->flags(), c.surfaceFlags) << c.flag;
        EXPECT_EQ(overlays.find(2)->picture8(), nullptr);
        EXPECT_NE(overlays.find(2)->picture24(), nullptr);
    }
    FCOverlayLayers overlays;
    addAt(overlays, 1, 1, 0, 0, 0);
    overlays.setProperties(1, FCOverlayLayers::setProperty, 1, nullptr, 0, 0, 0);
    EXPECT_EQ(overlays.find(1)->m_flags & FCOverlaySurface::flagProperty, FCOverlaySurface::flagProperty);
}

TEST(OverlayLayers, PicturesAreFoundMeasuredAndDrawnInto)
{
    FCOverlayLayers overlays;
    overlays.add(1, 1, 0, 0, 0, FCVSurface(6, 3, 0), 0, 0, -1, -1, 0, 0, -1, -1);
    overlays.add(2, 1, 1, 0, 0, FCVSurface(5, 2, 0), 0, 0, -1, -1, 0, 0, -1, -1);
    EXPECT_EQ(overlays.widthOf(1), 6);
    EXPECT_EQ(overlays.heightOf(1), 3);
    EXPECT_EQ(overlays.heightOf(2), 2);
    EXPECT_EQ(overlays.widthOf(9), 0);
    EXPECT_EQ(overlays.findSurface(1), overlays.find(1)->picture8());
    EXPECT_EQ(overlays.findSurface(9), nullptr);

    FCVSurface source = redPicture();
    overlays.drawOne(1, source, 2, 1, 0, 0, 2, 2);
    EXPECT_EQ(overlays.find(1)->picture8()->getPixel(3, 2), 1);
    EXPECT_EQ(overlays.find(1)->picture8()->getPixel(1, 1), 0);
    overlays.drawOne(2, source, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(overlays.find(2)->picture24()->pixelAddress(0, 0)[2], 255);
}

} // namespace
