#include "engine/layers/FCProxyLayerViewport.h"

#include "engine/layers/OutputMapping.h"

#include "core/threads/OwnMessages.h"

FCProxyLayerViewport::FCProxyLayerViewport(HWND parent, int x, int y, int width, int height)
    : FCChildWindow(parent, x, y, width, height), m_target(nullptr)
{
}

FCProxyLayerViewport::~FCProxyLayerViewport() = default;

HBRUSH FCProxyLayerViewport::getBackground() const
{
    return nullptr;   // the scaled picture covers the whole window
}

void FCProxyLayerViewport::onPaint(PAINTSTRUCT* paint)
{
    if (m_target == nullptr || paint == nullptr)
        return;
    RECT target = {};
    GetClientRect(m_target, &target);
    FCRect area = outputmapping::coveringView(FCRect(paint->rcPaint), getWindowWidth(), getWindowHeight(),
        target.right - target.left, target.bottom - target.top);
    if (!area.isEmpty())
        InvalidateRect(m_target, &area.rect(), FALSE);
}

LPARAM FCProxyLayerViewport::scalePoint(LPARAM position) const
{
    RECT target = {};
    GetClientRect(m_target, &target);
    return static_cast<LPARAM>(outputmapping::scalePosition(static_cast<unsigned>(position), getWindowWidth(),
        getWindowHeight(), target.right - target.left, target.bottom - target.top));
}

LRESULT FCProxyLayerViewport::forwardScaled(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_target == nullptr)
        return defaultProc(message, wParam, lParam);
    PostMessageA(m_target, message, wParam, scalePoint(lParam));
    return 0;
}

LRESULT FCProxyLayerViewport::onLButtonDown(WPARAM wParam, LPARAM lParam)
{
    return forwardScaled(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT FCProxyLayerViewport::onLButtonUp(WPARAM wParam, LPARAM lParam)
{
    return forwardScaled(WM_LBUTTONUP, wParam, lParam);
}

LRESULT FCProxyLayerViewport::onRButtonDown(WPARAM wParam, LPARAM lParam)
{
    return forwardScaled(WM_RBUTTONDOWN, wParam, lParam);
}

LRESULT FCProxyLayerViewport::onRButtonUp(WPARAM wParam, LPARAM lParam)
{
    return forwardScaled(WM_RBUTTONUP, wParam, lParam);
}

LRESULT FCProxyLayerViewport::onMouseMove(WPARAM wParam, LPARAM lParam)
{
    return forwardScaled(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT FCProxyLayerViewport::onDropFiles(WPARAM wParam, LPARAM lParam)
{
    if (m_target == nullptr)
        return defaultProc(WM_DROPFILES, wParam, lParam);
    PostMessageA(m_target, WM_DROPFILES, wParam, lParam);
    return 0;
}

LRESULT FCProxyLayerViewport::onSetCursor(WPARAM wParam, LPARAM lParam)
{
    if (getCursor().getHandle() == nullptr && static_cast<short>(LOWORD(lParam)) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
    }
    return FCChildWindow::onSetCursor(wParam, lParam);
}

void FCProxyLayerViewport::release()
{
    HWND window = getHandle();
    if (window == nullptr || GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
        delete this;
        return;
    }
    // Hidden at once; a window gone with its parent before the message is taken leaves the
    // object behind, which nothing reaches any more.
    ShowWindowAsync(window, SW_HIDE);
    ownMessages::post(window, msgRelease, reinterpret_cast<WPARAM>(this), 0);
}

LRESULT FCProxyLayerViewport::onUserMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Another program may post the message too, even naming the object: only release's
    // own, noted, deletes it.
    if (message != msgRelease || wParam != reinterpret_cast<WPARAM>(this) || !ownMessages::take(getHandle(), message, wParam, lParam))
        return FCChildWindow::onUserMessage(message, wParam, lParam);
    delete this;   // nothing of the object is touched on the way back
    return 0;
}
