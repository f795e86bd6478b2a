// Layer surfaces in a layer viewport: wrap-around, levels and protect planes, the palette
// record, the content's changed rectangles, the transition surface and the animation
// slots. Composed pixels are read back from the view surface.

#include "engine/layers/FCLayerSurface.h"

#include "engine/layers/FCLayerAnimation.h"
#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

#include "support/LayerTestViews.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

using layertest::LayerView;
using layertest::onePicture;

// Sets up a layer in a layer viewport by hand and checks what it draws, what its palette holds and
// which changes it reports. A test registers the layer first, since that prepares the entry of
// m_layers it works on, then fills the content or attaches a surface or animation, shows the layer
// and reads pixels or lists back. The test palette gives each index its own colour, so a pixel
// tells which cell of the picture it came from. The sentinel is not in that palette, so a pixel
// that still has it was not drawn.
const uint32_t sentinel = 0xFF00FF;

// The colour of index i in the test pictures: every index its own colour.
RGBQUAD entryOf(int i)
{
    // RGBQUAD lists blue, green, red, so i itself goes to blue and the triple, which wraps in a
    // byte, to red: index 7 gives blue 7, green 248, red 21, and index 100 gives red 300 - 256 =
    // 44.
    return RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
}

uint32_t colourOf(int i)
{
    const RGBQUAD e = entryOf(i);
    return uint32_t(e.rgbRed) << 16 | uint32_t(e.rgbGreen) << 8 | e.rgbBlue;
}

// The 100 x 50 picture: index (x / 10) + 10 (y / 10), 50 colours.
int indexAt(int x, int y)
{
    // Integer division makes cells of 10 x 10 pixels: (95, 45) gives 9 + 40 = 49, the last index.
    return x / 10 + 10 * (y / 10);
}

void paintPicture(FCLayerSurface& layer)
{
    UxLayerVSurface8* content = layer.m_content.surface8();
    RGBQUAD table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = entryOf(i);
    content->setPaletteEntries(table, 0, 256);
    for (int y = 0; y < content->height(); ++y) {
        for (int x = 0; x < content->width(); ++x)
            *content->pixelAddress(x, y) = BYTE(indexAt(x, y));
    }
}

// Layer 1: the 100 x 50 picture repeating in a 300 x 100 destination.
FCLayerSurface& wrappingLayer(LayerView& view)
{
    view->registerLayer(1, 100, 50, 0, 0, 100, 50, 0, 0, 300, 100, 0, 0, -2, 16, -1, 0);
    FCLayerSurface& layer = view->m_layers[1];
    paintPicture(layer);
    // Repeating also needs the flags and a period: the cases that clear m_wrapFlags or m_wrapWidth
    // draw the picture just once.
    layer.m_wrapEnabled = 1;
    layer.m_wrapFlags = 1;
    view->showLayer(1, 255, -1);
    return layer;
}

TEST(LayerSurface, WrapAroundRepeatsThePictureInPiecesAtThePeriodBorders)
{
    struct Sample {
        int x, y;     // in the view
        int px, py;   // the picture's pixel there; -1: nothing drawn
    };
    struct Case {
        const char* what;
        std::function<void(FCLayerSurface&)> setUp;
        FCRect dirty;
        std::vector<Sample> samples;
    };
    // The picture's pixel is the destination offset plus the source origin, modulo the period.
    // With origin (30, 20), the sample (75, 35) reads (105 mod 100, 55 mod 50) = (5, 5). The
    // remainder must not be negative: with origin x -1000030, the sample at 5 gives -1000025,
    // which is 75 within its period, not -25. In the tiled case two periods across are drawn, so
    // (199, 99) shows (99, 49) while (250, 20) keeps the sentinel although the destination reaches
    // 300.
    const Case cases[] = {
        {"one piece", [](FCLayerSurface&) {}, FCRect(10, 10, 20, 20), {{15, 15, 15, 15}, {25, 15, -1, 0}}},
        {"across the right border", [](FCLayerSurface&) {}, FCRect(90, 10, 110, 20),
            {{95, 15, 95, 15}, {105, 15, 5, 15}}},
        {"across the bottom border", [](FCLayerSurface&) {}, FCRect(10, 40, 20, 60),
            {{15, 45, 15, 45}, {15, 55, 15, 5}}},
        {"across both", [](FCLayerSurface&) {}, FCRect(90, 40, 110, 60),
            {{95, 45, 95, 45}, {105, 45, 5, 45}, {95, 55, 95, 5}, {105, 55, 5, 5}}},
        {"tiled, the third period cut off", [](FCLayerSurface&) {}, FCRect(0, 0, 300, 100),
            {{5, 5, 5, 5}, {150, 30, 50, 30}, {60, 80, 60, 30}, {199, 99, 99, 49}, {250, 20, -1, 0}}},
        {"from a source origin", [](FCLayerSurface& l) { l.setRects(0, 0, 300, 100, 30, 20); }, FCRect(0, 0, 100, 50),
            {{5, 5, 35, 25}, {75, 35, 5, 5}}},
        {"from a source origin far off", [](FCLayerSurface& l) { l.setRects(0, 0, 300, 100, -1000030, -2000000000); },
            FCRect(0, 0, 100, 50), {{5, 5, 75, 5}, {35, 5, 5, 5}}},
        {"wrap flags clear", [](FCLayerSurface& l) { l.m_wrapFlags = 0; }, FCRect(0, 0, 300, 100),
            {{5, 5, 5, 5}, {150, 30, -1, 0}}},
        {"no period", [](FCLayerSurface& l) { l.m_wrapWidth = 0; }, FCRect(0, 0, 300, 100),
            {{5, 5, 5, 5}, {150, 30, -1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerView view(SW_HIDE, 320, 120);
        FCLayerSurface& layer = wrappingLayer(view);
        c.setUp(layer);
        // Wipes whatever showing the layer drew, so the pixels found later come from redrawRect.
        // Red and blue are equal here, so the value matches the sentinel in either byte order.
        view->m_surface.fill(RGB(255, 0, 255), nullptr);
        view->redrawRect(c.dirty, 0);
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
            EXPECT_EQ(view.pixel(s.x, s.y), s.px < 0 ? sentinel : colourOf(indexAt(s.px, s.py)));
        }
    }
}

TEST(LayerSurface, AtLevelZeroOnlyAProtectPlaneDraws)
{
    LayerView view;
    view->registerLayer(3, 16, 16, 0, 0, 16, 16, 0, 0, 16, 16, 0, 0, -2, 0, -1, 0);
    FCLayerSurface& layer = view->m_layers[3];
    paintPicture(layer);
    // A plane of 255 throughout, so that it is the level and not the content's own alpha that
    // keeps the picture from showing.
    layer.m_content.createAlpha(-2, true, 255);
    view->showLayer(3, 255, -1);
    view->m_surface.fill(RGB(255, 0, 255), nullptr);
    const FCRect dirty(0, 0, 16, 16);
    EXPECT_FALSE(layer.draw(&view->m_surface, dirty, 0));
    EXPECT_EQ(view.pixel(5, 5), sentinel);

    // A plane filled with 1 is enough to bring the picture out at level 0. The test does not
    // delete it: unregisterLayer lets go of it and leaves the pointer null.
    layer.m_protect = new FCVSurface(16, 16, 1);
    EXPECT_TRUE(layer.draw(&view->m_surface, dirty, 0));
    EXPECT_TRUE(layertest::nearColour(view.pixel(5, 5), colourOf(0))) << std::hex << view.pixel(5, 5);
    view->unregisterLayer(3, 0);
    EXPECT_EQ(layer.m_protect, nullptr);
}

TEST(LayerSurface, ThePaletteRecordFollowsTheContent)
{
    LayerView view;
    view->registerLayer(0, 8, 8, 0, 0, 8, 8, 0, 0, 8, 8, 0, 0, -2, 16, -1, FCLayerViewport::register32Bit);
    const scobjPalette& grey = view->m_layers[0].m_palette;
    EXPECT_EQ(grey.m_count, 256);
    EXPECT_EQ(grey.m_entries[200].rgbRed, 200);
    EXPECT_EQ(grey.m_entries[200].rgbGreen, 200);
    EXPECT_EQ(grey.m_entries[200].rgbBlue, 200);

    view->registerLayer(1, 8, 8, 0, 0, 8, 8, 0, 0, 8, 8, 0, 0, -2, 16, -1, 0);
    FCLayerSurface& layer = view->m_layers[1];
    FCVSurface picture(8, 8, 7);
    RGBQUAD table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = entryOf(i);
    picture.setPaletteEntries(table, 0, 256);
    // The indices arrive unchanged, and the picture's colours go into both the palette record and
    // the content, even entry 255, which no pixel uses.
    layer.putSurface(picture, 0, 0, 0, 0, 0, 0, -2);
    EXPECT_EQ(layer.m_content.getPixel(3, 3), 7u);
    EXPECT_EQ(layer.m_palette.m_entries[7].rgbGreen, entryOf(7).rgbGreen);
    EXPECT_EQ(layer.m_content.surface8()->colorTable()[255].rgbBlue, entryOf(255).rgbBlue);

    // Palette ranges are cut to the entries 0..255.
    struct Case {
        int start, count;
        int first, end;   // the entries that change
    };
    // A range is cut, not moved: start -5 with count 10 covers -5..4, of which 0..4 remain, so end
    // is 5. With INT_MAX as start and count, a plain int sum for the end would overflow. Where
    // first and end are both 0, nothing may change.
    const Case cases[] = {
        {-5, 10, 0, 5}, {250, 20, 250, 256}, {300, 5, 0, 0}, {-10, 5, 0, 0}, {10, 0, 0, 0}, {0, INT_MAX, 0, 256},
        {INT_MAX, INT_MAX, 0, 0},
    };
    FCVSurface white(1, 1, 0);
    RGBQUAD whites[256];
    for (RGBQUAD& e : whites)
        e = RGBQUAD{255, 255, 255, 0};
    white.setPaletteEntries(whites, 0, 256);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "+" << c.count);
        layer.m_content.setPaletteEntries(table, 0, 256);
        layer.setSurfacePalette(white, c.start, c.count);
        for (int i = 0; i < 256; ++i) {
            const bool changed = i >= c.first && i < c.end;
            ASSERT_EQ(layer.m_content.surface8()->colorTable()[i].rgbGreen, changed ? 255 : entryOf(i).rgbGreen) << i;
        }
    }
}

TEST(LayerSurface, ChangedContentRectanglesReachTheViewportWhereTheLayerShows)
{
    LayerView view;
    // The content lies at (100, 50) of source space, the source from (104, 52) shows at
    // (20, 10) of the view, 30 x 20.
    view->registerLayer(2, 0, 0, 100, 50, 40, 40, 20, 10, 30, 20, 104, 52, -2, 16, -1, 0);
    FCLayerSurface& layer = view->m_layers[2];
    UxLayerVSurface8* content = layer.m_content.surface8();
    // Adding the content's place gives (110, 55)-(120, 58) in source space; taking off the source
    // origin (104, 52) and adding the destination (20, 10) gives (26, 13)-(36, 16) in the view.
    const FCRect changed(10, 5, 20, 8);
    content->invalidate(&changed);
    EXPECT_EQ(view->m_dirty.count(), 0);   // not shown yet
    view->showLayer(2, 255, -1);
    content->invalidate(&changed);
    ASSERT_EQ(view->m_dirty.count(), 1);
    EXPECT_EQ(view->m_dirty.boundingRect(true), FCRect(26, 13, 36, 16));
    view->m_dirty.clear();

    // The shown source ends at x 104 + 30 = 134, and this strip starts at 100 + 35 = 135.
    const FCRect outside(35, 0, 40, 40);   // beyond the shown source
    content->invalidate(&outside);
    EXPECT_EQ(view->m_dirty.count(), 0);
    content->invalidate(nullptr);
    EXPECT_EQ(view->m_dirty.boundingRect(true), FCRect(20, 10, 50, 30));
    view->m_dirty.clear();

    layer.m_level = 0;
    content->invalidate(nullptr);
    EXPECT_EQ(view->m_dirty.count(), 0);
}

TEST(LayerSurface, ATransitionSurfaceShowsResampledAndGoesBackIntoTheContent)
{
    LayerView view;
    view->registerLayer(0, 20, 20, 0, 0, 20, 20, 0, 0, 20, 20, 0, 0, -2, 16, -1, FCLayerViewport::register32Bit);
    FCLayerSurface& layer = view->m_layers[0];
    auto* kept = new UxLayerSurface;
    kept->create(UxLayerSurface::kind32, 10, 10, nullptr);
    // The left half is red and the right half green. Stretched from 10 to 20 pixels, the seam
    // moves from x 5 to x 10, so 9 must still be pure red and 10 already pure green.
    const FCRect left(0, 0, 5, 10);
    kept->fill(0x00FF00, nullptr, nullptr);
    kept->fill(0xFF0000, &left, nullptr);
    layer.m_transition = kept;
    layer.m_source = FCRect(0, 0, 10, 10);
    view->showLayer(0, 255, -1);
    view.composeAll();
    EXPECT_EQ(view.pixel(2, 10), 0xFF0000u);
    EXPECT_EQ(view.pixel(9, 10), 0xFF0000u);
    EXPECT_EQ(view.pixel(10, 10), 0x00FF00u);
    EXPECT_EQ(view.pixel(19, 19), 0x00FF00u);
    EXPECT_EQ(layer.m_content.width(), 20);

    // Turns the transition surface into the content, with the layer as its owner. The destination
    // shrinks from 20 x 20 to the picture's 10 x 10, so nothing is stretched afterwards.
    layer.releaseTransition();
    EXPECT_EQ(layer.m_transition, nullptr);
    EXPECT_EQ(layer.m_content.width(), 10);
    EXPECT_EQ(layer.m_content.owner(), &layer);
    EXPECT_EQ(layer.m_dest, FCRect(0, 0, 10, 10));
    EXPECT_EQ(layer.m_source, FCRect(0, 0, 10, 10));
}

// The content shows the transition picture as it is: an 8-bit one resampled to another size
// in its own colours, and an opaque one whole, though the content's plane hid everything.
TEST(LayerSurface, TheContentShowsTheTransitionPictureInItsColoursAndPlane)
{
    const uint32_t under = 0x204080, colour = 0x40C020;
    struct Case {
        const char* what;
        unsigned registerFlags;
        int kind;
        int size;           // of the content and the picture, resampled to 20 x 20
        int clearContent;   // 1: the content held a plane of zeros
    };
    const Case cases[] = {
        {"8 bits at twice its size", 0, UxLayerSurface::kind8, 10, 0},
        {"8 bits over a clear content", 0, UxLayerSurface::kind8, 20, 1},
        {"32 bits over a clear content", FCLayerViewport::register32Bit, UxLayerSurface::kind32, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerView view;
        view.solid(0, FCRect(0, 0, 20, 20), under);
        view->registerLayer(5, c.size, c.size, 0, 0, c.size, c.size, 0, 0, 20, 20, 0, 0, -2, 16, -1, c.registerFlags);
        FCLayerSurface& layer = view->m_layers[5];
        // Zeros would hide everything, so the picture shows only if this plane is not applied to
        // it.
        if (c.clearContent != 0)
            layer.m_content.createAlpha(FCVSurface::keyNone, true, 0);
        layer.m_transition = onePicture(c.kind, c.size, c.size, colour);
        layer.m_source = FCRect(0, 0, c.size, c.size);
        view->showLayer(5, 255, -1);
        view.composeAll();
        EXPECT_EQ(view.pixel(3, 3), colour);
        EXPECT_EQ(view.pixel(16, 16), colour);
    }
}

// Counts the calls it gets. The two used below are local variables, so a layer that clears a slot
// must drop its pointer and not delete the animation.
class CountingAnimation : public FCLayerAnimation {
public:
    bool advance(FCLayerSurface*, bool) override
    {
        ++m_advances;
        return false;
    }
    void onDetach(FCLayerSurface*) override { ++m_detaches; }
    int m_advances = 0;
    int m_detaches = 0;
};

TEST(LayerSurface, ClearingASlotStepsAndDetachesItsAnimationAndTellsTheViewport)
{
    LayerView view;
    view->registerLayer(4, 8, 8, 0, 0, 8, 8, 0, 0, 8, 8, 0, 0, -2, 16, -1, 0);
    FCLayerSurface& layer = view->m_layers[4];
    layer.m_canvas = new FCVSurface(8, 8, 9);
    CountingAnimation waiting, due;
    for (CountingAnimation* a : {&waiting, &due}) {
        a->m_layer = &layer;
        a->m_id = 1;
        a->m_area = FCRect(0, 0, 4, 4);
    }
    // An animation that still has to wait is detached without being advanced; the other one is
    // advanced once.
    waiting.m_wait = 3;
    layer.m_slots[2] = &waiting;
    layer.m_slots[255] = &due;
    layer.clearSlot(2);
    // Slots run from 0 to 255. Indices outside that range and empty slots are passed over and
    // leave no notice.
    layer.clearSlot(-1);
    layer.clearSlot(256);
    layer.clearSlot(7);   // empty
    EXPECT_EQ(waiting.m_advances, 0);
    EXPECT_EQ(waiting.m_detaches, 1);
    EXPECT_EQ(waiting.m_id, -1);
    EXPECT_EQ(waiting.m_layer, nullptr);
    EXPECT_EQ(layer.m_slots[2], nullptr);
    EXPECT_EQ(layer.m_canvas->getPixel(1, 1), 0);   // the detached area cleared

    view->unregisterLayer(4, 0);   // clears every slot and deletes the canvas
    EXPECT_EQ(due.m_advances, 1);
    EXPECT_EQ(due.m_detaches, 1);
    EXPECT_EQ(layer.m_canvas, nullptr);
    // A notice is layer * 256 + slot, here 1026 and 1279, in the order of clearing. The notices
    // stay in the viewport's list after the layer is unregistered.
    std::vector<int> notices;
    FCNListIterator<int> walk(view->m_notices);
    while (const int* n = walk.next())
        notices.push_back(*n);
    EXPECT_EQ(notices, (std::vector<int>{4 * 256 + 2, 4 * 256 + 255}));
}

} // namespace
