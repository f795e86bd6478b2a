/*
 * Wraps the window calls of one handle behind a liveness test. The XYWH variants build a RECT and
 * pass it to the virtual redraw or invalidate, so an override of those also affects them. The size
 * getters build on getWindowRect and getClientRect and answer 0 when these fail. sendMessage
 * additionally passes on exceptions kept from a window handler.
 */
#include "core/window/FCVWin.h"

#include "core/values/FCRect.h"
#include "core/threads/UxCallbackGuard.h"

FCVWin::FCVWin()
    : m_handle(nullptr), m_name()
{
}

FCVWin::FCVWin(HWND handle)
    : m_handle(handle), m_name()
{
}

FCVWin::FCVWin(HWND handle, const char* name)
    : m_handle(handle), m_name(name)
{
}

FCVWin::~FCVWin() = default;

int FCVWin::getTypeId() const
{
    return 1;
}

void FCVWin::resize(int width, int height, BOOL repaint)
{
    RECT rect;
    if (!getWindowRect(&rect))
        return;
    // A child window is placed in its parent's client coordinates, not the screen's.
    POINT topLeft{rect.left, rect.top};
    // GA_PARENT gives the real parent and never the owner. For a top-level window it is the
    // desktop, hence the separate WS_CHILD test below.
    HWND parent = GetAncestor(m_handle, GA_PARENT);
    if ((GetWindowLongA(m_handle, GWL_STYLE) & WS_CHILD) != 0 && parent != nullptr)
        ScreenToClient(parent, &topLeft);
    // MoveWindow sets position and size together, so the present corner must be passed back. A
    // child at screen 300, 200 whose parent's client area starts at 250, 150 is placed at 50, 50
    // and thus stays where it is.
    MoveWindow(m_handle, topLeft.x, topLeft.y, width, height, repaint);
}

void FCVWin::redrawXYWH(int x, int y, int width, int height, BOOL erase)
{
    RECT rect = FCRect().setXYWH(x, y, width, height).rect();
    redraw(&rect, erase);
}

void FCVWin::redraw(const RECT* rect, BOOL erase)
{
    // The order matters: UpdateWindow paints only when an invalid region exists, so the area is
    // marked first. A null rect marks the whole client area.
    invalidate(rect, erase);
    update();
}

void FCVWin::update()
{
    if (isLive())
        UpdateWindow(m_handle);
}

void FCVWin::invalidateXYWH(int x, int y, int width, int height, BOOL erase)
{
    RECT rect = FCRect().setXYWH(x, y, width, height).rect();
    invalidate(&rect, erase);
}

void FCVWin::invalidate(const RECT* rect, BOOL erase)
{
    if (isLive())
        InvalidateRect(m_handle, rect, erase);
}

BOOL FCVWin::show(int command)
{
    // ShowWindow answers whether the window was visible before, so 0 is not a sign of failure.
    return isLive() ? ShowWindow(m_handle, command) : 0;
}

BOOL FCVWin::hide()
{
    return show(SW_HIDE);
}

BOOL FCVWin::setForeground()
{
    return isLive() ? SetForegroundWindow(m_handle) : 0;
}

void FCVWin::setFocus()
{
    if (isLive())
        SetFocus(m_handle);
}

void FCVWin::enable()
{
    if (isLive() && !IsWindowEnabled(m_handle))
        EnableWindow(m_handle, TRUE);
}

void FCVWin::disable()
{
    if (isLive() && IsWindowEnabled(m_handle))
        EnableWindow(m_handle, FALSE);
}

LRESULT FCVWin::sendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!isLive())
        return 0;
    LRESULT result = SendMessageA(m_handle, message, wParam, lParam);
    // The rethrow must wait until SendMessageA has returned, so that no exception unwinds through
    // system code; when it throws, the result is lost.
    UxCallbackGuard::rethrowPending();
    return result;
}

BOOL FCVWin::getWindowRect(RECT* out) const
{
    return isLive() ? GetWindowRect(m_handle, out) : 0;
}

BOOL FCVWin::getClientRect(RECT* out) const
{
    return isLive() ? GetClientRect(m_handle, out) : 0;
}

BOOL FCVWin::getWindowRect(FCRect* out) const
{
    RECT rect;
    // Reading into a local first leaves the caller's rectangle untouched on failure.
    if (!getWindowRect(&rect))
        return 0;
    out->set(rect);
    return 1;
}

BOOL FCVWin::getClientRect(FCRect* out) const
{
    RECT rect;
    if (!getClientRect(&rect))
        return 0;
    out->set(rect);
    return 1;
}

int FCVWin::getWindowWidth() const
{
    RECT rect;
    // Edges at 100 and 420 give 320. A dead handle gives 0, the same as a window without width.
    return getWindowRect(&rect) ? rect.right - rect.left : 0;
}

int FCVWin::getWindowHeight() const
{
    RECT rect;
    return getWindowRect(&rect) ? rect.bottom - rect.top : 0;
}

int FCVWin::getClientWidth() const
{
    RECT rect;
    // A client rectangle starts at 0, 0, so the difference equals rect.right.
    return getClientRect(&rect) ? rect.right - rect.left : 0;
}

int FCVWin::getClientHeight() const
{
    RECT rect;
    return getClientRect(&rect) ? rect.bottom - rect.top : 0;
}
