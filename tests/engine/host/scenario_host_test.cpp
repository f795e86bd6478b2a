// The scenario host without scenario DLLs: input waits and the codes that end them, window
// requests and their handshake, the close decision, window drags and the window thread's
// modal loops, and the main thread's wait for the scenario thread.

#include "support/HostTestWindows.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCPopupMenuRequest.h"
#include "engine/host/FCWindowRequest.h"

#include "core/system/OwnMemory.h"
#include "core/threads/OwnMessages.h"
#include "core/threads/UxCallbackGuard.h"
#include "core/window/FCWindow.h"
#include "core/Diagnostic.h"

#include "support/DialogDriver.h"
#include "support/DisplayCursor.h"
#include "support/FailingNothrowNew.h"

#include "core/window/window_test_ids.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using hosttest::HostWindows;
using hosttest::clientLog;

const int anyKey = FCOasys::inputModeAnyKey;
const int enterEscape = FCOasys::inputModeEnterEscape;

// Runs work on a thread of the scenario's side while this thread serves its windows.
template<class Work> void onScenarioSide(Work work)
{
    std::atomic<bool> done{false};
    std::thread side([&] {
        work();
        done = true;
    });
    bool finished = HostWindows::pumpUntil([&] { return done.load(); }, 20000);
    side.join();
    ASSERT_TRUE(finished);
}

// A shown screen window (type 12) of that name, requested from the scenario's side; null
// when none was made.
FCVWin* requestScreen(FCOasys& host, const char* name)
{
    FCVWin* created = nullptr;
    onScenarioSide([&] {
        FCWindowRequest request(&host);
        request.create(name, FCOasys::screenWindowTypeId, "", 1, FCRect(), nullptr, 0, 0);
        created = request.m_created;
    });
    return created;
}

bool waitArmed(FCOasys& host)
{
    return HostWindows::pumpUntil([&] { return shared::load(host.m_inputArmed) != 0; }, 5000);
}

// Starts an input wait on another thread; result() joins it.
class PendingWait {
public:
    PendingWait(FCOasys& host, int time, int mode, int inMilliseconds)
        : m_result(-100), m_threw(false), m_done(false)
    {
        m_thread = std::thread([=, &host] {
            try {
                m_result = host.waitInput(time, mode, inMilliseconds);
            } catch (const ExitScenarioException&) {
                m_threw = true;
            }
            m_done = true;
        });
    }
    ~PendingWait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool finishes(DWORD timeoutMs = 5000) { return HostWindows::pumpUntil([&] { return m_done.load(); }, timeoutMs); }
    bool isDone() const { return m_done; }
    int result()
    {
        m_thread.join();
        return m_result;
    }
    bool threw()
    {
        m_thread.join();
        return m_threw;
    }

private:
    std::thread m_thread;
    std::atomic<int> m_result;
    std::atomic<bool> m_threw;
    std::atomic<bool> m_done;
};

TEST(ScenarioHost, InputCodesEndAWaitAsItsModeAsks)
{
    struct Case {
        int mode;
        int ignored;   // posted first; the wait must not end with it
        int code;
        int expected;
    };
    const Case cases[] = {
        {enterEscape, 'A', FCOasys::inputLeftButton, 13},
        {enterEscape, VK_SHIFT, 13, 13},
        {enterEscape, 'A', 32, 13},
        {enterEscape, 'Z', FCOasys::inputRightButton, 27},
        {enterEscape, VK_TAB, 27, 27},
        {enterEscape, 'A', 0xFFF1, 0xFFF1},
        {enterEscape, 'A', 0xFFF2, 0xFFF2},
        {anyKey, VK_SHIFT, 'A', 'A'},
        {anyKey, VK_CONTROL, FCOasys::inputLeftButton, 1},
        {3, VK_SHIFT, VK_F10, VK_F10},   // any other mode is the any-key mode
    };
    HostWindows windows;
    FCOasys host(windows.client());
    for (const Case& c : cases) {
        PendingWait wait(host, -1, c.mode, 0);
        ASSERT_TRUE(waitArmed(host));
        // The window thread takes the two in order: a wait ended by the first answers it.
        ownMessages::post(host.m_windowThread, FCOasys::msgInputCode, c.ignored, 0);
        ownMessages::post(host.m_windowThread, FCOasys::msgInputCode, c.code, 0x1234);
        ASSERT_TRUE(wait.finishes());
        EXPECT_EQ(wait.result(), c.expected) << "mode " << c.mode << " code " << c.code;
        EXPECT_EQ(shared::load(host.m_inputArmed), 0);
        EXPECT_EQ(host.m_inputEvent.wait(0), WAIT_OBJECT_0);
    }
}

TEST(ScenarioHost, KeysClicksAndTheWheelOnTheMainWindowReachAnArmedWait)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        int mode;
        int expected;
    };
    const Case cases[] = {
        {WM_KEYDOWN, 'Q', anyKey, 'Q'},
        {WM_LBUTTONDOWN, MK_LBUTTON, enterEscape, 13},
        {WM_KEYDOWN, VK_RETURN, enterEscape, 13},
        {WM_KEYDOWN, VK_ESCAPE, enterEscape, 27},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), enterEscape, 0xFFF1},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), anyKey, 0xFFF2},
        {WM_SYSKEYDOWN, VK_F10, anyKey, VK_F10},
    };
    HostWindows windows;
    FCOasys host(windows.client());
    for (const Case& c : cases) {
        PendingWait wait(host, -1, c.mode, 0);
        ASSERT_TRUE(waitArmed(host));
        PostMessageA(windows.main(), c.message, c.wParam, 0);
        ASSERT_TRUE(wait.finishes()) << "message " << c.message;
        EXPECT_EQ(wait.result(), c.expected) << "message " << c.message;
    }
}

TEST(ScenarioHost, WaitsRunOutInTenthsOrMillisecondsOrNever)
{
    HostWindows windows;
    FCOasys host(windows.client());
    struct Case {
        int time;
        int inMilliseconds;
        DWORD atLeastMs;
        DWORD belowMs;
    };
    const Case cases[] = {{5, 0, 450, 3000}, {30, 1, 25, 400}};
    for (const Case& c : cases) {
        DWORD start = GetTickCount();
        PendingWait wait(host, c.time, anyKey, c.inMilliseconds);
        ASSERT_TRUE(wait.finishes());
        DWORD elapsed = GetTickCount() - start;
        EXPECT_EQ(wait.result(), FCOasys::inputTimedOut);
        EXPECT_GE(elapsed, c.atLeastMs);
        EXPECT_LT(elapsed, c.belowMs);
        EXPECT_EQ(host.m_inputEvent.wait(0), WAIT_OBJECT_0);   // free for the next wait
    }

    PendingWait endless(host, -1, anyKey, 0);
    ASSERT_TRUE(waitArmed(host));
    EXPECT_FALSE(endless.finishes(1500));
    ownMessages::post(host.m_windowThread, FCOasys::msgInputCode, 'X', 0);
    ASSERT_TRUE(endless.finishes());
    EXPECT_EQ(endless.result(), 'X');
}

TEST(ScenarioHost, TheExitEventEndsAWaitWithTheExitException)
{
    HostWindows windows;
    FCOasys host(windows.client());
    PendingWait wait(host, -1, enterEscape, 0);
    ASSERT_TRUE(waitArmed(host));
    host.m_exitEvent.set();
    ASSERT_TRUE(wait.finishes());
    EXPECT_TRUE(wait.threw());
    EXPECT_EQ(host.m_inputEvent.wait(0), WAIT_OBJECT_0);
}

TEST(ScenarioHost, AWindowRequestForAnExistingNameReturnsThatWindow)
{
    HostWindows windows;
    FCOasys host(windows.client());
    FCVWin* first = nullptr;
    FCVWin* again = nullptr;
    FCVWin* unknown = reinterpret_cast<FCVWin*>(1);
    FCVWin* orphan = reinterpret_cast<FCVWin*>(1);
    onScenarioSide([&] {
        FCWindowRequest request(&host);
        request.create("screen", FCOasys::screenWindowTypeId, "", 0, FCRect(), nullptr, 0, 0);
        first = request.m_created;
        request.create("screen", 9, "", 1, FCRect(0, 0, 10, 10), "picture.mcg", 0, 0);
        again = request.m_created;
        request.create("nine", 9, "", 1, FCRect(), nullptr, 0, 0);
        unknown = request.m_created;
        request.create("orphan", FCOasys::screenWindowTypeId, "no such parent", 1, FCRect(), nullptr, 0, 0);
        orphan = request.m_created;
    });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTypeId(), FCOasys::screenWindowTypeId);
    EXPECT_TRUE(IsWindow(first->getHandle()));
    EXPECT_EQ(again, first);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(orphan, nullptr);
    EXPECT_EQ(host.windowCount(), 1);
    EXPECT_EQ(host.m_windowOperationEvent.wait(0), WAIT_OBJECT_0);

    HWND handle = first->getHandle();
    onScenarioSide([&] { host.winDestroy("screen"); });
    EXPECT_EQ(host.windowCount(), 0);
    EXPECT_FALSE(IsWindow(handle));
}

TEST(ScenarioHost, ARequestThatPostsNothingFreesTheHandshake)
{
    HostWindows windows;
    FCOasys host(windows.client());

    // Closed while the main window is minimised: the request throws and frees the event.
    ShowWindow(windows.main(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(windows.main()));
    std::atomic<bool> threw{false};
    std::thread side([&] {
        FCWindowRequest request(&host);
        try {
            request.create("screen", FCOasys::screenWindowTypeId, "", 1, FCRect(), nullptr, 0, 0);
        } catch (const ExitScenarioException&) {
            threw = true;
        }
    });
    // The request has taken the handshake once the event is reset; it then waits for the
    // main window to come back.
    ASSERT_TRUE(HostWindows::pumpUntil([&] { return host.m_windowOperationEvent.wait(0) == WAIT_TIMEOUT; }, 5000));
    host.m_exitEvent.set();
    HostWindows::pumpUntil([&] { return threw.load(); }, 5000);
    side.join();
    EXPECT_TRUE(threw);
    EXPECT_EQ(host.m_windowOperationEvent.wait(0), WAIT_OBJECT_0);
    ShowWindow(windows.main(), SW_RESTORE);

    // The window thread has ended: nothing is posted and nothing waits.
    host.endWindowThread();
    ASSERT_EQ(host.m_windowThread.wait(5000), WAIT_OBJECT_0);
    FCVWin* created = reinterpret_cast<FCVWin*>(1);
    onScenarioSide([&] {
        FCWindowRequest request(&host);
        request.create("late", FCOasys::screenWindowTypeId, "", 1, FCRect(), nullptr, 0, 0);
        created = request.m_created;
        host.winDestroy("late");
    });
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(host.m_windowOperationEvent.wait(0), WAIT_OBJECT_0);
}

TEST(ScenarioHost, ARequestThatTheWindowThreadRefusesIsAnsweredAsAFailure)
{
    HostWindows windows;
    FCOasys host(windows.client());
    ASSERT_NE(requestScreen(host, "kept"), nullptr);
    // No name, and a name longer than any text a request may hand over: nothing is made or
    // destroyed, and each requester is answered.
    const std::string tooLong(ownMemory::textLimit, 'n');
    FCVWin* created = reinterpret_cast<FCVWin*>(1);
    onScenarioSide([&] {
        host.winDestroy(nullptr);
        host.winDestroy(tooLong.c_str());
        FCWindowRequest request(&host);
        request.create(tooLong.c_str(), FCOasys::screenWindowTypeId, "", 1, FCRect(), nullptr, 0, 0);
        created = request.m_created;
    });
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(host.windowCount(), 1);
    EXPECT_EQ(host.m_windowOperationEvent.wait(0), WAIT_OBJECT_0);
    // A popup menu's requester whose record cannot be read is answered too.
    host.m_menuEvent.reset();
    host.m_windowThread.postMessage(FCOasys::msgTrackPopupMenu, 0, 0);
    EXPECT_TRUE(HostWindows::pumpUntil([&] { return host.m_menuEvent.wait(0) == WAIT_OBJECT_0; }));
    EXPECT_NE(requestScreen(host, "after"), nullptr);
}

TEST(ScenarioHost, AFailureWhileCreatingAWindowIsReportedThereAndReleasesTheRequester)
{
    HostWindows windows;
    FCOasys host(windows.client());
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
    testsupport::g_failNothrowSize = sizeof(FCWindow);   // an FCScreenWindow adds no fields
    EXPECT_EQ(requestScreen(host, "screen"), nullptr);
    ASSERT_TRUE(HostWindows::pumpUntil([&] { return driver.sawDialog(); }));
    EXPECT_EQ(driver.text(), "メモリが足りません！");
    EXPECT_EQ(driver.title(), "FCOasys - winCreate");
    EXPECT_NE(requestScreen(host, "screen"), nullptr);
}

// A window whose type cannot be told, as a scenario's own window class might fail.
// Throws when first asked for its type. Only once: the box it brings up moves the activation,
// and the popups' activation asks every window's type again.
class UntellableWindow : public FCVWin {
public:
    int getTypeId() const override
    {
        if (m_asked.exchange(true))
            return 2;
        throw std::runtime_error("no type to tell");
    }

private:
    mutable std::atomic<bool> m_asked{false};
};

TEST(ScenarioHost, WhatAWindowThreadOperationLetsOutIsReportedThereLikeADiagnostic)
{
    HostWindows windows;
    UntellableWindow untellable;
    FCOasys host(windows.client());
    {
        // Driven from the moment the window is listed: another program's window taking the
        // activation asks every window's type too, and may come before the message below.
        testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
        {
            FCCriticalSectionLock lock(host.m_windowListLock);
            host.m_windows.addTail(&untellable, FCOwnership::borrowed);
        }
        ownMessages::post(host.m_windowThread, FCOasys::msgActivatePopups, 1, 0);   // asks every window's type
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return driver.sawDialog(); }));
        EXPECT_EQ(driver.title(), "FCOasys - windowThread");
        EXPECT_EQ(driver.text(), "no type to tell");
    }
    {
        FCCriticalSectionLock lock(host.m_windowListLock);
        host.m_windows.removeAll();
    }
    // The thread goes on serving requests.
    EXPECT_NE(requestScreen(host, "screen"), nullptr);
}

// Replaces a window's procedure while it lives, for one window at a time: the handler
// answers the messages it takes, and the others go on to the procedure it replaced.
class Subclassed {
public:
    using Handler = bool (*)(UINT message, LRESULT& answer);
    Subclassed(HWND window, Handler handler) : m_window(window), m_procedure(GetWindowLongPtrA(window, GWLP_WNDPROC))
    {
        s_procedure = m_procedure;
        s_handler = handler;
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedure));
    }
    ~Subclassed() { SetWindowLongPtrA(m_window, GWLP_WNDPROC, m_procedure); }
    Subclassed(const Subclassed&) = delete;
    Subclassed& operator=(const Subclassed&) = delete;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        LRESULT answer = 0;
        if (s_handler(message, answer))
            return answer;
        return CallWindowProcA(reinterpret_cast<WNDPROC>(s_procedure), window, message, wParam, lParam);
    }
    static LONG_PTR s_procedure;
    static Handler s_handler;
    HWND m_window;
    LONG_PTR m_procedure;
};

LONG_PTR Subclassed::s_procedure = 0;
Subclassed::Handler Subclassed::s_handler = nullptr;

// The host relays another program's activation to the popups, which asks every window's
// type; a box that brings up first runs a loop of its own, which takes a press posted to
// the window as it stands. Other programs share the tests' display, and the box itself
// takes the activation from whichever of them had it: while this lives the main window
// hears of no activation.
bool deafToActivation(UINT message, LRESULT& answer)
{
    answer = 0;
    return message == WM_ACTIVATEAPP;
}

TEST(ScenarioHost, AWindowThatFailsTheDragSearchIsReportedAndThePressIsAClick)
{
    HostWindows windows(HostWindows::notActivated);
    FCOasys host(windows.client());
    const Subclassed deaf(windows.main(), deafToActivation);
    FCVWin* window = requestScreen(host, "screen");
    ASSERT_NE(window, nullptr);
    const HWND handle = window->getHandle();
    // Listed before the window itself, the untellable one is what the search finds first.
    UntellableWindow untellable;
    untellable.setHandle(handle);
    {
        testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
        PendingWait wait(host, -1, enterEscape, 0);
        ASSERT_TRUE(waitArmed(host));
        {
            FCCriticalSectionLock lock(host.m_windowListLock);
            host.m_windows.addHead(&untellable, FCOwnership::borrowed);
        }
        PostMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(handle, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        ASSERT_TRUE(wait.finishes(20000));   // after the box
        EXPECT_EQ(wait.result(), 13);
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return driver.sawDialog(); }));
        EXPECT_EQ(driver.title(), "FCOasys - windowThread");
        EXPECT_EQ(driver.text(), "no type to tell");
    }
    FCCriticalSectionLock lock(host.m_windowListLock);
    host.m_windows.remove(&untellable, FCRemoval::destroyNode);
}

TEST(ScenarioHost, TheCloseQueryAnswerDecidesWhetherTheScenarioEnds)
{
    struct Case {
        LRESULT answer;
        int boxButton;   // 0: no box expected
        bool ends;
    };
    const Case cases[] = {
        {IDYES, 0, true}, {IDOK, 0, false}, {IDCANCEL, 0, false}, {IDNO, 0, false},
        {0, IDYES, true}, {0, IDNO, false}, {42, IDYES, true},
    };
    for (const Case& c : cases) {
        HostWindows windows;
        FCOasys host(windows.client());
        clientLog().closeAnswer = c.answer;
        std::string title;
        std::string text;
        if (c.boxButton != 0) {
            testsupport::DialogDriver driver(testsupport::DialogDriver::press(c.boxButton));
            SendMessageA(windows.main(), WM_SYSCOMMAND, SC_CLOSE, 0);
            title = driver.title();
            text = driver.text();
            EXPECT_EQ(title, "scenario manager");
            EXPECT_EQ(text, "ゲームを強制終了します。よろしいですか？");
        } else {
            SendMessageA(windows.main(), WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        HostWindows::pumpUntil([] { return false; }, 0);   // delivers what the close posted
        EXPECT_EQ(clientLog().closeQueries, 1) << "answer " << c.answer;
        EXPECT_EQ(host.m_exitEvent.wait(0) == WAIT_OBJECT_0, c.ends) << "answer " << c.answer;
        EXPECT_EQ(clientLog().closeModalLoops, c.ends ? 1 : 0) << "answer " << c.answer;
        EXPECT_TRUE(IsWindow(windows.main()));   // the scenario's end closes it, not this
    }
}

TEST(ScenarioHost, AnEmptyCloseTextClosesWithoutAskingAndAMinimisedWindowIsRestored)
{
    HostWindows windows;
    FCOasys host(windows.client());
    host.m_closeText[0] = '\0';
    ShowWindow(windows.main(), SW_MINIMIZE);
    SendMessageA(windows.main(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(clientLog().closeQueries, 0);
    EXPECT_EQ(host.m_exitEvent.wait(0), WAIT_OBJECT_0);
    EXPECT_FALSE(IsIconic(windows.main()));
}

// A screen window made draggable, as a scenario may ask for any window. The real cursor is
// put at the point the tests press: the system makes up moves of its own at the cursor
// (when a drag releases its capture), and one far from the press would start a drag at
// once when it comes in after the next press.
FCWindow* requestDraggableWindow(FCOasys& host)
{
    FCWindow* window = dynamic_cast<FCWindow*>(requestScreen(host, "drag"));
    if (window == nullptr)
        return nullptr;
    window->setDraggable(1);
    POINT press = {10, 10};
    ClientToScreen(window->getHandle(), &press);
    if (!testsupport::putCursor(press)) {
        ADD_FAILURE() << "the display did not take the cursor";
        return nullptr;
    }
    return window;
}

bool dragRuns(FCOasys& host, DWORD timeoutMs)
{
    return HostWindows::pumpUntil([&] { return shared::load(host.m_dragRunning) != 0; }, timeoutMs);
}

// Posts while the window thread is held inside a message to one of its windows, so that it
// finds all of them queued as after a quick hand, however long this thread takes to post
// them on a loaded machine.
struct WindowThreadHold {
    static UINT message() { return RegisterWindowMessageA("scenario host test hold"); }
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WindowThreadHold::message())
            return CallWindowProcA(s_previous, window, message, wParam, lParam);
        SetEvent(s_held);
        WaitForSingleObject(s_release, 20000);
        return 0;
    }
    static WNDPROC s_previous;   // the window's own procedure
    static HANDLE s_held;        // set once the window thread is held
    static HANDLE s_release;     // set when it may go on
};
WNDPROC WindowThreadHold::s_previous = nullptr;
HANDLE WindowThreadHold::s_held = CreateEventA(nullptr, FALSE, FALSE, nullptr);
HANDLE WindowThreadHold::s_release = CreateEventA(nullptr, FALSE, FALSE, nullptr);

template<class Posts> void postAtOnce(HWND window, Posts posts)
{
    WindowThreadHold::s_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowThreadHold::procedure)));
    PostMessageA(window, WindowThreadHold::message(), 0, 0);
    const bool held = WaitForSingleObject(WindowThreadHold::s_held, 10000) == WAIT_OBJECT_0;
    posts();
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowThreadHold::s_previous));
    SetEvent(WindowThreadHold::s_release);
    EXPECT_TRUE(held);
}

TEST(ScenarioHost, ADragStartsAfter400MillisecondsOrMoreThanTwoPixels)
{
    HostWindows windows;
    FCOasys host(windows.client());
    FCWindow* window = requestDraggableWindow(host);
    ASSERT_NE(window, nullptr);
    HWND handle = window->getHandle();

    // A quick press and release is a click.
    {
        PendingWait wait(host, -1, enterEscape, 0);
        ASSERT_TRUE(waitArmed(host));
        postAtOnce(handle, [&] {
            PostMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
            PostMessageA(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(12, 8));   // exactly 2: still near
            PostMessageA(handle, WM_LBUTTONUP, 0, MAKELPARAM(12, 8));
        });
        ASSERT_TRUE(wait.finishes());
        EXPECT_EQ(wait.result(), 13);
        EXPECT_FALSE(dragRuns(host, 600));
    }
    // Three pixels start the drag at once, before a code posted right behind the move (which
    // the drag then keeps); the button's release ends it.
    {
        PendingWait wait(host, -1, anyKey, 0);
        ASSERT_TRUE(waitArmed(host));
        postAtOnce(handle, [&] {
            PostMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
            PostMessageA(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(13, 10));
            ownMessages::post(host.m_windowThread, FCOasys::msgInputCode, 'Z', 0);
        });
        ASSERT_TRUE(dragRuns(host, 5000));
        EXPECT_FALSE(wait.isDone());
        PostMessageA(handle, WM_LBUTTONUP, 0, MAKELPARAM(13, 10));
        ASSERT_TRUE(wait.finishes());
        EXPECT_EQ(wait.result(), 'Z');
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return shared::load(host.m_dragRunning) == 0; }));
    }

    // Held without moving, the drag starts when the 400 ms have passed.
    DWORD start = GetTickCount();
    PostMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ASSERT_TRUE(dragRuns(host, 3000));
    EXPECT_GE(GetTickCount() - start, 350u);
    PostMessageA(handle, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    ASSERT_TRUE(HostWindows::pumpUntil([&] { return shared::load(host.m_dragRunning) == 0; }));
}

TEST(ScenarioHost, ThreadMessagesSurviveADragAndTheQuitMessageEndsIt)
{
    HostWindows windows;
    auto host = std::make_unique<FCOasys>(windows.client());
    FCWindow* window = requestDraggableWindow(*host);
    ASSERT_NE(window, nullptr);
    HWND handle = window->getHandle();

    PendingWait wait(*host, -1, anyKey, 0);
    ASSERT_TRUE(waitArmed(*host));
    PostMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageA(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 30));
    ASSERT_TRUE(dragRuns(*host, 5000));
    ownMessages::post(host->m_windowThread, FCOasys::msgInputCode, 'B', 0);
    HostWindows::pumpUntil([] { return false; }, 100);
    EXPECT_FALSE(wait.isDone());   // kept until the drag ends
    PostMessageA(handle, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    ASSERT_TRUE(wait.finishes());
    EXPECT_EQ(wait.result(), 'B');

    // Shutdown during a drag: the host's quit message ends the drag and then the thread.
    PostMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageA(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 30));
    ASSERT_TRUE(dragRuns(*host, 5000));
    DWORD start = GetTickCount();
    host.reset();
    EXPECT_LT(GetTickCount() - start, 3000u);
    EXPECT_FALSE(IsWindow(handle));
}

// The popup menu window of this process while one is tracked.
bool menuShows()
{
    HWND menu = FindWindowA("#32768", nullptr);
    DWORD process = 0;
    GetWindowThreadProcessId(menu, &process);
    return menu != nullptr && IsWindowVisible(menu) && process == GetCurrentProcessId();
}

TEST(ScenarioHost, ThreadMessagesSurviveAPopupMenuAndTheQuitMessageEndsIt)
{
    HostWindows windows;
    auto host = std::make_unique<FCOasys>(windows.client());
    PendingWait wait(*host, -1, anyKey, 0);
    ASSERT_TRUE(waitArmed(*host));
    int chosen = -1;   // the scenario code's, while it waits on the menu event
    FCPopupMenuRequest request = {0, &chosen, IDM_POPUP, windows.client(), 20, 20};
    host->m_menuEvent.reset();
    host->m_windowThread.postMessage(FCOasys::msgTrackPopupMenu, reinterpret_cast<WPARAM>(&request), 0);
    ASSERT_TRUE(HostWindows::pumpUntil(menuShows, 5000));
    ownMessages::post(host->m_windowThread, FCOasys::msgInputCode, 'M', 0);
    HostWindows::pumpUntil([] { return false; }, 100);
    EXPECT_FALSE(wait.isDone());   // kept while the menu tracks

    // The quit message closes the menu; the kept code is still delivered, then the thread ends.
    host->endWindowThread();
    EXPECT_EQ(host->m_windowThread.wait(3000), WAIT_OBJECT_0);
    ASSERT_TRUE(wait.finishes());
    EXPECT_EQ(wait.result(), 'M');
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(host->m_menuEvent.wait(0), WAIT_OBJECT_0);
}

TEST(ScenarioHost, AKeyHeldWhileTheWindowThreadIsHeldLosesNoCodeBeforeIt)
{
    HostWindows windows;
    auto host = std::make_unique<FCOasys>(windows.client());
    PendingWait wait(*host, 150, anyKey, 0);
    ASSERT_TRUE(waitArmed(*host));
    // A modal loop holds the window thread, here a popup menu, while the player presses a
    // key and then holds Ctrl, the skip key of many games, on the main window: every
    // repeat is a code for the armed wait, which ignores Ctrl.
    int chosen = -1;
    FCPopupMenuRequest request = {0, &chosen, IDM_POPUP, windows.client(), 20, 20};
    host->m_menuEvent.reset();
    host->m_windowThread.postMessage(FCOasys::msgTrackPopupMenu, reinterpret_cast<WPARAM>(&request), 0);
    ASSERT_TRUE(HostWindows::pumpUntil(menuShows, 5000));
    SendMessageA(windows.main(), WM_KEYDOWN, 'M', 0x00320001);
    const LPARAM repeat = 0x401D0001;
    for (int i = 0; i < 600; ++i)
        SendMessageA(windows.main(), WM_KEYDOWN, VK_CONTROL, repeat);
    host->endWindowThread();
    EXPECT_EQ(host->m_windowThread.wait(5000), WAIT_OBJECT_0);
    ASSERT_TRUE(wait.finishes(20000));
    EXPECT_EQ(wait.result(), 'M');
}

// A handler of a window of the window thread that fails, as a scenario's window may, when it
// is sent failDuringMenu while a menu is tracked: the failure waits for the thread's own
// code, and the menu is ended as the player would end it; endMenu only ends the menu.
enum : UINT { failDuringMenu = WM_APP + 40, endMenu = WM_APP + 41 };

bool failingDuringMenu(UINT message, LRESULT& answer)
{
    if (message == failDuringMenu)
        UxCallbackGuard::attempt([] { throw std::runtime_error("failed during the menu"); });
    if (message != failDuringMenu && message != endMenu)
        return false;
    EndMenu();
    answer = 0;
    return true;
}

TEST(ScenarioHost, EachMenuRequestIsAnsweredOnceEvenWhenItsMenuFails)
{
    HostWindows windows;
    FCOasys host(windows.client());
    FCVWin* screen = requestScreen(host, "screen");
    ASSERT_NE(screen, nullptr);
    const Subclassed failing(screen->getHandle(), failingDuringMenu);
    // The scenario's side asks for a menu, and for the next one as soon as the first is
    // answered, as scenario code does.
    int first = -1;
    int second = -1;
    std::atomic<bool> secondPosted{false};
    std::atomic<bool> secondAnswered{false};
    std::thread requester([&] {
        FCPopupMenuRequest request = {0, &first, IDM_POPUP, windows.client(), 20, 20};
        host.m_menuEvent.reset();
        host.m_windowThread.postMessage(FCOasys::msgTrackPopupMenu, reinterpret_cast<WPARAM>(&request), 0);
        host.m_menuEvent.wait(INFINITE);
        FCPopupMenuRequest next = {0, &second, IDM_POPUP, windows.client(), 20, 20};
        host.m_menuEvent.reset();
        host.m_windowThread.postMessage(FCOasys::msgTrackPopupMenu, reinterpret_cast<WPARAM>(&next), 0);
        secondPosted = true;
        host.m_menuEvent.wait(20000);
        secondAnswered = true;
    });
    {
        // The failure is reported once the first menu is answered; the box stays until the
        // next request has come.
        testsupport::DialogDriver driver([&](HWND box) {
            while (!secondPosted)
                Sleep(10);
            Sleep(200);
            testsupport::DialogDriver::press(IDOK)(box);
        });
        ASSERT_TRUE(HostWindows::pumpUntil(menuShows, 5000));
        SendMessageA(screen->getHandle(), failDuringMenu, 0, 0);
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return driver.sawDialog(); }, 20000));
        EXPECT_EQ(driver.text(), "failed during the menu");
    }
    EXPECT_EQ(first, 0);
    // The next menu is tracked, and its requester waits until it ends.
    const bool shown = HostWindows::pumpUntil(menuShows, 5000);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(secondAnswered);
    if (shown)
        SendMessageA(screen->getHandle(), endMenu, 0, 0);
    EXPECT_TRUE(HostWindows::pumpUntil([&] { return secondAnswered.load(); }, 25000));
    requester.join();
    EXPECT_EQ(second, 0);
}

// A scenario thread that sends a request to the client window, as 0x459 to 0x460 do.
unsigned __stdcall sendToClient(void* client)
{
    Sleep(100);
    SendMessageA(static_cast<HWND>(client), WM_USER + 7, 0, 0);
    return 0;
}

TEST(ScenarioHost, TheMainThreadServesSentMessagesWhileWaitingForTheScenarioThread)
{
    HostWindows windows;
    FCOasys host(windows.client());
    host.m_scenarioThread.start(sendToClient, windows.client(), 0);
    host.waitForScenarioThread();
    EXPECT_FALSE(host.m_scenarioThread.isRunning());
}

} // namespace
