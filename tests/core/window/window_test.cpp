// The window family: which operation each message reaches, creation and the binding of
// object and window, class registration, closing and destruction, exceptions at the
// window procedure, and the virtual-slot order that scenario DLLs call by.

#include "core/Diagnostic.h"
#include "core/containers/FCXList.h"
#include "core/threads/UxCallbackGuard.h"
#include "core/window/FCAppWindow.h"
#include "core/window/FCChildWindow.h"
#include "core/window/FCDummyWindow.h"
#include "core/window/FCScreenWindow.h"

#include "support/SlotIndex.h"

#include "core/Win32.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One handler call as recorded. Handlers that receive no message parameters fill in their own
// values: onCreate puts the window handle in wParam, onPaint the device context in lParam.
struct Call {
    std::string slot;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A value the tests can recognise, so that a handler's result is seen to pass through the window
// procedure unchanged.
const LRESULT handledMark = 0x5A5A;

// Records every handler slot it reaches; each returns handledMark.
class RecordingWindow : public FCWindow {
public:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    explicit RecordingWindow(const char* className = "RecordingWindow") : m_className(className) {}
    // Destroys the window while calls and the overrides still exist, since onDestroy and later
    // messages are still recorded here. In the base destructor both would be gone.
    ~RecordingWindow() override { DestroyWindow(m_handle); }

    const char* getClassName() const override { return m_className; }
    int getShowCommand() const override { return SW_SHOWNOACTIVATE; }

    std::vector<Call> calls;
    // The two handles start at -1 and not at null, because null is a result the creation test
    // expects: it must differ from "onCreate never ran".
    HWND handleSeenInOnCreate = reinterpret_cast<HWND>(-1);
    HWND memberSeenInOnCreate = reinterpret_cast<HWND>(-1);
    void* createParameter = nullptr;
    // Non-zero lets WM_CLOSE destroy the window, zero keeps it open.
    BOOL closeAnswer = 1;

    LRESULT onCreate(HWND window, CREATESTRUCTA* create) override
    {
        calls.push_back({"onCreate", WM_CREATE, reinterpret_cast<WPARAM>(window), 0});
        handleSeenInOnCreate = window;
        // Captures the member as it stands during creation, to be compared later with the handle
        // passed as argument.
        memberSeenInOnCreate = m_handle;
        createParameter = create->lpCreateParams;
        return 0;
    }
    BOOL onClose() override
    {
        calls.push_back({"onClose", WM_CLOSE, 0, 0});
        return closeAnswer;
    }
    LRESULT onDestroy() override
    {
        calls.push_back({"onDestroy", WM_DESTROY, 0, 0});
        // Recording must not replace the base handling here, which takes part in releasing the
        // object from its window.
        return FCWindow::onDestroy();
    }
    LRESULT defaultProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        calls.push_back({"defaultProc", message, wParam, lParam});
        // The message still gets its normal treatment, so the result is the system's and not
        // handledMark.
        return FCWindow::defaultProc(message, wParam, lParam);
    }
    LRESULT onUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        calls.push_back({"onUserMessage", message, wParam, lParam});
        return handledMark;
    }
    LRESULT onAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        calls.push_back({"onAppMessage", message, wParam, lParam});
        return handledMark;
    }
    void beforePaint() override { calls.push_back({"beforePaint", WM_PAINT, 0, 0}); }
    void onPaint(PAINTSTRUCT* paint) override
    {
        // The paint structure is already filled when this runs, so its device context can be
        // recorded.
        calls.push_back({"onPaint", WM_PAINT, 0, reinterpret_cast<LPARAM>(paint->hdc)});
    }
    void afterPaint() override { calls.push_back({"afterPaint", WM_PAINT, 0, 0}); }

// The macro turns the method name into the recorded text, so the two cannot drift apart. The
// message number has to be given by hand because these handlers are not told which message called
// them.
#define RECORD(slot, constant)                                 \
    LRESULT slot(WPARAM wParam, LPARAM lParam) override        \
    {                                                          \
        calls.push_back({#slot, constant, wParam, lParam});    \
        return handledMark;                                    \
    }
    // None of these go on to the base class. That also keeps records short: without the default
    // handling of WM_WINDOWPOSCHANGED, for example, the system sends no WM_SIZE and WM_MOVE after
    // it.
    RECORD(onTimer, WM_TIMER)
    RECORD(onQueryEndSession, WM_QUERYENDSESSION)
    RECORD(onEndSession, WM_ENDSESSION)
    RECORD(onCommand, WM_COMMAND)
    RECORD(onNotify, WM_NOTIFY)
    RECORD(onParentNotify, WM_PARENTNOTIFY)
    RECORD(onSysCommand, WM_SYSCOMMAND)
    RECORD(onDisplayChange, WM_DISPLAYCHANGE)
    RECORD(onLButtonDblClk, WM_LBUTTONDBLCLK)
    RECORD(onLButtonDown, WM_LBUTTONDOWN)
    RECORD(onLButtonUp, WM_LBUTTONUP)
    RECORD(onRButtonDblClk, WM_RBUTTONDBLCLK)
    RECORD(onRButtonDown, WM_RBUTTONDOWN)
    RECORD(onRButtonUp, WM_RBUTTONUP)
    RECORD(onMButtonDown, WM_MBUTTONDOWN)
    RECORD(onMButtonUp, WM_MBUTTONUP)
    RECORD(onMouseMove, WM_MOUSEMOVE)
    RECORD(onDropFiles, WM_DROPFILES)
    RECORD(onSetCursor, WM_SETCURSOR)
    RECORD(onChar, WM_CHAR)
    RECORD(onKeyDown, WM_KEYDOWN)
    RECORD(onKeyUp, WM_KEYUP)
    RECORD(onSysChar, WM_SYSCHAR)
    RECORD(onSysKeyDown, WM_SYSKEYDOWN)
    RECORD(onSysKeyUp, WM_SYSKEYUP)
    RECORD(onQueryOpen, WM_QUERYOPEN)
    RECORD(onSize, WM_SIZE)
    RECORD(onSizing, WM_SIZING)
    RECORD(onGetMinMaxInfo, WM_GETMINMAXINFO)
    RECORD(onMove, WM_MOVE)
    RECORD(onMoving, WM_MOVING)
    RECORD(onWindowPosChanged, WM_WINDOWPOSCHANGED)
    RECORD(onWindowPosChanging, WM_WINDOWPOSCHANGING)
    RECORD(onInitMenuPopup, WM_INITMENUPOPUP)
    RECORD(onContextMenu, WM_CONTEXTMENU)
    RECORD(onActivateApp, WM_ACTIVATEAPP)
    RECORD(onActivate, WM_ACTIVATE)
    RECORD(onSetFocus, WM_SETFOCUS)
    RECORD(onKillFocus, WM_KILLFOCUS)
    RECORD(onHScroll, WM_HSCROLL)
    RECORD(onVScroll, WM_VSCROLL)
    RECORD(onPaletteChanged, WM_PALETTECHANGED)
    RECORD(onQueryNewPalette, WM_QUERYNEWPALETTE)
    RECORD(onSysColorChange, WM_SYSCOLORCHANGE)
    RECORD(onNcActivate, WM_NCACTIVATE)
    RECORD(onNcHitTest, WM_NCHITTEST)
    RECORD(onImeChar, WM_IME_CHAR)
    RECORD(onCopyData, WM_COPYDATA)
    RECORD(onMciNotify, MM_MCINOTIFY)
    RECORD(onEraseBkgnd, WM_ERASEBKGND)
    RECORD(onDeviceChange, WM_DEVICECHANGE)
#undef RECORD

private:
    // Not a copy; see the constructor for the lifetime it needs.
    const char* m_className;
};

// Pairs a message with the name of the handler expected to receive it first. The user range runs
// from 0x400 to 0x7FFF and the application range from 0x8000 to 0xBFFF; 0x3FF and 0xC000 lie just
// outside and go to defaultProc.
struct Route {
    UINT message;
    const char* slot;
};

// Every message with a slot of its own, the ends of both ranges and their neighbours.
// clang-format off
const Route routes[] = {
    {WM_TIMER, "onTimer"}, {WM_QUERYENDSESSION, "onQueryEndSession"}, {WM_ENDSESSION, "onEndSession"},
    {WM_COMMAND, "onCommand"}, {WM_NOTIFY, "onNotify"}, {WM_PARENTNOTIFY, "onParentNotify"},
    {WM_SYSCOMMAND, "onSysCommand"}, {WM_DISPLAYCHANGE, "onDisplayChange"},
    {WM_LBUTTONDBLCLK, "onLButtonDblClk"}, {WM_LBUTTONDOWN, "onLButtonDown"}, {WM_LBUTTONUP, "onLButtonUp"},
    {WM_RBUTTONDBLCLK, "onRButtonDblClk"}, {WM_RBUTTONDOWN, "onRButtonDown"}, {WM_RBUTTONUP, "onRButtonUp"},
    {WM_MBUTTONDOWN, "onMButtonDown"}, {WM_MBUTTONUP, "onMButtonUp"}, {WM_MOUSEMOVE, "onMouseMove"},
    {WM_DROPFILES, "onDropFiles"}, {WM_SETCURSOR, "onSetCursor"}, {WM_CHAR, "onChar"},
    {WM_KEYDOWN, "onKeyDown"}, {WM_KEYUP, "onKeyUp"}, {WM_SYSCHAR, "onSysChar"},
    {WM_SYSKEYDOWN, "onSysKeyDown"}, {WM_SYSKEYUP, "onSysKeyUp"}, {WM_QUERYOPEN, "onQueryOpen"},
    {WM_SIZE, "onSize"}, {WM_SIZING, "onSizing"}, {WM_GETMINMAXINFO, "onGetMinMaxInfo"}, {WM_MOVE, "onMove"},
    {WM_MOVING, "onMoving"}, {WM_WINDOWPOSCHANGED, "onWindowPosChanged"},
    {WM_WINDOWPOSCHANGING, "onWindowPosChanging"}, {WM_INITMENUPOPUP, "onInitMenuPopup"},
    {WM_CONTEXTMENU, "onContextMenu"}, {WM_ACTIVATEAPP, "onActivateApp"}, {WM_ACTIVATE, "onActivate"},
    {WM_SETFOCUS, "onSetFocus"}, {WM_KILLFOCUS, "onKillFocus"}, {WM_HSCROLL, "onHScroll"},
    {WM_VSCROLL, "onVScroll"}, {WM_PALETTECHANGED, "onPaletteChanged"},
    {WM_QUERYNEWPALETTE, "onQueryNewPalette"}, {WM_SYSCOLORCHANGE, "onSysColorChange"},
    {WM_NCACTIVATE, "onNcActivate"}, {WM_NCHITTEST, "onNcHitTest"}, {WM_IME_CHAR, "onImeChar"},
    {WM_COPYDATA, "onCopyData"}, {MM_MCINOTIFY, "onMciNotify"}, {WM_ERASEBKGND, "onEraseBkgnd"},
    {WM_DEVICECHANGE, "onDeviceChange"},
    {0x3FF, "defaultProc"}, {0x400, "onUserMessage"}, {0x7FFF, "onUserMessage"},
    {0x8000, "onAppMessage"}, {0xBFFF, "onAppMessage"}, {0xC000, "defaultProc"},
    {WM_GETICON, "defaultProc"}, {WM_USER + 0x123, "onUserMessage"},
};
// clang-format on

TEST(WindowDispatch, EachMessageReachesItsOperation)
{
    RecordingWindow window;
    ASSERT_TRUE(window.createEx());
    // Two different non-zero values, so swapped or dropped parameters show up. For messages whose
    // lParam is normally a pointer this works because the recording handlers store it without
    // following it.
    const WPARAM wParam = 0x1234;
    const LPARAM lParam = 0x5678;
    for (const Route& route : routes) {
        window.calls.clear();
        // Sending to a window of the same thread calls its procedure directly, so the record is
        // complete when this returns.
        LRESULT result = SendMessageA(window.getHandle(), route.message, wParam, lParam);
        ASSERT_FALSE(window.calls.empty()) << std::hex << route.message;
        // Only the first call is judged, because default handling may send further messages to the
        // window before it returns.
        const Call& call = window.calls.front();
        EXPECT_EQ(call.slot, route.slot) << std::hex << route.message;
        EXPECT_EQ(call.message, route.message) << std::hex << route.message;
        EXPECT_EQ(call.wParam, wParam) << std::hex << route.message;
        EXPECT_EQ(call.lParam, lParam) << std::hex << route.message;
        // defaultProc passes back whatever the system answers, so the mark can be expected only
        // from the other slots.
        if (std::strcmp(route.slot, "defaultProc") != 0) {
            EXPECT_EQ(result, handledMark) << std::hex << route.message;
        }
    }
    // A registered message has no slot of its own.
    const UINT registered = RegisterWindowMessageA("WindowDispatchTestMessage");
    // Registered ids lie from 0xC000 upwards, above the application range, which is why the
    // message must end in defaultProc.
    window.calls.clear();
    SendMessageA(window.getHandle(), registered, 1, 2);
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].slot, "defaultProc");
    EXPECT_EQ(window.calls[0].message, registered);
}

TEST(WindowDispatch, PaintRunsItsThreeOperationsOnlyWithAnUpdateRegion)
{
    RecordingWindow window;
    ASSERT_TRUE(window.createEx());
    // Showing the window may have left an update region; this removes it, so the first WM_PAINT
    // really has nothing to draw.
    ValidateRect(window.getHandle(), nullptr);
    window.calls.clear();
    EXPECT_EQ(SendMessageA(window.getHandle(), WM_PAINT, 0, 0), 0);
    // The streamed part is evaluated only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(window.calls.empty()) << window.calls.front().slot;

    // The same message is sent again; the only difference is that there is now something to
    // redraw.
    InvalidateRect(window.getHandle(), nullptr, FALSE);
    window.calls.clear();
    EXPECT_EQ(SendMessageA(window.getHandle(), WM_PAINT, 0, 0), 0);
    std::vector<std::string> slots;
    for (const Call& call : window.calls) {
        // Painting can bring other messages, such as one about the background, so the list is
        // reduced to the three paint operations before their order is compared.
        if (call.message == WM_PAINT)
            slots.push_back(call.slot);
    }
    EXPECT_EQ(slots, (std::vector<std::string>{"beforePaint", "onPaint", "afterPaint"}));
    // The region must be used up by the painting. If it remained, the system would go on producing
    // WM_PAINT for this window.
    EXPECT_FALSE(GetUpdateRect(window.getHandle(), nullptr, FALSE));
}

TEST(WindowCreation, OnCreateSeesTheNewHandleBeforeTheMemberIsSet)
{
    RecordingWindow window;
    ASSERT_TRUE(window.createEx());
    ASSERT_FALSE(window.calls.empty());
    // Messages before WM_CREATE (WM_GETMINMAXINFO, WM_NCCREATE) never reach the object.
    EXPECT_EQ(window.calls.front().slot, "onCreate");
    // During onCreate the object does not know its window yet: the member is still null and only
    // the argument is valid. An override that needs the window must therefore use the handle it is
    // given.
    EXPECT_EQ(window.handleSeenInOnCreate, window.getHandle());
    EXPECT_EQ(window.memberSeenInOnCreate, nullptr);
    // The object's own address travels as the creation parameter, and the next check finds it
    // again in the window's extra bytes at offset 0. That is the link from a window to its object.
    EXPECT_EQ(window.createParameter, static_cast<void*>(&window));
    EXPECT_EQ(reinterpret_cast<FCWindow*>(GetWindowLongA(window.getHandle(), 0)), &window);
    // SW_SHOWNOACTIVATE still shows the window; it only leaves the activation where it was.
    EXPECT_TRUE(IsWindowVisible(window.getHandle()));
}

TEST(WindowCreation, ASecondCreateAnswersZeroAndTheObjectCreatesAgainAfterDestroy)
{
    RecordingWindow window;
    ASSERT_TRUE(window.createEx());
    HWND first = window.getHandle();
    // While a window is held, all three ways of creating refuse and leave the existing handle
    // alone.
    EXPECT_FALSE(window.createEx());
    EXPECT_FALSE(window.create());
    EXPECT_FALSE(window.createByClassName("RecordingWindow"));
    EXPECT_EQ(window.getHandle(), first);

    // Destroyed through the system and not through the object, so the object can learn of it only
    // from the messages it receives. Afterwards it must report no window and be ready to create a
    // new one.
    DestroyWindow(first);
    EXPECT_EQ(window.getHandle(), nullptr);
    EXPECT_FALSE(window.isLive());
    EXPECT_EQ(window.getWindowWidth(), 0);
    ASSERT_TRUE(window.create());
    EXPECT_NE(window.getHandle(), nullptr);
    EXPECT_TRUE(IsWindow(window.getHandle()));
}

// Instances share one class name but ask for different styles and brushes, which makes it visible
// whose registration took effect.
class StyledWindow : public RecordingWindow {
public:
    StyledWindow(UINT style, int brush) : RecordingWindow("SharedClassName"), m_style(style), m_brush(brush) {}
    UINT getClassStyle() const override { return m_style; }
    // Stock brushes belong to the system, so nothing has to delete them.
    HBRUSH getBackground() const override { return static_cast<HBRUSH>(GetStockObject(m_brush)); }

private:
    UINT m_style;
    int m_brush;
};

TEST(WindowCreation, TheFirstRegistrationOfAClassNameWins)
{
    StyledWindow first(CS_DBLCLKS | CS_HREDRAW, BLACK_BRUSH);
    StyledWindow second(CS_VREDRAW, WHITE_BRUSH);
    // This create registers the class. The one after it finds the name taken and uses the class as
    // it is, so the second object's CS_VREDRAW and white brush have no effect.
    ASSERT_TRUE(first.create());
    ASSERT_TRUE(second.createEx());
    EXPECT_EQ(GetClassLongA(second.getHandle(), GCL_STYLE), static_cast<DWORD>(CS_DBLCLKS | CS_HREDRAW));
    EXPECT_EQ(GetClassLongA(second.getHandle(), GCL_HBRBACKGROUND),
        reinterpret_cast<DWORD>(GetStockObject(BLACK_BRUSH)));
    // Both windows are still bound to their own objects.
    second.calls.clear();
    // Sharing a class must not mix up the objects: the message sent to the second window has to
    // reach the second object, since the binding is kept per window.
    SendMessageA(second.getHandle(), WM_USER, 7, 8);
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(second.calls[0].wParam, 7u);
}

TEST(WindowClosing, AnOnCloseThatAnswersZeroKeepsTheWindow)
{
    RecordingWindow window;
    ASSERT_TRUE(window.createEx());
    window.closeAnswer = 0;
    // The 0 from onClose ends the handling of WM_CLOSE; the window must not go on to the default,
    // which would destroy it.
    EXPECT_EQ(SendMessageA(window.getHandle(), WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(window.isLive());

    window.closeAnswer = 1;
    // Saved first, because the object's own handle is null once the window is gone.
    HWND handle = window.getHandle();
    window.calls.clear();
    SendMessageA(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.getHandle(), nullptr);
    std::vector<std::string> order;
    for (const Call& call : window.calls) {
        // Destruction brings more messages, such as those for activation; only the two whose order
        // matters are kept.
        if (call.slot == "onClose" || call.slot == "onDestroy")
            order.push_back(call.slot);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"onClose", "onDestroy"}));
}

// Refuses to close and counts its own destroy handling in a record that outlives it.
class StubbornWindow : public FCWindow {
public:
    // The counter lives outside the object, so it can still be read after the delete.
    explicit StubbornWindow(int* destroyCount) : m_destroyCount(destroyCount) {}
    const char* getClassName() const override { return "StubbornWindow"; }
    int getShowCommand() const override { return SW_HIDE; }
    // Refuses each WM_CLOSE, so a window of this class cannot be closed by that message while the
    // object is whole.
    BOOL onClose() override { return 0; }
    LRESULT onDestroy() override
    {
        ++*m_destroyCount;
        return FCWindow::onDestroy();
    }

private:
    int* m_destroyCount;
};

TEST(WindowClosing, DeletingTheObjectClosesItsWindowAsAPlainWindow)
{
    int destroyCount = 0;
    // Allocated on the heap so the test decides when the destructor runs. Unlike the other test
    // windows, this class does not destroy its window itself and leaves that to the base class.
    auto* window = new StubbornWindow(&destroyCount);
    ASSERT_TRUE(window->createEx());
    HWND handle = window->getHandle();
    EXPECT_EQ(SendMessageA(handle, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(IsWindow(handle));
    delete window;
    EXPECT_FALSE(IsWindow(handle));
    // No count, because the derived part is already gone when the base destructor runs, and its
    // onClose and onDestroy are out of reach. For the same reason the refusal in onClose cannot
    // keep the window alive.
    EXPECT_EQ(destroyCount, 0);
}

// An application window that stays hidden and can be made to throw from inside its message loop: a
// user message with wParam 1 throws, others go to the base class.
class LoopWindow : public FCAppWindow {
public:
    LoopWindow() : FCAppWindow(GetModuleHandleA(nullptr), "", SW_HIDE) {}
    int getShowCommand() const override { return SW_HIDE; }
    LRESULT onUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (wParam == 1)
            throw Diagnostic("LoopWindow - onUserMessage", "失敗しました");
        return FCAppWindow::onUserMessage(message, wParam, lParam);
    }
};

// Takes at most one WM_QUIT from the thread's queue and tells whether there was one. It serves
// both as a check and as a clean-up, since a quit message left behind would end the loop of a
// later test.
bool takeQuitMessage()
{
    MSG message;
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

TEST(AppWindow, DestroyingTheWindowEndsTheMessageLoop)
{
    LoopWindow window;
    ASSERT_TRUE(window.createEx());
    // Posted and not sent, so that the close is handled inside run. Destroying the window there
    // must end the loop, with 0 as the exit code.
    PostMessageA(window.getHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window.run(), 0);
    EXPECT_FALSE(window.isLive());
}

TEST(AppWindow, AnExceptionInAHandlerLeavesTheLoopInsteadOfTheSystemFrames)
{
    LoopWindow window;
    ASSERT_TRUE(window.createEx());
    // Also posted, so the handler throws while the loop is dispatching. The exception must not
    // travel through the system's frames between the window procedure and the loop.
    PostMessageA(window.getHandle(), WM_USER, 1, 0);
    try {
        // The loop is expected to throw the held exception again on its own side, with its
        // original type and origin.
        window.messageLoop();
        FAIL() << "the loop did not rethrow";
    } catch (const Diagnostic& fault) {
        EXPECT_STREQ(fault.where(), "LoopWindow - onUserMessage");
    }
    // Rethrowing must also clear the held exception, or it would surface again at an unrelated
    // call.
    EXPECT_FALSE(UxCallbackGuard::hasPending());
    // The exception left the loop with the window still alive. Destroying it now posts the quit
    // message that the next line has to take out of the queue.
    DestroyWindow(window.getHandle());
    EXPECT_TRUE(takeQuitMessage());
}

TEST(AppWindow, DeletingTheObjectWithALiveWindowPostsNoQuit)
{
    // Removes a quit message that may be left from before, so the check at the end sees only what
    // this test caused.
    takeQuitMessage();
    {
        LoopWindow window;
        // The window is still alive when the block ends, so the destructor has to deal with it.
        // Unlike a normal destroy, this must not ask the thread's loop to end.
        ASSERT_TRUE(window.createEx());
    }
    EXPECT_FALSE(takeQuitMessage());
}

// Throws from onTimer each time, and from onCreate only when asked to, so that one class serves
// both exception tests.
class ThrowingWindow : public FCWindow {
public:
    explicit ThrowingWindow(bool throwInCreate) : m_throwInCreate(throwInCreate) {}
    ~ThrowingWindow() override { DestroyWindow(m_handle); }
    const char* getClassName() const override { return "ThrowingWindow"; }
    int getShowCommand() const override { return SW_HIDE; }
    LRESULT onCreate(HWND window, CREATESTRUCTA*) override
    {
        // Noted before the throw: a failed creation leaves the object's own handle null, and the
        // test needs this one to see what became of the window.
        m_created = window;
        if (m_throwInCreate)
            throw NotEnoughMemoryException("ThrowingWindow - onCreate");
        return 0;
    }
    LRESULT onTimer(WPARAM, LPARAM) override { throw Diagnostic("ThrowingWindow - onTimer", "タイマー"); }

    HWND m_created = nullptr;

private:
    bool m_throwInCreate;
};

TEST(WindowExceptions, AThrowingHandlerIsCaughtAtTheProcedureAndRethrownToTheSender)
{
    ThrowingWindow window(false);
    ASSERT_TRUE(window.create());
    // The plain system call knows nothing of the exception. It returns 0, and the exception waits
    // in UxCallbackGuard until someone asks for it.
    EXPECT_EQ(SendMessageA(window.getHandle(), WM_TIMER, 1, 0), 0);
    ASSERT_TRUE(UxCallbackGuard::hasPending());
    // Throws the held exception and empties the guard, so the check after it finds nothing
    // pending.
    EXPECT_THROW(UxCallbackGuard::rethrowPending(), Diagnostic);
    EXPECT_FALSE(UxCallbackGuard::hasPending());

    // The object's own sendMessage does both steps, so its caller gets the exception directly. The
    // window survives a handler that throws.
    EXPECT_THROW(window.sendMessage(WM_TIMER, 1, 0), Diagnostic);
    EXPECT_TRUE(window.isLive());
}

TEST(WindowExceptions, OnCreateThatThrowsFailsTheCreation)
{
    ThrowingWindow window(true);
    // The exception comes out of createEx itself with its own type, not as a false answer.
    EXPECT_THROW(window.createEx(), NotEnoughMemoryException);
    EXPECT_EQ(window.getHandle(), nullptr);
    // Non-null proves that the window existed when onCreate threw; the next check proves that it
    // was destroyed and not left without an object.
    ASSERT_NE(window.m_created, nullptr);
    EXPECT_FALSE(IsWindow(window.m_created));
}

TEST(WindowFamily, TypeIdsClassNamesAndPlacement)
{
    HWND desktop = GetDesktopWindow();
    // Constructing these objects creates no windows, so names, ids, styles and sizes can be read
    // before any create.
    FCVWin plain;
    FCWindow window;
    FCAppWindow app(GetModuleHandleA(nullptr), "", SW_SHOW);
    FCChildWindow child(desktop, "子", 30, 40, -20, 10);
    FCScreenWindow screen(nullptr, FCString("screen"));
    FCDummyWindow dummy(nullptr);
    EXPECT_EQ(plain.getTypeId(), 1);
    EXPECT_EQ(window.getTypeId(), 2);
    EXPECT_EQ(app.getTypeId(), 3);
    EXPECT_EQ(child.getTypeId(), 4);
    EXPECT_EQ(screen.getTypeId(), 12);
    EXPECT_EQ(dummy.getTypeId(), 19);
    EXPECT_STREQ(window.getClassName(), "FCWindow");
    EXPECT_STREQ(app.getClassName(), "FCAppWindow");
    // The title is the class's fixed text; the text given to the constructor comes back from
    // getName.
    EXPECT_STREQ(child.getTitle(), "FCChildWindow");
    EXPECT_STREQ(screen.getClassName(), "FCScreenWindow");
    EXPECT_STREQ(dummy.getTitle(), "FCDummyWindow");
    // The child rectangle is normalised: x 30 with width -20 runs from 10 to 30.
    EXPECT_EQ(child.getX(), 10);
    EXPECT_EQ(child.getWidth(), 20);
    EXPECT_EQ(child.getStyle(), static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(child.getParentHandle(), desktop);
    EXPECT_EQ(child.getName(), "子");
    EXPECT_EQ(screen.getWidth(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(window.getStyle(), static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(window.getX(), static_cast<int>(CW_USEDEFAULT));
    EXPECT_EQ(window.getMenuHandle(), nullptr);
    // Four bytes hold the object pointer that the creation test reads back at offset 0.
    EXPECT_EQ(window.getWindowExtra(), 4);

    // The one window made in this test. It must exist without ever being visible.
    ASSERT_TRUE(dummy.create());
    EXPECT_FALSE(IsWindowVisible(dummy.getHandle()));
    DestroyWindow(dummy.getHandle());
}

TEST(WindowFamily, ChildWindowPlacementAndParentMessages)
{
    RecordingWindow parent("ChildParentWindow");
    ASSERT_TRUE(parent.createEx());
    MoveWindow(parent.getHandle(), 100, 80, 400, 300, FALSE);
    // The rectangle gives the edges, so the child starts at 10, 20 and is 50 wide and 40 high.
    FCChildWindow child(parent.getHandle(), FCString("child"), FCRect(10, 20, 60, 60));
    ASSERT_TRUE(child.create());
    EXPECT_EQ(child.getParent(), parent.getHandle());

    // Resizing keeps the child where it is in its parent's client area.
    child.resize(80, 30, FALSE);
    RECT placed;
    GetWindowRect(child.getHandle(), &placed);
    // GetWindowRect answers in screen coordinates. Treating the rectangle as two points converts
    // both corners to the parent's client area, where they can be compared with 10 and 20.
    MapWindowPoints(nullptr, parent.getHandle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);
    EXPECT_EQ(placed.right - placed.left, 80);
    EXPECT_EQ(placed.bottom - placed.top, 30);

    parent.calls.clear();
    // The message is only queued here, so the loop below has to dispatch it before the parent has
    // anything recorded.
    EXPECT_TRUE(child.postToParent(WM_APP + 5, 9, 10));
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    // Other messages (activation from the display) may come in between.
    auto appMessage = std::find_if(parent.calls.begin(), parent.calls.end(),
        [](const Call& call) { return call.message == static_cast<UINT>(WM_APP + 5); });
    ASSERT_NE(appMessage, parent.calls.end());
    EXPECT_EQ(appMessage->slot, "onAppMessage");
    EXPECT_EQ(appMessage->wParam, 9u);

    // Destroying the parent destroys the child: the child object then has no window.
    DestroyWindow(parent.getHandle());
    // The child was never destroyed through its own object; the system destroys children along
    // with the parent, and the child object must have noticed. Without a window it also has no
    // parent to name or to post to.
    EXPECT_EQ(child.getHandle(), nullptr);
    EXPECT_EQ(child.getParentWindow().getHandle(), nullptr);
    EXPECT_FALSE(child.postToParent(WM_APP, 0, 0));
}

TEST(WindowList, WindowsAreFoundByNameWhenGivenOneElseByHandle)
{
    // The handle values are only compared and never used as windows.
    FCVWin named(reinterpret_cast<HWND>(0x100), "message");
    FCVWin unnamed(reinterpret_cast<HWND>(0x200));
    FCXList<FCVWin> list;
    // Borrowed, because both elements are locals of the test and the list must not delete them.
    list.addTail(&named, FCOwnership::borrowed);
    list.addTail(&unnamed, FCOwnership::borrowed);
    // The window searched for decides how the comparison is made. With a name, as here, the name
    // alone counts and the null handle does not matter.
    EXPECT_EQ(list.find(FCVWin(nullptr, "message"))->m_element, &named);
    EXPECT_EQ(list.find(FCVWin(reinterpret_cast<HWND>(0x200)))->m_element, &unnamed);
    // Searched without a name, so the handle decides, even though the stored element has a name.
    EXPECT_EQ(list.find(FCVWin(reinterpret_cast<HWND>(0x100)))->m_element, &named);
    // A name that matches nothing is not found, even when the handle would match.
    EXPECT_FALSE(list.contains(FCVWin(reinterpret_cast<HWND>(0x200), "other")));
}

TEST(WindowHandle, OperationsOnAHandleThatIsNoWindowAnswerZero)
{
    FCVWin none;
    // Non-null but no window, so a mere null test in the operations would not be enough to pass.
    FCVWin stale(reinterpret_cast<HWND>(0x7FFF0));
    // Filled with known values, so the check at the end can show that a failed getWindowRect
    // leaves the caller's rectangle alone.
    RECT rect{1, 2, 3, 4};
    for (FCVWin* window : {&none, &stale}) {
        EXPECT_FALSE(window->show(SW_SHOW));
        EXPECT_FALSE(window->getWindowRect(&rect));
        EXPECT_EQ(window->getClientHeight(), 0);
        EXPECT_EQ(window->sendMessage(WM_USER, 0, 0), 0);
        // These two return nothing; they only have to come back without failing or throwing.
        window->invalidate(nullptr, TRUE);
        window->resize(10, 10, TRUE);
    }
    EXPECT_EQ(rect.left, 1);
}

// A derived class's new virtual methods follow those of its base: FCVWin reaches 7, FCWindow goes
// on at 8, and FCAppWindow adds run at 96 after FCWindow's 95. A virtual method added in a base
// therefore moves the slots of every class below it.
TEST(WindowSlots, VirtualOperationsKeepTheirSlots)
{
    EXPECT_EQ(slotIndex(&FCVWin::getTypeId), 1);
    EXPECT_EQ(slotIndex(&FCVWin::resize), 2);
    EXPECT_EQ(slotIndex(&FCVWin::invalidate), 7);
    EXPECT_EQ(slotIndex(&FCWindow::createByClassName), 8);
    // create is overloaded, so the cast selects the form without parameters.
    EXPECT_EQ(slotIndex(static_cast<BOOL (FCWindow::*)()>(&FCWindow::create)), 9);
    EXPECT_EQ(slotIndex(&FCWindow::windowProc), 13);
    EXPECT_EQ(slotIndex(&FCWindow::getClassName), 21);
    EXPECT_EQ(slotIndex(&FCWindow::onCreated), 35);
    EXPECT_EQ(slotIndex(&FCWindow::onClose), 36);
    EXPECT_EQ(slotIndex(&FCWindow::onAppMessage), 42);
    EXPECT_EQ(slotIndex(&FCWindow::onCreate), 44);
    EXPECT_EQ(slotIndex(&FCWindow::onTimer), 45);
    EXPECT_EQ(slotIndex(&FCWindow::onSetCursor), 63);
    EXPECT_EQ(slotIndex(&FCWindow::onGetMinMaxInfo), 73);
    EXPECT_EQ(slotIndex(&FCWindow::onMciNotify), 93);
    EXPECT_EQ(slotIndex(&FCWindow::onDeviceChange), 95);
    EXPECT_EQ(slotIndex(&FCAppWindow::run), 96);
    EXPECT_EQ(slotIndex(&FCAppWindow::messageLoop), 97);
    // An override keeps the slot of the method it replaces, so this stays at 29 among FCWindow's
    // methods and is not added at the end.
    EXPECT_EQ(slotIndex(&FCChildWindow::getHeight), 29);
}

} // namespace
