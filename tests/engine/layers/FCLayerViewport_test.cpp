// The layer compositor: the start layer, which layers and what background a dirty
// rectangle is composed from, registration, the composition hold, the two-stage scaled
// composition, and composing on one thread while the window thread waits for the lock.

#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/FCLayerGroup.h"
#include "graphics/surface/FCVSurface.h"

#include "support/LayerTestViews.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

using layertest::LayerView;
using layertest::nearColour;
using layertest::onePicture;
using layertest::viewHeight;
using layertest::viewWidth;

const FCRect whole(0, 0, viewWidth, viewHeight);
const uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, grey = 0x808080;

TEST(LayerViewport, IsWindowTypeFourteenWithItsDefaults)
{
    LayerView view;
    EXPECT_EQ(view->getTypeId(), 14);
    EXPECT_EQ(view->m_awaitedSound, -1);
    EXPECT_EQ(view->m_dropX, FCLayerViewport::noDrop);
    EXPECT_EQ(view->m_scaleMode, 1);
    EXPECT_EQ(view->m_backgroundShown, 1);
    EXPECT_EQ(view->m_dirty.bounds(), whole);
    EXPECT_EQ(view->m_registered.bitCount(), 200u);
    EXPECT_EQ(WaitForSingleObject(view->m_inputEvent.handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

// Layer 5 covers the view, opaque; each case spoils one condition, and layer 0 below it is
// then the start layer.
TEST(LayerViewport, StartLayerIsTheTopmostOpaqueLayerCoveringTheView)
{
    FCLayerGroup group = {};
    struct Case {
        const char* what;
        std::function<void(FCLayerViewport&, FCLayerSurface&)> spoil;
        int expected;
    };
    const Case cases[] = {
        {"covering and opaque", [](FCLayerViewport&, FCLayerSurface&) {}, 5},
        {"colour key of the top-left pixel", [](FCLayerViewport&, FCLayerSurface& l) { l.m_colorKey = -1; }, 0},
        {"colour key", [](FCLayerViewport&, FCLayerSurface& l) { l.m_colorKey = 3; }, 0},
        {"alpha plane", [](FCLayerViewport&, FCLayerSurface& l) { l.m_content.createAlpha(-2, true, 255); }, 0},
        {"level below 16", [](FCLayerViewport&, FCLayerSurface& l) { l.m_level = 15; }, 0},
        {"not covering", [](FCLayerViewport&, FCLayerSurface& l) { l.setRects(1, 0, viewWidth, viewHeight, 0, 0); },
            0},
        {"hidden", [](FCLayerViewport&, FCLayerSurface& l) { l.m_visible = 0; }, 0},
        {"in a layer group",
            [&group](FCLayerViewport& v, FCLayerSurface&) {
                group.m_first = 4;
                group.m_last = 6;
                v.m_groups[2] = &group;
                v.assignLayerGroup(5);
            },
            0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerView view;
        view.solid(0, whole, red);
        FCLayerSurface& top = view.solid(5, whole, green);
        c.spoil(view.view(), top);
        EXPECT_EQ(view->firstCoveringLayer(true), c.expected);
        EXPECT_EQ(view->firstCoveringLayer(false), c.expected);
    }
}

// Layer 5 covers the view at level 16, over layer 0, but its pixels do not all hide what
// lies under them: composing starts at layer 0, which shows through layer 5 or is added to.
// The view holds magenta before, which a layer 0 left out would leave.
TEST(LayerViewport, ACoveringLayerThatLetsWhatIsUnderItShowIsNoStartLayer)
{
    const uint32_t under = 0x204080, white = 0xFFFFFF, magenta = 0xFF00FF;
    const uint32_t halfWhite = 0x8F9FBF;   // white at half over 0x204080, rounded down
    auto indexed = [](FCLayerSurface& l) { return l.m_content.surface8(); };
    struct Case {
        const char* what;
        unsigned registerFlags;
        // Shapes layer 5, each of whose pixels is the index given (8 bits) or white (32 bits).
        std::function<void(FCLayerSurface&)> shape;
        int index;
        uint32_t colour;      // of that index
        uint32_t expected;
    };
    const Case cases[] = {
        {"additive", 0, [&](FCLayerSurface& l) { indexed(l)->setFlags(FCVSurface::flagAdditive); }, 1, 0x101010,
            0x305090},
        {"index and alpha in one byte", 0,
            [&](FCLayerSurface& l) { indexed(l)->setPixelMode(FCVSurface::modeIndexAlpha); }, 128, white, halfWhite},
        {"glyph codes", 0, [&](FCLayerSurface& l) { indexed(l)->setPixelMode(FCVSurface::modeGlyph); }, 7, white,
            halfWhite},
        {"an alpha plane of 17 levels", 0,
            [](FCLayerSurface& l) { l.m_content.createAlpha(FCVSurface::keyNone, false, 8); }, 1, white, halfWhite},
        {"an alpha plane of bytes", 0,
            [](FCLayerSurface& l) { l.m_content.createAlpha(FCVSurface::keyNone, true, 128); }, 1, white, halfWhite},
        {"32 bits through an alpha plane", FCLayerViewport::register32Bit,
            [](FCLayerSurface& l) { l.m_content.createAlpha(FCVSurface::keyNone, true, 128); }, 0, white, halfWhite},
        // The content takes the transition picture's plane only as it is drawn.
        {"a transition picture with an alpha plane, resampled to the view", FCLayerViewport::register32Bit,
            [](FCLayerSurface& l) {
                l.m_transition = onePicture(UxLayerSurface::kind32, viewWidth / 2, viewHeight / 2, 0xFFFFFF);
                l.m_transition->createAlpha(FCVSurface::keyNone, true, 128);
                l.m_source = FCRect(0, 0, viewWidth / 2, viewHeight / 2);
            },
            0, white, halfWhite},
        {"a transition picture of its size with an alpha plane, scaled", FCLayerViewport::register32Bit,
            [](FCLayerSurface& l) {
                l.m_transition = onePicture(UxLayerSurface::kind32, viewWidth, viewHeight, 0xFFFFFF);
                l.m_transition->createAlpha(FCVSurface::keyNone, true, 128);
                l.m_transitionFlags = FCLayerSurface::transitionFiltered;
            },
            0, white, halfWhite},
        {"a transition picture of its size with an alpha plane of 17 levels", 0,
            [](FCLayerSurface& l) {
                l.m_transition = onePicture(UxLayerSurface::kind8, viewWidth, viewHeight, 0xFFFFFF);
                l.m_transition->createAlpha(FCVSurface::keyNone, false, 8);
            },
            1, white, halfWhite},
        {"its colour key", 0, [](FCLayerSurface& l) { l.m_colorKey = 1; }, 1, white, under},
        {"the key of its top-left pixel", 0, [](FCLayerSurface& l) { l.m_colorKey = FCLayerSurface::keyTopLeft; }, 1,
            white, under},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerView view;
        view.solid(0, whole, under);
        view->registerLayer(5, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0, 0,
            FCLayerSurface::keyNone, 16, -1, c.registerFlags);
        FCLayerSurface& layer = view->m_layers[5];
        if (UxLayerVSurface8* picture = indexed(layer)) {
            RGBQUAD table[256] = {};
            table[c.index] = RGBQUAD{BYTE(c.colour), BYTE(c.colour >> 8), BYTE(c.colour >> 16), 0};
            picture->setPaletteEntries(table, 0, 256);
            picture->fill(static_cast<unsigned>(c.index), nullptr);
        } else {
            layer.m_content.fill(c.colour, nullptr, nullptr);
        }
        c.shape(layer);
        view->showLayer(5, 255, -1);
        view->m_surface.fill(RGB(255, 0, 255), nullptr);
        view.composeAll();
        EXPECT_EQ(view->m_startLayer, 0);
        const uint32_t shown = view.pixel(30, 20);
        EXPECT_TRUE(nearColour(shown, c.expected)) << std::hex << shown << " for " << c.expected;
        EXPECT_FALSE(nearColour(shown, magenta)) << "layer 0 left out";
    }
}

// Layer 5 covers the view at priority 1: layer 2 lies on top of it by priority, though its
// index is lower, and layer 9 lies under it, though its index is higher.
TEST(LayerViewport, CompositionStartsAtTheStartLayersPlaceInThePriorityList)
{
    LayerView view;
    FCLayerSurface& start = view.solid(5, whole, green, 16, 1);
    view.solid(2, FCRect(0, 0, 10, 10), red, 16, 10);
    FCLayerSurface& under = view.solid(9, FCRect(20, 20, 30, 30), blue, 16, 0);
    view.solid(7, FCRect(40, 20, 50, 30), blue, 8, 20);
    view.composeAll();
    EXPECT_EQ(view->m_startLayer, 5);
    EXPECT_EQ(view.pixel(5, 5), red);
    EXPECT_EQ(view.pixel(25, 25), green);
    EXPECT_EQ(start.m_lastDest, whole);
    EXPECT_TRUE(under.m_lastDest.isEmpty());   // not drawn and then painted over
    // Layer 7 at level 8 lies half over layer 5.
    const uint32_t mixed = view.pixel(45, 25);
    EXPECT_EQ(mixed >> 16, 0u);
    EXPECT_NEAR(int((mixed >> 8) & 0xFF), 128, 2);
    EXPECT_NEAR(int(mixed & 0xFF), 128, 2);
}

TEST(LayerViewport, BackgroundIsDrawnOnlyWithoutAStartLayer)
{
    LayerView view;
    auto* background = new FCVSurface24(viewWidth + 10, viewHeight);
    background->fill(RGB(0, 0, 255), nullptr);
    FCRect band(10, 0, 20, viewHeight);
    background->fill(RGB(255, 0, 0), &band);
    view->m_background = background;
    view->m_backgroundRect = FCRect(10, 0, 10 + viewWidth, viewHeight);   // view x 0 shows background x 10
    view.solid(1, FCRect(30, 0, 40, 10), green);
    view.composeAll();
    EXPECT_EQ(view->m_startLayer, -1);
    EXPECT_EQ(view.pixel(0, 20), red);
    EXPECT_EQ(view.pixel(9, 20), red);
    EXPECT_EQ(view.pixel(10, 20), blue);
    EXPECT_EQ(view.pixel(35, 5), green);

    // A covering opaque layer hides the background, which is then not drawn at all.
    view.solid(0, whole, grey);
    view.composeAll();
    EXPECT_EQ(view->m_startLayer, 0);
    EXPECT_EQ(view.pixel(0, 20), grey);

    // Without a start layer and with the background hidden, nothing is drawn under the layers.
    view->m_backgroundShown = 0;
    view->unregisterLayer(0, 0);
    view.composeAll();
    EXPECT_EQ(view.pixel(0, 20), grey);

    view->deleteBackground();
    EXPECT_EQ(view->m_background, nullptr);
    EXPECT_TRUE(view->m_backgroundRect.isEmpty());
}

TEST(LayerViewport, AHoldKeepsTheDirtyAreasOfDrawingUntilItEnds)
{
    LayerView view;
    FCLayerSurface& ground = view.solid(0, whole, red);
    view.composeAll();
    view->m_compositionHold = -1;
    // Drawing into the content marks the changed rectangle through the layer.
    FCRect first(0, 0, 10, 10), second(40, 30, 50, 40);
    for (const FCRect& r : {first, second}) {
        ground.m_content.fill(0x00FF00, &r, nullptr);
        ground.m_content.surface24()->invalidate(&r);
    }
    view->compose(0);
    EXPECT_EQ(view->m_dirty.count(), 2);
    EXPECT_EQ(view.pixel(5, 5), red);
    view->m_compositionHold = 0;
    view->compose(0);
    EXPECT_EQ(view->m_dirty.count(), 0);
    EXPECT_EQ(view.pixel(5, 5), green);
    EXPECT_EQ(view.pixel(45, 35), green);
    EXPECT_EQ(view.pixel(20, 20), red);
}

TEST(LayerViewport, RegistrationCentresByTheWrapSize)
{
    struct Case {
        unsigned flags;
        int x, y;
    };
    const Case cases[] = {{0x00, 3, 4}, {0x20, 22, 4}, {0x40, 3, 19}, {0x60, 22, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        LayerView view;
        view->registerLayer(2, 20, 10, 0, 0, 20, 10, 3, 4, 20, 10, 0, 0, -2, 16, -1, c.flags);
        EXPECT_EQ(view->m_layers[2].m_dest, FCRect(c.x, c.y, c.x + 20, c.y + 10));
        EXPECT_TRUE(view->isRegistered(2));
        EXPECT_EQ(view->m_layers[2].m_content.kind(), UxLayerSurface::kind8);
    }
}

TEST(LayerViewport, RegisteringAgainRedrawsWhereTheVisibleLayerWas)
{
    LayerView view;
    view.solid(0, whole, red);
    view.solid(4, FCRect(0, 0, 10, 10), green);
    view.composeAll();
    EXPECT_EQ(view.pixel(5, 5), green);
    view.solid(4, FCRect(30, 30, 40, 40), green);
    EXPECT_EQ(view.pixel(5, 5), red);   // composed at once, without a window repaint
    EXPECT_EQ(view->m_dirty.count(), 0);
    EXPECT_EQ(view->m_priorityList.count(), 2);
    view->unregisterLayer(4, 0);
    EXPECT_FALSE(view->isRegistered(4));
    EXPECT_EQ(view.pixel(35, 35), red);
    EXPECT_EQ(view->m_layers[4].m_owner, nullptr);
    EXPECT_EQ(view->m_priorityList.count(), 1);
}

TEST(LayerViewport, ShowingALayerSetsItsLevelOnlyWhenItWasHidden)
{
    LayerView view;
    view->registerLayer(6, 8, 8, 0, 0, 8, 8, 0, 0, 8, 8, 0, 0, -2, 16, -1, 0);
    view->showLayer(6, 255, 12);
    EXPECT_EQ(view->m_layers[6].m_level, 12);
    EXPECT_EQ(view->m_layers[6].m_visible, 1);
    view->showLayer(6, 255, 4);
    EXPECT_EQ(view->m_layers[6].m_level, 12);
    view->m_backgroundShown = 0;
    view->showLayer(-1, 255, 0);
    EXPECT_EQ(view->m_backgroundShown, 1);
}

// Shown through a reveal, a layer is composed first and painted piece by piece.
TEST(LayerViewport, ShowingThroughARevealComposesTheLayerAndPaintsIt)
{
    LayerView view(SW_SHOWNOACTIVATE);
    view->registerLayer(0, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0, 0, -2,
        16, -1, FCLayerViewport::register32Bit);
    view->m_layers[0].m_content.fill(green, nullptr, nullptr);
    view->showLayer(0, 11, -1);   // a wipe from the left
    EXPECT_EQ(view.pixel(viewWidth - 1, viewHeight - 1), green);
    HDC dc = GetDC(view->getHandle());
    EXPECT_EQ(GetPixel(dc, viewWidth - 1, viewHeight - 1), RGB(0, 255, 0));
    ReleaseDC(view->getHandle(), dc);
}

TEST(LayerViewport, IndexesOutsideTheLayersAreIgnored)
{
    LayerView view;
    for (int index : {-1, -2, -200, 200, 1000}) {
        SCOPED_TRACE(index);
        view->registerLayer(index, 8, 8, 0, 0, 8, 8, 0, 0, 8, 8, 0, 0, -2, 16, -1, 0);
        view->unregisterLayer(index, 1);
        view->showLayer(index == -1 ? -2 : index, 0, 16);
        view->assignLayerGroup(index);
        view->notifyLayer(index, 1);
        EXPECT_FALSE(view->isRegistered(index));
    }
    view->redrawLayer(-7, 1);
    view->redrawLayer(250, 1);
    view->invalidateLayer(-3);
    EXPECT_EQ(view->m_priorityList.count(), 0);
    EXPECT_EQ(view->m_notices.count(), 0);
    EXPECT_EQ(view->m_dirty.count(), 0);
    EXPECT_EQ(view->layerGroupValue(-1), nullptr);
    EXPECT_EQ(view->layerGroupValue(8), nullptr);
}

TEST(LayerViewport, AGroupsMaskLimitsItsLayers)
{
    LayerView view;
    view.solid(0, whole, red);
    FCVSurface mask(viewWidth, viewHeight, 0);
    FCRect open(0, 0, 32, viewHeight);
    mask.fill(255, &open);
    FCLayerGroup group = {};
    group.m_mask = &mask;
    group.m_first = 10;
    group.m_last = 19;
    view->m_groups[0] = &group;
    view.solid(12, whole, green);
    view.solid(20, FCRect(0, 0, viewWidth, 8), blue);   // outside the group
    EXPECT_EQ(view->m_layers[12].m_group, 0);
    EXPECT_EQ(view->m_layers[12].groupValue(), &mask);
    EXPECT_EQ(view->m_layers[20].m_group, -1);
    view.composeAll();
    EXPECT_EQ(view.pixel(10, 20), green);
    EXPECT_EQ(view.pixel(50, 20), red);
    EXPECT_EQ(view.pixel(50, 4), blue);
}

// A view composed in two stages: the top-left quarter of the view scaled to the whole of it,
// layers from index 10 on drawn over that.
struct TwoStageView : LayerView {
    FCVSurface24 source{viewWidth / 2, viewHeight / 2};
    FCVSurface24 target{viewWidth, viewHeight};
    TwoStageView()
    {
        view().m_scaleSource = &source;
        view().m_scaleTarget = &target;
        view().m_scaleSourceRect = FCRect(0, 0, viewWidth / 2, viewHeight / 2);
        view().m_scaleLayerLimit = 10;
    }
};

TEST(LayerViewport, TwoStageCompositionScalesTheLowerLayersUnderTheUpperOnes)
{
    TwoStageView view;
    view.solid(0, FCRect(0, 0, viewWidth / 2, viewHeight / 2), green);
    view.solid(10, FCRect(0, 0, 8, 8), blue);
    for (int mode : {1, 2, 4}) {
        SCOPED_TRACE(mode);
        view->m_scaleMode = mode;
        view->redrawRect(FCRect(0, 0, viewWidth / 2, viewHeight / 2), 0);
        EXPECT_EQ(layertest::pixelOf(view.source, 20, 20), green);
        EXPECT_EQ(view.pixel(4, 4), blue);                      // drawn over the scaled picture
        EXPECT_TRUE(nearColour(view.pixel(60, 44), green));     // mapped from (30, 22) of the source
        EXPECT_EQ(view->m_dirty.count(), 0);
    }

    // The limit divides the layers by index, whatever their priority: a start layer of index
    // 3 at priority 50 is scaled, one of index 14 at priority 2 is drawn over the scaled
    // picture as it is. Red on its left 8 columns shows on 16 once scaled.
    struct StartCase {
        int index, priority;
        uint32_t at12;   // the view at x 12
    };
    for (const StartCase& c : {StartCase{3, 50, red}, StartCase{14, 2, green}}) {
        SCOPED_TRACE(c.index);
        TwoStageView staged;
        FCLayerSurface& start = staged.solid(c.index, whole, green, 16, c.priority);
        const FCRect band(0, 0, 8, viewHeight);
        start.m_content.fill(red, &band, nullptr);
        staged->redrawRect(whole, 0);
        EXPECT_EQ(staged->m_startLayer, c.index);
        EXPECT_EQ(staged.pixel(4, 30), red);
        EXPECT_TRUE(nearColour(staged.pixel(12, 30), c.at12));
        EXPECT_TRUE(nearColour(staged.pixel(24, 30), green));
    }
}

// The window thread (here the test's thread) waits for the compositor lock without pumping
// messages while another thread composes and repaints: composing must leave the lock before
// it waits for the paint. The viewport is then destroyed while that thread still waits.
TEST(LayerViewport, ComposingNeverWaitsForThePaintUnderTheLock)
{
    LayerView view(SW_SHOWNOACTIVATE);
    view.solid(0, whole, green);
    view->invalidateLayer(-1);
    std::atomic<bool> composed{false};
    std::thread drawer([&view, &composed] {
        view->compose(1);
        composed = true;
    });
    const DWORD limit = GetTickCount() + 20000;
    bool sawComposedUnlocked = false;
    while (!sawComposedUnlocked && GetTickCount() < limit) {
        if (view->m_compositorLock.tryEnter()) {
            sawComposedUnlocked = view->m_dirty.count() == 0;
            view->m_compositorLock.leave();
        }
        Sleep(1);
    }
    EXPECT_TRUE(sawComposedUnlocked);
    if (sawComposedUnlocked)
        view.destroy();   // else the lock is still held: the paint below lets the drawer go
    hosttest::HostWindows::pumpUntil([&composed] { return composed.load(); });
    drawer.join();
    EXPECT_TRUE(composed);
}

// A worker of the scenario code's that composes and repaints until told to stop, run on
// the viewport's first worker thread.
unsigned __stdcall composeUntilStopped(void* argument)
{
    auto* view = static_cast<FCLayerViewport*>(argument);
    while (__atomic_load_n(&view->m_firstWorkerStop, __ATOMIC_SEQ_CST) == 0) {
        view->invalidateLayer(-1);
        view->compose(1);
    }
    return 0;
}

// The window thread destroys the viewport while the worker waits for its paint: the worker
// is stopped while its paints are served.
TEST(LayerViewport, DestroyingStopsAWorkerThatComposes)
{
    LayerView view(SW_SHOWNOACTIVATE);
    view.solid(0, whole, green);
    ASSERT_TRUE(view->m_firstWorker.start(&composeUntilStopped, &view.view(), 0));
    EXPECT_TRUE(hosttest::HostWindows::pumpUntil([&view] { return view.pixel(0, 0) == green; }));
    view.destroy();
}

} // namespace
