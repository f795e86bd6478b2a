#include "engine/layers/FCProxyLayerViewport.h"

#include "engine/layers/FCLayerViewport.h"
#include "engine/layers/OutputMapping.h"

#include "core/threads/OwnMessages.h"

namespace {

// The property that holds an anchored child's point of the view: named by an atom, which a
// window's end leaves as it was (a property named by its text takes a reference to the atom
// each time it is set).
const char* anchorProperty()
{
    static const ATOM atom = GlobalAddAtomA("FCViewAnchor");
    return MAKEINTATOM(atom);
}

// The point with each coordinate offset into 16 bits, so that no point reads as a missing
// property.
HANDLE packedPoint(int x, int y)
{
    return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>((x + 0x8000) & 0xFFFF) | ((y + 0x8000) & 0xFFFF) << 16);
}

POINT unpackedPoint(HANDLE packed)
{
    const UINT_PTR word = reinterpret_cast<UINT_PTR>(packed);
    return {static_cast<LONG>(word & 0xFFFF) - 0x8000, static_cast<LONG>(word >> 16 & 0xFFFF) - 0x8000};
}

SIZE clientSize(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

} // namespace

FCProxyLayerViewport::FCProxyLayerViewport(HWND parent, int x, int y, int width, int height)
    : FCChildWindow(parent, x, y, width, height), m_target(nullptr)
{
}

FCProxyLayerViewport::~FCProxyLayerViewport() = default;

HBRUSH FCProxyLayerViewport::getBackground() const
{
    return nullptr;   // the scaled picture covers the whole window
}

DWORD FCProxyLayerViewport::getStyle() const
{
    // The view paints into the window's DC as it composes, without a paint of the window:
    // only a clipped DC leaves an anchored child as it is.
    return FCChildWindow::getStyle() | WS_CLIPCHILDREN;
}

void FCProxyLayerViewport::onPaint(PAINTSTRUCT* paint)
{
    if (m_target == nullptr || paint == nullptr)
        return;
    const SIZE target = clientSize(m_target);
    FCRect area =
        outputmapping::coveringView(FCRect(paint->rcPaint), getWindowWidth(), getWindowHeight(), target.cx, target.cy);
    // Asked of the viewport rather than of its window: beneath an output smaller than the
    // view, the window is cut by the one that holds it, and the part cut away is never painted.
    if (!area.isEmpty())
        FCLayerViewport::askRepaint(m_target, area);
}

LPARAM FCProxyLayerViewport::scalePoint(LPARAM position) const
{
    const SIZE target = clientSize(m_target);
    return static_cast<LPARAM>(outputmapping::scalePosition(static_cast<unsigned>(position), getWindowWidth(),
        getWindowHeight(), target.cx, target.cy));
}

void FCProxyLayerViewport::anchorChild(HWND output, HWND view, HWND child, int viewX, int viewY)
{
    SetPropA(child, anchorProperty(), packedPoint(viewX, viewY));
    SetParent(child, output);
    // A click over a window of the view's thread in the output window of another is lost
    // between the two threads, the child passing it on as transparent: disabled, the child
    // is passed over, and the output window forwards the click to the view.
    EnableWindow(child, FALSE);
    placeAnchored(output, view, child, 0);
}

void FCProxyLayerViewport::placeAnchored(HWND output, HWND view, HWND child, UINT positionFlags)
{
    HANDLE anchor = GetPropA(child, anchorProperty());
    const SIZE viewSize = clientSize(view);
    if (anchor == nullptr || viewSize.cx <= 0 || viewSize.cy <= 0)
        return;
    const POINT point = unpackedPoint(anchor);
    RECT outputPlace = {}, childPlace = {};
    GetWindowRect(output, &outputPlace);
    GetWindowRect(child, &childPlace);
    const int x = outputmapping::roundEdge(point.x, outputPlace.right - outputPlace.left, viewSize.cx);
    const int y = outputmapping::roundEdge(point.y, outputPlace.bottom - outputPlace.top, viewSize.cy);
    SetWindowPos(child, nullptr, x, y - (childPlace.bottom - childPlace.top), 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | positionFlags);
}

LRESULT FCProxyLayerViewport::onSize(WPARAM wParam, LPARAM lParam)
{
    // The children belong to the viewport's thread: asked without waiting for it.
    if (m_target != nullptr) {
        for (HWND child = GetWindow(getHandle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            placeAnchored(getHandle(), m_target, child, SWP_ASYNCWINDOWPOS);
    }
    return FCChildWindow::onSize(wParam, lParam);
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
    if (message != msgRelease || wParam != reinterpret_cast<WPARAM>(this)
        || !ownMessages::take(getHandle(), message, wParam, lParam))
        return FCChildWindow::onUserMessage(message, wParam, lParam);
    delete this;   // nothing of the object is touched on the way back
    return 0;
}
