// Viewports and popups made by the window thread on request: their pictures, the popup
// origins and placement, a popup's client in the window list, destruction, and the popups'
// activation.

#include "support/DisplayCursor.h"
#include "support/HostTestWindows.h"
#include "support/LayerTestViews.h"
#include "support/TestPaths.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/viewport/FCPopupViewport.h"

#include "core/threads/OwnMessages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using hosttest::HostWindows;
using hosttest::onScenarioSide;

// One window asked for; the window made, or null. Popups are asked for hidden: a shown one
// takes the activation from whatever window has it, which may be another test program's.
FCVWin* request(FCOasys& host, const char* name, int typeId, const FCRect& rect, const char* imageOrFill,
    const char* parent = "", int draggable = 0)
{
    // The lambda writes this local by reference and the return reads it, so the helper must not
    // come back before the lambda has run. It stays null when the request makes nothing, which the
    // callers' ASSERT_NE checks catch.
    FCVWin* made = nullptr;
    onScenarioSide([&] {
        FCWindowRequest asking(&host);
        // Only the two popup kinds are asked for with 0 as the shown argument; every other type id
        // gets 1, and the tests expect those viewports to be visible right after the request.
        const bool popup = typeId == FCOasys::popupTypeId || typeId == FCOasys::barePopupTypeId;
        asking.create(name, typeId, parent, popup ? 0 : 1, rect, imageOrFill, 0, draggable);
        made = asking.m_created;
    });
    return made;
}

const char* fillIndex(int index)
{
    // The request takes a path or a palette index through the same pointer parameter. Going
    // through INT_PTR widens the int to pointer size first. The result is a number and must never
    // be dereferenced; index 0 becomes a null pointer.
    return reinterpret_cast<const char*>(static_cast<INT_PTR>(index));
}

FCRect windowRect(const FCVWin* window)
{
    // The rectangle is the outer one in screen coordinates, so a framed popup measures wider here
    // than the picture it was asked for.
    FCRect rect;
    window->getWindowRect(&rect);
    return rect;
}

TEST(ViewportRequests, EveryViewportAndPopupKindIsMadeWithItsPicture)
{
    // Declared before the host because the host is built on its client window; locals are
    // destroyed in reverse order, so the host goes first and the windows after it.
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());

    // The rectangle is left, top, right, bottom with exclusive far edges: 50 - 10 = 40 wide and 40
    // - 10 = 30 high, which makes (39, 29) the last pixel. The cast gives null for a failed
    // request and for a wrong class alike.
    auto* view = dynamic_cast<FCViewport*>(request(host, "view", 5, FCRect(10, 10, 50, 40), fillIndex(7), "", 1));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetParent(view->getHandle()), windows.client());
    EXPECT_EQ(view->getClientWidth(), 40);
    EXPECT_EQ(view->m_surface.getPixel(39, 29), 7);
    EXPECT_TRUE(IsWindowVisible(view->getHandle()));
    EXPECT_EQ(view->isDraggable(), 1);

    // Naming "view" as the parent hangs this window under that viewport instead of under the
    // client window.
    auto* deep = dynamic_cast<FCViewport24*>(request(host, "deep", 13, FCRect(0, 0, 20, 20), fillIndex(0), "view"));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(GetParent(deep->getHandle()), view->getHandle());
    EXPECT_EQ(deep->m_surface.width(), 20);

    const int frameX = GetSystemMetrics(SM_CXDLGFRAME);
    // A popup's place is asked for relative to the client window but measured on the screen, so
    // the expected corner is (5, 6) carried over by ClientToScreen.
    POINT origin = {5, 6};
    ClientToScreen(windows.client(), &origin);
    auto* framed = dynamic_cast<FCPopupViewport*>(request(host, "framed", 6, FCRect(5, 6, 105, 56), fillIndex(4)));
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(windowRect(framed).left(), origin.x);
    EXPECT_EQ(windowRect(framed).top(), origin.y);
    // The frame is added outside the requested size: 105 - 5 = 100 for the picture plus one frame
    // width on each side. The client therefore still has the pixel (99, 49).
    EXPECT_EQ(windowRect(framed).width(), 100 + 2 * frameX);
    ASSERT_NE(framed->client(), nullptr);
    EXPECT_EQ(framed->client()->m_surface.getPixel(99, 49), 4);
    // The client is listed as a window of its own, under the popup's name with "Client" appended.
    EXPECT_EQ(host.findWindowByName("framedClient"), framed->client());

    // Asked for as type 8, the window reports type 6 afterwards. It has no frame, so its outer
    // size is exactly the 100 by 50 requested.
    FCVWin* bare = request(host, "bare", 8, FCRect(5, 6, 105, 56), fillIndex(0));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTypeId(), 6);
    EXPECT_EQ(windowRect(bare).width(), 100);
    EXPECT_EQ(windowRect(bare).height(), 50);
    EXPECT_EQ(host.windowCount(), 6);

    // A popup goes with its client; the viewports stay.
    HWND popupHandle = framed->getHandle(), clientHandle = framed->client()->getHandle();
    // The handles are copied beforehand because neither the popup nor its client may be touched
    // after this call. Two entries leave the list, "framed" and "framedClient", which takes the
    // count from 6 to 4.
    onScenarioSide([&] { host.winDestroy("framed"); });
    EXPECT_EQ(host.windowCount(), 4);
    EXPECT_EQ(host.findWindowByName("framedClient"), nullptr);
    EXPECT_FALSE(IsWindow(popupHandle));
    EXPECT_FALSE(IsWindow(clientHandle));
    EXPECT_TRUE(IsWindow(deep->getHandle()));
}

// A 2 x 2 picture of index 1 (red) with index 2 (green) at (1, 1).
std::string tileFile()
{
    // Both picture tests write this same name, each one before it loads the file.
    const std::string file = testsupport::scratchDir() + "\\tile.bmp";
    FCVSurface tile(2, 2, 1);
    // RGBQUAD runs blue, green, red, reserved, so {0, 0, 255, 0} is red and {0, 255, 0, 0} is
    // green.
    RGBQUAD table[256] = {};
    table[1] = RGBQUAD{0, 0, 255, 0};
    table[2] = RGBQUAD{0, 255, 0, 0};
    tile.setPaletteEntries(table, 1, 2);
    *tile.pixelAddress(1, 1) = 2;
    tile.saveBmp(file.c_str());
    return file;
}

TEST(ViewportRequests, AViewportTilesItsImageFile)
{
    const std::string file = tileFile();
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    auto* view = dynamic_cast<FCViewport*>(request(host, "tiled", 5, FCRect(0, 0, 5, 5), file.c_str()));
    ASSERT_NE(view, nullptr);
    // Repeating the 2 x 2 tile puts index 2 where x and y are both odd: (3, 1) falls on tile pixel
    // (1, 1), while (4, 4) falls on (0, 0). The odd size of 5 also makes the last row and column
    // show half a tile.
    const int expected[5][5] = {{1, 1, 1, 1, 1}, {1, 2, 1, 2, 1}, {1, 1, 1, 1, 1}, {1, 2, 1, 2, 1}, {1, 1, 1, 1, 1}};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(view->m_surface.getPixel(x, y), expected[y][x]) << x << "," << y;
    // The picture's own colours have to arrive with its indices, or index 2 would show some other
    // colour.
    EXPECT_EQ(view->m_surface.colorTable()[2].rgbGreen, 255);
}

TEST(ViewportRequests, ALayerViewportShowsItsPictureInLayerZeroComposed)
{
    const std::string file = tileFile();
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    auto* view = dynamic_cast<FCLayerViewport*>(request(host, "stage", 14, FCRect(4, 4, 36, 28), file.c_str()));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetParent(view->getHandle()), windows.client());
    EXPECT_TRUE(IsWindowVisible(view->getHandle()));
    const FCLayerSurface& ground = view->m_layers[0];
    EXPECT_TRUE(view->isRegistered(0));
    EXPECT_EQ(ground.m_visible, 1);
    EXPECT_EQ(ground.m_level, 16);
    EXPECT_EQ(ground.m_colorKey, -2);
    // The layer covers the whole viewport in the viewport's own coordinates: 36 - 4 = 32 by 28 - 4
    // = 24, starting at 0 and not at 4.
    EXPECT_EQ(ground.m_dest, FCRect(0, 0, 32, 24));
    EXPECT_EQ(view->m_startLayer, 0);
    const uint32_t red = 0xFF0000, green = 0x00FF00;
    // The first two and last two rows and columns are sampled, which shows the tiling reaching
    // every edge. At (31, 23) both coordinates are odd, so that corner is green.
    for (int y : {0, 1, 22, 23}) {
        for (int x : {0, 1, 30, 31})
            EXPECT_EQ(layertest::pixelOf(view->m_surface, x, y), x % 2 == 1 && y % 2 == 1 ? green : red) << x << "," << y;
    }

    auto* filled = dynamic_cast<FCLayerViewport*>(request(host, "filled", 14, FCRect(0, 0, 8, 8), fillIndex(9)));
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->m_layers[0].m_content.getPixel(7, 7), 9u);
    // The layer keeps the palette index while the composed surface holds a colour, so the expected
    // value is built from the layer's own table as 0xRRGGBB.
    const RGBQUAD entry = filled->m_layers[0].m_content.surface8()->colorTable()[9];
    EXPECT_EQ(layertest::pixelOf(filled->m_surface, 7, 7),
        uint32_t(entry.rgbRed) << 16 | uint32_t(entry.rgbGreen) << 8 | entry.rgbBlue);
    onScenarioSide([&] { host.winDestroy("stage"); });
    EXPECT_EQ(host.findWindowByName("stage"), nullptr);
}

// A layer viewport's notice of a sound's end comes as a posted WM_LBUTTONDOWN: the window
// thread queues it without taking it for the click that an armed wait waits for.
TEST(ViewportRequests, ALayerViewportsSoundNoticeIsNoClick)
{
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    auto* view = dynamic_cast<FCLayerViewport*>(request(host, "stage", 14, FCRect(0, 0, 16, 16), fillIndex(0)));
    ASSERT_NE(view, nullptr);
    // A mouse message carries y in the high word and x in the low one, so this is a press at (6,
    // 5).
    const LPARAM press = (5 << 16) | 6;
    onScenarioSide([&] {
        // The wait is armed before either message is posted. The notice goes first with 7 as its
        // lParam: had it been taken for the click, the host would have recorded 7 instead of the
        // press.
        HANDLE accepted = host.armInput(FCOasys::inputModeAnyKey);
        ownMessages::post(view->getHandle(), WM_LBUTTONDOWN, FCLayerViewport::soundEndNotice, 7);
        PostMessageA(view->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, press);
        EXPECT_EQ(WaitForSingleObject(accepted, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    });
    EXPECT_EQ(shared::load(host.m_inputCode), FCOasys::inputLeftButton);
    EXPECT_EQ(shared::load(host.m_inputLParam), press);
    FCLVMouseInput notice;
    // The notice is the first entry out of the view's queue, and its 7 comes back as m_x.
    ASSERT_TRUE(view->popInput(notice));
    EXPECT_EQ(notice.m_kind, FCLVMouseInput::kindSoundEnd);
    EXPECT_EQ(notice.m_x, 7);
}

TEST(ViewportRequests, PopupOriginsCoverTheScreenOrStartAtTheCursor)
{
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    const int screen = FCWindowDescriptor::screenOrigin, cursor = FCWindowDescriptor::cursorOrigin;

    // With all four edges set to the marker, the popup takes the screen's full width and height.
    FCVWin* whole = request(host, "whole", 8, FCRect(screen, screen, screen, screen), fillIndex(0));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(windowRect(whole), FCRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));

    ASSERT_TRUE(testsupport::putCursor({50, 60}));
    // The far edges are the marker plus an extent, so the size survives as the difference, 200 by
    // 100. With the cursor at (50, 60) the popup ends at (250, 160).
    FCVWin* atCursor = request(host, "cursor", 8, FCRect(cursor, cursor, cursor + 200, cursor + 100), fillIndex(0));
    ASSERT_NE(atCursor, nullptr);
    EXPECT_EQ(windowRect(atCursor), FCRect(50, 60, 250, 160));
}

// A minimised window lies far left of the screen; a parent moved there stands for one.
TEST(ViewportRequests, APopupOverAParentFarOffTheScreenIsPlacedAtTheScreenOrigin)
{
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    FCVWin* parent = request(host, "screen", FCOasys::screenWindowTypeId, FCRect(), fillIndex(0));
    ASSERT_NE(parent, nullptr);
    // At the parent's position plus (10, 10) the popup would lie near -31990, out of sight. The
    // expected place is (0, 0), so the requested offset is dropped as well.
    MoveWindow(parent->getHandle(), -32000, -32000, 100, 100, FALSE);
    FCVWin* popup = request(host, "over", 8, FCRect(10, 10, 30, 30), fillIndex(0), "screen");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(windowRect(popup).left(), 0);
    EXPECT_EQ(windowRect(popup).top(), 0);
}

TEST(ViewportRequests, OwnedPopupsIgnoreTheCloseCommandAndFollowTheActivation)
{
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    auto* popup = dynamic_cast<FCPopupViewport*>(request(host, "owned", 6, FCRect(0, 0, 40, 30), fillIndex(0)));
    ASSERT_NE(popup, nullptr);
    // SendMessage returns only after the window procedure has handled the command, so the check
    // below needs no waiting.
    SendMessageA(popup->getHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(popup->getHandle()));

    // The display's activation moves with other test programs too, and the host hands each
    // change on: a state is asked for again until it is seen.
    for (int wanted : {0, 1, 0}) {
        bool seen = false;
        // Each state gets up to ten tries of one second. The first 0 may hold already; the
        // following 1 and 0 show the change in both directions.
        for (int attempt = 0; attempt < 10 && !seen; ++attempt) {
            // The message goes to the thread and not to a window, so it takes effect only while
            // messages are pumped, which the next line does.
            ownMessages::post(host.m_windowThread, FCOasys::msgActivatePopups, wanted, 0);
            seen = HostWindows::pumpUntil([&] { return popup->keepActive() == wanted; }, 1000);
        }
        EXPECT_TRUE(seen) << wanted;
    }
}

} // namespace
