// The AVI view with movies of our own: every MCI notification, the end of a play or the
// abort a stop causes, presses space once for the parent and signals the view's event; a
// view whose file does not open plays nothing, with no box; and the window thread makes the view on
// request, whose end then ends the scenario's input wait like a click.

#include "engine/movie/FCAviView.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"

#include "support/HostTestWindows.h"
#include "support/MovieTestFiles.h"

#include <gtest/gtest.h>

#include <mmsystem.h>
#include <vfw.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using hosttest::HostWindows;

int g_spaces = 0;          // space keys posted to the parent
int g_notifications = 0;   // MM_MCINOTIFY the view was sent
WPARAM g_lastNotification = 0;
WNDPROC g_viewProcedure = nullptr;

LRESULT CALLBACK parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && wParam == VK_SPACE)
        ++g_spaces;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Counts the notifications on their way to the view.
LRESULT CALLBACK countingViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == MM_MCINOTIFY) {
        ++g_notifications;
        g_lastNotification = wParam;
    }
    return CallWindowProcA(g_viewProcedure, window, message, wParam, lParam);
}

void drain()
{
    HostWindows::pumpUntil([] { return false; }, 0);
    HostWindows::pumpUntil([] { return false; }, 0);
}

bool notified(int count)
{
    return HostWindows::pumpUntil([count] { return g_notifications >= count; }, 60000);
}

class AviViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_spaces = g_notifications = 0;
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = parentProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "AviViewTestParent";
        RegisterClassA(&windowClass);
        m_parent = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 160, nullptr,
            nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override
    {
        delete m_view;
        DestroyWindow(m_parent);
        drain();
    }

    FCAviView& makeView(const std::string& file)
    {
        m_view = new FCAviView(m_parent, "movie", FCRect(0, 0, 160, 120));
        m_view->setFile(file.c_str());
        m_view->setPosition(8, 12);
        EXPECT_TRUE(m_view->create());
        g_viewProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_view->getHandle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countingViewProcedure)));
        return *m_view;
    }
    LRESULT send(UINT message) { return SendMessageA(m_view->getHandle(), message, 0, 0); }

    HWND m_parent = nullptr;
    FCAviView* m_view = nullptr;
};

TEST_F(AviViewTest, EachNotificationPressesSpaceOnceAndSignalsTheEvent)
{
    FCAviView& view = makeView(movietest::saveMovie("short.avi", movietest::pictureMovie(6, 10, 0x0000FF, true)));
    ASSERT_NE(view.mciWindow().deviceId(), 0u);
    EXPECT_EQ(view.event().wait(0), WAIT_OBJECT_0);   // made signalled
    RECT placed = {};
    GetWindowRect(view.mciWindow().window(), &placed);
    MapWindowPoints(nullptr, view.getHandle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 8);
    EXPECT_EQ(placed.top, 12);

    // Played to the end.
    view.event().reset();
    EXPECT_EQ(send(FCAviView::msgPlay), 0);
    ASSERT_TRUE(notified(1));
    drain();
    EXPECT_EQ(g_lastNotification, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
    EXPECT_EQ(g_spaces, 1);
    EXPECT_EQ(view.event().wait(0), WAIT_OBJECT_0);

    // Played from the start again and stopped at once: the play is aborted.
    SendMessageA(view.mciWindow().window(), MCI_SEEK, 0, MCIWND_START);
    view.event().reset();
    EXPECT_EQ(send(FCAviView::msgPlay), 0);
    EXPECT_EQ(send(FCAviView::msgStop), 0);
    ASSERT_TRUE(notified(2));
    drain();
    EXPECT_EQ(g_spaces, g_notifications);
    EXPECT_EQ(view.event().wait(0), WAIT_OBJECT_0);
}

TEST_F(AviViewTest, AFileThatDoesNotOpenLeavesTheViewQuietWithoutABox)
{
    const std::string files[] = {
        testsupport::scratchDir() + "\\missing.avi",
        movietest::saveMovie("tone-only.avi", movietest::toneMovie(300)),   // no picture for the AVI player
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        delete m_view;
        FCAviView& view = makeView(file);
        view.event().reset();
        EXPECT_EQ(send(FCAviView::msgPlay), 0);
        EXPECT_EQ(send(FCAviView::msgStop), 0);
        drain();
        EXPECT_EQ(g_spaces, 0);
        EXPECT_EQ(view.event().wait(0), static_cast<DWORD>(WAIT_TIMEOUT));
    }
}

TEST(AviViewRequests, TheWindowThreadMakesAViewWhoseEndEndsAnInputWait)
{
    const std::string file = movietest::saveMovie("requested.avi", movietest::pictureMovie(5, 10, 0x00FF00, false));
    HostWindows windows;
    FCOasys host(windows.client());

    // A stage viewport, and the view on it with its MCI window at (option, draggable).
    FCVWin* stage = nullptr;
    FCAviView* view = nullptr;
    std::atomic<bool> made{false};
    std::thread maker([&] {
        FCWindowRequest stageRequest(&host);
        stageRequest.create("stage", FCOasys::viewportTypeId, "", 1, FCRect(0, 0, 200, 150), nullptr, 0, 0);
        stage = stageRequest.m_created;
        FCWindowRequest viewRequest(&host);
        viewRequest.create("movie", FCOasys::aviViewTypeId, "stage", 1, FCRect(10, 10, 170, 130), file.c_str(), 4, 6);
        view = dynamic_cast<FCAviView*>(viewRequest.m_created);
        made = true;
    });
    ASSERT_TRUE(HostWindows::pumpUntil([&] { return made.load(); }));
    maker.join();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTypeId(), 37);
    EXPECT_EQ(GetParent(view->getHandle()), stage->getHandle());
    EXPECT_TRUE(view->movieFile() == file.c_str());
    RECT placed = {};
    GetWindowRect(view->mciWindow().window(), &placed);
    MapWindowPoints(nullptr, view->getHandle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 4);
    EXPECT_EQ(placed.top, 6);

    // The scenario waits for a click; the movie, played once the wait is armed, gives it.
    std::atomic<int> input{-1};
    std::thread waiter([&] { input = host.waitInput(600, FCOasys::inputModeEnterEscape, 0); });
    std::thread player([&] {
        while (shared::load(host.m_inputArmed) == 0)
            Sleep(5);
        SendMessageA(view->getHandle(), FCAviView::msgPlay, 0, 0);
    });
    EXPECT_TRUE(HostWindows::pumpUntil([&] { return input.load() != -1; }, 70000));
    waiter.join();
    player.join();
    EXPECT_EQ(input.load(), FCOasys::inputEnter);
}

} // namespace
