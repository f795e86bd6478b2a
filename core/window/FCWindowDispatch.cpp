// FCWindow: binding of object and window, the message dispatch and the default handlers.

#include "core/window/FCWindow.h"

#include "core/threads/UxCallbackGuard.h"

#include <mmsystem.h>

// The messages whose (wParam, lParam) handler passes them to DefWindowProcA by default, in
// slot order; onSetCursor (WM_SETCURSOR) and onMciNotify (MM_MCINOTIFY) have defaults of their own.
// clang-format off
#define FC_WINDOW_PLAIN_SLOTS(X)                  \
    X(onTimer, WM_TIMER)                            \
    X(onQueryEndSession, WM_QUERYENDSESSION)        \
    X(onEndSession, WM_ENDSESSION)                  \
    X(onCommand, WM_COMMAND)                        \
    X(onNotify, WM_NOTIFY)                          \
    X(onParentNotify, WM_PARENTNOTIFY)              \
    X(onSysCommand, WM_SYSCOMMAND)                  \
    X(onDisplayChange, WM_DISPLAYCHANGE)            \
    X(onLButtonDblClk, WM_LBUTTONDBLCLK)            \
    X(onLButtonDown, WM_LBUTTONDOWN)                \
    X(onLButtonUp, WM_LBUTTONUP)                    \
    X(onRButtonDblClk, WM_RBUTTONDBLCLK)            \
    X(onRButtonDown, WM_RBUTTONDOWN)                \
    X(onRButtonUp, WM_RBUTTONUP)                    \
    X(onMButtonDown, WM_MBUTTONDOWN)                \
    X(onMButtonUp, WM_MBUTTONUP)                    \
    X(onMouseMove, WM_MOUSEMOVE)                    \
    X(onDropFiles, WM_DROPFILES)                    \
    X(onChar, WM_CHAR)                              \
    X(onKeyDown, WM_KEYDOWN)                        \
    X(onKeyUp, WM_KEYUP)                            \
    X(onSysChar, WM_SYSCHAR)                        \
    X(onSysKeyDown, WM_SYSKEYDOWN)                  \
    X(onSysKeyUp, WM_SYSKEYUP)                      \
    X(onQueryOpen, WM_QUERYOPEN)                    \
    X(onSize, WM_SIZE)                              \
    X(onSizing, WM_SIZING)                          \
    X(onGetMinMaxInfo, WM_GETMINMAXINFO)            \
    X(onMove, WM_MOVE)                              \
    X(onMoving, WM_MOVING)                          \
    X(onWindowPosChanged, WM_WINDOWPOSCHANGED)      \
    X(onWindowPosChanging, WM_WINDOWPOSCHANGING)    \
    X(onInitMenuPopup, WM_INITMENUPOPUP)            \
    X(onContextMenu, WM_CONTEXTMENU)                \
    X(onActivateApp, WM_ACTIVATEAPP)                \
    X(onActivate, WM_ACTIVATE)                      \
    X(onSetFocus, WM_SETFOCUS)                      \
    X(onKillFocus, WM_KILLFOCUS)                    \
    X(onHScroll, WM_HSCROLL)                        \
    X(onVScroll, WM_VSCROLL)                        \
    X(onPaletteChanged, WM_PALETTECHANGED)          \
    X(onQueryNewPalette, WM_QUERYNEWPALETTE)        \
    X(onSysColorChange, WM_SYSCOLORCHANGE)          \
    X(onNcActivate, WM_NCACTIVATE)                  \
    X(onNcHitTest, WM_NCHITTEST)                    \
    X(onImeChar, WM_IME_CHAR)                       \
    X(onCopyData, WM_COPYDATA)                      \
    X(onEraseBkgnd, WM_ERASEBKGND)                  \
    X(onDeviceChange, WM_DEVICECHANGE)
// clang-format on

namespace {

// Puts the object's handles to null once onDestroy ran, also when it threw.
class ClearHandlesAfterDestroy {
public:
    // Takes addresses, not copies, so the members themselves are cleared. The window object must
    // therefore still exist when onDestroy returns.
    ClearHandlesAfterDestroy(HWND* handle, FCVWin* parent) : m_handle(handle), m_parent(parent) {}
    // Runs after the result of onDestroy is computed, so m_handle and the parent's handle are
    // still usable throughout that handler.
    ~ClearHandlesAfterDestroy()
    {
        *m_handle = nullptr;
        m_parent->setHandle(nullptr);
    }

private:
    HWND* m_handle;     // borrowed from the window object
    FCVWin* m_parent;   // borrowed from the window object
};

// BeginPaint and EndPaint as a pair, so a throwing onPaint still validates the region.
class PaintScope {
public:
    // BeginPaint may send WM_ERASEBKGND, so onEraseBkgnd can run in here, before onPaint.
    explicit PaintScope(HWND window) : m_window(window) { BeginPaint(window, &m_paint); }
    ~PaintScope() { EndPaint(m_window, &m_paint); }
    // A copy would call EndPaint a second time for one BeginPaint.
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    PAINTSTRUCT* paint() { return &m_paint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint;
};

// Extra window bytes start as zero, so this gives null until WM_CREATE has stored the object. The
// class must reserve room for one pointer there, and a pointer must fit in a LONG.
FCWindow* boundObject(HWND window)
{
    return reinterpret_cast<FCWindow*>(GetWindowLongA(window, 0));
}

} // namespace

// Once window long 0 holds an object, every message goes to its windowProc. Before that only
// WM_CREATE is acted on: it takes the object from the creation parameter, binds it and passes the
// message on.
LRESULT CALLBACK FCWindow::staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // 0 is the answer to the message when a handler throws.
    if (FCWindow* object = boundObject(window))
        return UxCallbackGuard::run<LRESULT>(0, [&] { return object->windowProc(message, wParam, lParam); });
    // Messages before WM_CREATE (WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE) never reach the object.
    if (message != WM_CREATE)
        return DefWindowProcA(window, message, wParam, lParam);
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    // The creation parameter is a void pointer, so it must have been passed as an FCWindow
    // pointer, not as one to another base of the object.
    auto* object = static_cast<FCWindow*>(create->lpCreateParams);
    // Bound before onCreate runs, so that messages sent from within onCreate, such as those from
    // creating child windows, already reach the object.
    SetWindowLongA(window, 0, reinterpret_cast<LONG>(object));
    // -1 fails the creation when onCreate throws.
    return UxCallbackGuard::run<LRESULT>(-1, [&] {
        // m_handle is not set yet, so the handle travels in wParam, which WM_CREATE leaves unused;
        // windowProc casts it back for onCreate.
        return object->windowProc(WM_CREATE, reinterpret_cast<WPARAM>(window), lParam);
    });
}

FCWindow* FCWindow::objectOf(HWND window)
{
    DWORD process = 0;
    // A dead handle yields thread id 0. The process is compared because a window long of another
    // process would hold an address that means nothing here.
    if (window == nullptr || GetWindowThreadProcessId(window, &process) == 0 || process != GetCurrentProcessId())
        return nullptr;
    // Compares the procedure of the class, not of the window, so a window that was subclassed
    // individually is still recognised.
    if (reinterpret_cast<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC)) != staticWindowProc)
        return nullptr;
    // Still null for a window of such a class that has not yet had its WM_CREATE.
    return boundObject(window);
}

// The two ranges are tested before the switch: 0x7FFF goes to onUserMessage, 0x8000 to
// onAppMessage, while 0xC000 and above (registered messages) fall through to defaultProc.
// MM_MCINOTIFY is 0x3B9, below both ranges, and so reaches its case.
LRESULT FCWindow::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= 0x400 && message <= 0x7FFF)
        return onUserMessage(message, wParam, lParam);
    if (message >= 0x8000 && message <= 0xBFFF)
        return onAppMessage(message, wParam, lParam);
    switch (message) {
    case WM_DESTROY: {
        // The braces around this case end the guard's scope at the return, after onDestroy.
        ClearHandlesAfterDestroy clear(&m_handle, &m_parent);
        return onDestroy();
    }
    case WM_PAINT:
        return dispatchPaint();
    case WM_CLOSE:
        // A nonzero onClose lets DefWindowProcA destroy the window, which sends WM_DESTROY within
        // this call, so m_handle is null afterwards. Zero keeps the window open.
        return onClose() ? DefWindowProcA(m_handle, WM_CLOSE, wParam, lParam) : 0;
    case WM_CREATE:
        return onCreate(reinterpret_cast<HWND>(wParam), reinterpret_cast<CREATESTRUCTA*>(lParam));
#define FC_DISPATCH(slot, constant) \
    case constant:                  \
        return slot(wParam, lParam);
        // Expands to one case per pair of the list. A message listed twice, or also written out
        // here, does not compile.
        FC_WINDOW_PLAIN_SLOTS(FC_DISPATCH)
#undef FC_DISPATCH
    case WM_SETCURSOR:
        return onSetCursor(wParam, lParam);
    case MM_MCINOTIFY:
        return onMciNotify(wParam, lParam);
    default:
        return defaultProc(message, wParam, lParam);
    }
}

LRESULT FCWindow::dispatchPaint()
{
    // With no rectangle asked for, this only tells whether anything needs painting. If nothing
    // does, the three paint operations are skipped.
    if (!GetUpdateRect(m_handle, nullptr, FALSE))
        return DefWindowProcA(m_handle, WM_PAINT, 0, 0);
    beforePaint();
    {
        // The inner block makes EndPaint run before afterPaint, which may then draw or invalidate
        // outside the paint cycle. If onPaint throws, EndPaint still runs but afterPaint does not.
        PaintScope scope(m_handle);
        onPaint(scope.paint());
    }
    afterPaint();
    return 0;
}

BOOL FCWindow::onClose()
{
    // Nonzero agrees to the close; an override returns 0 to refuse it.
    return 1;
}

LRESULT FCWindow::defaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(m_handle, message, wParam, lParam);
}

void FCWindow::beforePaint()
{
}

void FCWindow::onPaint(PAINTSTRUCT*)
{
}

void FCWindow::afterPaint()
{
}

LRESULT FCWindow::onUserMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(m_handle, message, wParam, lParam);
}

LRESULT FCWindow::onAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(m_handle, message, wParam, lParam);
}

LRESULT FCWindow::onDestroy()
{
    return DefWindowProcA(m_handle, WM_DESTROY, 0, 0);
}

LRESULT FCWindow::onCreate(HWND, CREATESTRUCTA*)
{
    // 0 lets the creation go on; an override returns -1 to make CreateWindowExA fail.
    return 0;
}

LRESULT FCWindow::onSetCursor(WPARAM wParam, LPARAM lParam)
{
    // The low word of lParam is the hit-test code, and the cast keeps negative codes negative:
    // 0xFFFE becomes -2 (HTERROR). Outside the client area the default applies, so borders keep
    // their sizing cursors.
    if (m_cursor.getHandle() != nullptr && static_cast<short>(LOWORD(lParam)) == HTCLIENT) {
        SetCursor(m_cursor.getHandle());
        return 0;
    }
    return DefWindowProcA(m_handle, WM_SETCURSOR, wParam, lParam);
}

LRESULT FCWindow::onMciNotify(WPARAM, LPARAM)
{
    return 0;
}

#define FC_DEFAULT_HANDLER(slot, constant)                         \
    LRESULT FCWindow::slot(WPARAM wParam, LPARAM lParam)           \
    {                                                              \
        return DefWindowProcA(m_handle, constant, wParam, lParam); \
    }
// Defines the default handler for each pair. The same list feeds the switch in windowProc, so a
// new pair gets its case and its body together but needs its declaration in the class.
FC_WINDOW_PLAIN_SLOTS(FC_DEFAULT_HANDLER)
#undef FC_DEFAULT_HANDLER
