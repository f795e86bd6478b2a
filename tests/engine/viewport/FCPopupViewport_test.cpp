// Popup viewports on this thread: sizes from the system metrics, the client viewport, and
// the close command of a popup without an owner.

#include "engine/viewport/FCPopupViewport.h"

#include "support/HostTestWindows.h"

#include <gtest/gtest.h>

namespace {

using hosttest::HostWindows;

TEST(PopupViewport, AFramedPopupAddsTheDialogFrameAndCaptionOfTheSystemMetrics)
{
    // The expected outer size is read from the system instead of written as a number, because
    // frame and caption sizes depend on the display settings. With a frame 3 wide, a client of 120
    // gives 120 + 2 * 3 = 126. The caption counts once, and only in the height.
    const int frameX = GetSystemMetrics(SM_CXDLGFRAME);
    const int frameY = GetSystemMetrics(SM_CYDLGFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    struct Case {
        int framed;
        int width, height;
    };
    const Case cases[] = {
        {1, 120 + 2 * frameX, 80 + caption + 2 * frameY},
        {0, 120, 80},
    };
    HostWindows windows(HostWindows::notActivated);
    for (const Case& c : cases) {
        FCPopupViewport popup(windows.client(), "popup", 30, 40, 120, 80, c.framed, nullptr);
        EXPECT_EQ(popup.keepActive(), 0);
        ASSERT_TRUE(popup.create(SW_SHOWNOACTIVATE));
        EXPECT_EQ(popup.getTypeId(), 6);
        EXPECT_EQ(popup.getWindowWidth(), c.width) << c.framed;
        EXPECT_EQ(popup.getWindowHeight(), c.height) << c.framed;
        FCRect placed;
        popup.getWindowRect(&placed);
        EXPECT_EQ(placed.left(), 30);
        EXPECT_EQ(placed.top(), 40);
        EXPECT_EQ((GetWindowLongA(popup.getHandle(), GWL_STYLE) & WS_CAPTION) == WS_CAPTION, c.framed == 1);

        FCViewport* client = popup.client();
        ASSERT_NE(client, nullptr);
        EXPECT_STREQ(client->getName().text(), "popupClient");
        // The client has to be a real child window of the popup, and its surface has to match the
        // client area, not the outer size.
        EXPECT_EQ(GetParent(client->getHandle()), popup.getHandle());
        EXPECT_EQ(client->getClientWidth(), 120);
        EXPECT_EQ(client->getClientHeight(), 80);
        EXPECT_EQ(client->m_surface.width(), 120);

        popup.resize(60, 50, TRUE);   // the client size: the frame comes on top
        // The client shrinks from 120 to 60 and from 80 to 50, so the outer size drops by exactly
        // 60 and 30 whether or not a frame is added. The left edge must stay at 30.
        EXPECT_EQ(popup.getWindowWidth(), c.width - 60) << c.framed;
        EXPECT_EQ(popup.getWindowHeight(), c.height - 30) << c.framed;
        popup.getWindowRect(&placed);
        EXPECT_EQ(placed.left(), 30);
    }
}

TEST(PopupViewport, AnOwnedPopupKeepsItsCaptionActive)
{
    FCOasys* const someHost = reinterpret_cast<FCOasys*>(0x1234);   // only stored here
    // The popup is never created as a window, so no parent is needed and the made-up host address
    // is never followed.
    FCPopupViewport owned(nullptr, "owned", 0, 0, 10, 10, 1, someHost);
    EXPECT_EQ(owned.keepActive(), 1);
    owned.setKeepActive(0);
    EXPECT_EQ(owned.keepActive(), 0);
    // init derives the flag from the stored owner again, which undoes setKeepActive(0). It also
    // keeps the framed choice of the constructor, so the width of 3 gains two frames.
    owned.init(1, 2, 3, 4);
    EXPECT_EQ(owned.keepActive(), 1);
    EXPECT_EQ(owned.getX(), 1);
    EXPECT_EQ(owned.getWidth(), 3 + 2 * GetSystemMetrics(SM_CXDLGFRAME));
}

TEST(PopupViewport, TheThirtyTwoBitPopupHasAThirtyTwoBitClient)
{
    HostWindows windows(HostWindows::notActivated);
    FCPopupViewport24 popup(windows.client(), "deep", 0, 0, 32, 16, 0, nullptr);
    ASSERT_TRUE(popup.create(SW_HIDE));
    ASSERT_NE(popup.client(), nullptr);
    EXPECT_EQ(popup.client()->getTypeId(), 13);
    EXPECT_EQ(popup.client()->m_surface.width(), 32);
    EXPECT_FALSE(IsWindowVisible(popup.getHandle()));
}

TEST(PopupViewport, WithoutAnOwnerTheCloseCommandClosesThePopup)
{
    HostWindows windows(HostWindows::notActivated);
    FCPopupViewport popup(windows.client(), "loose", 0, 0, 32, 16, 1, nullptr);
    ASSERT_TRUE(popup.create(SW_SHOWNOACTIVATE));
    // The handle is taken before the command, because IsWindow needs the old value once the window
    // is gone.
    HWND handle = popup.getHandle();
    popup.sendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(handle));
}

} // namespace
