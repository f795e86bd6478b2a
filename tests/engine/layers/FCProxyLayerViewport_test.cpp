/*
 * Checks that mouse input sent to the output window reaches a target window with its position
 * rescaled, and that the output window goes when its own release is called but not on a release
 * message posted from elsewhere. The target's window procedure records what arrives in one list
 * that the first test reads. That test pumps the message queue before looking, so input counts
 * whether it was sent or posted on. The list is cleared before each message whose arrival is
 * checked.
 */
#include "engine/layers/FCProxyLayerViewport.h"

#include "support/ForeignSender.h"
#include "support/HostTestWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Received>& received()
{
    static std::vector<Received> messages;
    return messages;
}

LRESULT CALLBACK targetProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Other messages are left out so that window creation and follow-up messages cannot upset the
    // expected count of one.
    if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_DROPFILES)
        received().push_back({ message, wParam, lParam });
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND makeWindow(const char* className, WNDPROC procedure, int width, int height)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    // The result is not checked: the second test registers "ProxyHost" again, which fails, and the
    // class from the first test serves with the same procedure.
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, width, height, nullptr, nullptr, windowClass.hInstance,
        nullptr);
}

// Handles what is already queued for this thread and returns without waiting for more.
void pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

} // namespace

TEST(FCProxyLayerViewport, MouseInputReachesTheTargetAtItsOwnScale)
{
    HWND target = makeWindow("ProxyTarget", targetProcedure, 800, 600);
    HWND host = makeWindow("ProxyHost", DefWindowProcA, 100, 100);
    auto output = std::make_unique<FCProxyLayerViewport>(host, 0, 0, 1600, 1200);
    ASSERT_TRUE(output->create());
    EXPECT_EQ(4, output->getTypeId());
    EXPECT_STREQ("FCChildWindow", output->getClassName());

    // No target: nothing goes anywhere.
    SendMessageA(output->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(800, 600));
    pump();
    EXPECT_TRUE(received().empty());

    output->setTarget(target);
    // Output 1600 x 1200, target 800 x 600: x = 800 * 800 / 1600 = 400 and y = 600 * 600 / 1200 =
    // 300. The key flags in wParam pass unchanged.
    const UINT scaledMessages[] = { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE };
    for (UINT message : scaledMessages) {
        SCOPED_TRACE(message);
        received().clear();
        EXPECT_EQ(0, SendMessageA(output->getHandle(), message, MK_SHIFT, MAKELPARAM(800, 600)));
        pump();
        ASSERT_EQ(1u, received().size());
        EXPECT_EQ(message, received()[0].message);
        EXPECT_EQ(static_cast<WPARAM>(MK_SHIFT), received()[0].wParam);
        EXPECT_EQ(MAKELPARAM(400, 300), received()[0].lParam);
    }
    received().clear();
    // A drop is passed on with both words untouched, so (800, 600) is not halved here.
    EXPECT_EQ(0, SendMessageA(output->getHandle(), WM_DROPFILES, 0x1234, MAKELPARAM(800, 600)));
    pump();
    ASSERT_EQ(1u, received().size());
    EXPECT_EQ(static_cast<WPARAM>(0x1234), received()[0].wParam);
    EXPECT_EQ(MAKELPARAM(800, 600), received()[0].lParam);

    output.reset();
    DestroyWindow(host);
    DestroyWindow(target);
}

TEST(FCProxyLayerViewport, OnlyItsOwnReleaseDeletesIt)
{
    HWND host = makeWindow("ProxyHost", DefWindowProcA, 100, 100);
    // A plain pointer, because the release deletes the object; a smart pointer would delete it a
    // second time.
    auto* output = new FCProxyLayerViewport(host, 0, 0, 50, 50);
    ASSERT_TRUE(output->create());
    // Kept apart, since the object cannot be asked for its handle once it is gone.
    HWND window = output->getHandle();

    // Another program posts the release message with words of its own, and with the
    // object's very address, as one stepping through the heap comes to: the window stays.
    using testsupport::ForeignMessage;
    const UINT release = 0x4D0;
    const auto target = reinterpret_cast<DWORD_PTR>(window);
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess({{ForeignMessage::post, target, release, 0, 0},
        {ForeignMessage::post, target, release, 0x10, 0},
        {ForeignMessage::post, target, release, reinterpret_cast<DWORD_PTR>(output), 0}}));
    pump();
    EXPECT_TRUE(IsWindow(window));

    // Released from another thread, it goes when this thread takes its messages.
    std::thread([output] { output->release(); }).join();
    // Only the thread that made a window can destroy it, so the release called on the other thread
    // takes effect while this one pumps.
    EXPECT_TRUE(hosttest::HostWindows::pumpUntil([window] { return !IsWindow(window); }, 5000));
    DestroyWindow(host);
}
