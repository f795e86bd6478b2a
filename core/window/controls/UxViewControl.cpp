// UxViewControl: attaching, subclassing and letting go, and re-placing the control.

#include "core/window/controls/UxViewControl.h"

#include "core/threads/UxCallbackGuard.h"

#include <algorithm>

namespace {

// The object bound to a control, kept beside GWL_USERDATA: a user-data value that another
// party wrote is never taken for an object of ours.
const char* const objectProperty = "UxViewControl";
// The procedure ours replaced. When a later subclass sits above ours, ours cannot leave the
// chain; it then passes every message on to this one.
const char* const previousProperty = "UxViewControl.previous";

// code packs four edges of four bits each: in 0x1230, shift 12 gives 1 for the left, 8 gives 2 for
// the top, 4 gives 3 for the right and 0 gives 0 for the bottom.
int edgeField(int code, int shift)
{
    return (code >> shift) & 0xF;
}

int marginByte(UINT margins, int index)
{
    return static_cast<int>((margins >> (8 * index)) & 0xFF);
}

// (value - from) * to / from-span + origin, or the old edge when the old span is zero.
int scaled(int oldEdge, int value, int fromOrigin, int fromSpan, int toOrigin, int toSpan)
{
    // A parent recorded with no size would divide by zero. Otherwise an edge at 100 in a span of 0
    // to 400 moves to 150 when the span grows to 600.
    if (fromSpan == 0)
        return oldEdge;
    return (value - fromOrigin) * toSpan / fromSpan + toOrigin;
}

} // namespace

UxViewControl::UxViewControl()
    : m_parent(nullptr), m_control(nullptr), m_itemId(-1), m_previousProc(nullptr), m_previousUserData(0),
      m_subclassed(0), m_parentRect(), m_controlRect()
{
}

// staticWindowProc reaches the object through the window, so that link must be cut before the
// object is gone.
UxViewControl::~UxViewControl()
{
    unsubclass();
}

void UxViewControl::attach(HWND dialog, int itemId)
{
    record(dialog, GetDlgItem(dialog, itemId), itemId);
    subclass();
}

void UxViewControl::attachWindow(HWND parent, HWND control)
{
    record(parent, control, -1);
    subclass();
}

void UxViewControl::record(HWND parent, HWND control, int itemId)
{
    // What an earlier opening left: its control may be gone, or its handle reused.
    unsubclass();
    m_parent = parent;
    m_control = control;
    m_itemId = itemId;
    // Both rectangles are the starting geometry that layout measures from. childRect reads
    // m_parent and m_control, so these are set first.
    m_parentRect = RECT{};
    m_controlRect = RECT{};
    if (parent != nullptr)
        GetClientRect(parent, &m_parentRect);
    childRect(control, &m_controlRect);
}

// Overrides pass on here what they do not handle. CallWindowProcA is needed because the stored
// value may be a handle rather than a plain function address.
LRESULT UxViewControl::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_previousProc == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    return CallWindowProcA(m_previousProc, window, message, wParam, lParam);
}

void UxViewControl::subclass()
{
    if (m_subclassed != 0 || m_control == nullptr || !IsWindow(m_control))
        return;
    auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_control, GWLP_WNDPROC));
    if (current == staticWindowProc)
        return;   // another object holds this control; two in one chain would call each other
    m_previousProc = current;
    m_previousUserData = GetWindowLongPtrA(m_control, GWLP_USERDATA);
    // The user data and both properties go in before the procedure is swapped, so the first
    // message that reaches staticWindowProc finds its object.
    SetWindowLongPtrA(m_control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetPropA(m_control, objectProperty, this);
    SetPropA(m_control, previousProperty, reinterpret_cast<HANDLE>(current));
    SetWindowLongPtrA(m_control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(staticWindowProc));
    m_subclassed = 1;
}

// The property check shows that the window is still bound to this object; a reused handle fails it
// and is left alone. The procedure is put back when ours is on top. Otherwise ours stays in the
// chain and previousProperty is kept, since staticWindowProc then forwards through it. The fields
// are reset in either case.
void UxViewControl::unsubclass()
{
    if (m_previousProc != nullptr && m_control != nullptr && IsWindow(m_control)
        && GetPropA(m_control, objectProperty) == this) {
        SetWindowLongPtrA(m_control, GWLP_USERDATA, m_previousUserData);
        RemovePropA(m_control, objectProperty);
        if (GetWindowLongPtrA(m_control, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(staticWindowProc)) {
            SetWindowLongPtrA(m_control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
            RemovePropA(m_control, previousProperty);
        }
    }
    m_previousProc = nullptr;
    m_previousUserData = 0;
    m_subclassed = 0;
}

// Runs while the window still exists, because the properties must be removed before it goes. The
// null m_control then makes later calls such as layout and width return early.
void UxViewControl::forgetControl()
{
    RemovePropA(m_control, objectProperty);
    RemovePropA(m_control, previousProperty);
    m_previousProc = nullptr;
    m_previousUserData = 0;
    m_subclassed = 0;
    m_control = nullptr;
}

LRESULT CALLBACK UxViewControl::staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* object = reinterpret_cast<UxViewControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (object == nullptr || GetPropA(window, objectProperty) != object) {
        // Read before the property is removed, so that WM_NCDESTROY itself still reaches the
        // earlier procedure.
        auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, previousProperty));
        if (message == WM_NCDESTROY)
            RemovePropA(window, previousProperty);
        if (previous == nullptr)
            return DefWindowProcA(window, message, wParam, lParam);
        return CallWindowProcA(previous, window, message, wParam, lParam);
    }
    LRESULT result =
        UxCallbackGuard::run<LRESULT>(0, [&] { return object->windowProc(window, message, wParam, lParam); });
    // Comes after windowProc, which needs m_previousProc to pass this last message on. The object
    // must therefore survive the handling of it.
    if (message == WM_NCDESTROY)
        object->forgetControl();
    return result;
}

// Converts both corners from screen to the parent's client coordinates. A null window or control
// leaves out as it was, so the callers zero it first.
void UxViewControl::childRect(HWND window, RECT* out) const
{
    if (m_control == nullptr || window == nullptr)
        return;
    RECT rect = {};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&rect), 2);
    *out = rect;
}

int UxViewControl::width() const
{
    RECT rect = {};
    if (m_control == nullptr || !GetWindowRect(m_control, &rect))
        return 0;
    return rect.right - rect.left;
}

// WM_SETREDRAW sets a flag and does not count, so a single unlockRedraw ends several nested locks.
void UxViewControl::lockRedraw()
{
    if (m_control != nullptr)
        SendMessageA(m_control, WM_SETREDRAW, FALSE, 0);
}

void UxViewControl::unlockRedraw()
{
    if (m_control != nullptr)
        SendMessageA(m_control, WM_SETREDRAW, TRUE, 0);
}

void UxViewControl::layout(int code, HWND other, UINT margins, UINT limits)
{
    if (m_control == nullptr)
        return;
    RECT parent = {};
    GetClientRect(m_parent, &parent);
    RECT otherRect = {};
    if (other != nullptr)
        childRect(other, &otherRect);
    // The place is worked out from the rectangles saved at attaching, not from the current one, so
    // rounding does not build up over repeated resizes.
    RECT place = placeRect(code, m_controlRect, m_parentRect, parent, otherRect, margins, limits);
    SetWindowPos(m_control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

// o and p are the control and its parent as saved, q is the parent now and r the other window. An
// edge with no matching case keeps its value from o. Left and top come first because the limits
// and the minimum size are measured from them.
RECT UxViewControl::placeRect(int code, const RECT& o, const RECT& p, const RECT& q, const RECT& r, UINT margins,
    UINT limits)
{
    const int m0 = marginByte(margins, 0), m1 = marginByte(margins, 1);
    const int m2 = marginByte(margins, 2), m3 = marginByte(margins, 3);
    // A zero half means no limit: 0x00C80000 holds a proportional width to 200 and leaves the
    // height free.
    const int maxHeight = static_cast<int>(limits & 0xFFFF);
    const int maxWidth = static_cast<int>(limits >> 16);
    const int oldWidth = p.right - p.left, newWidth = q.right - q.left;
    const int oldHeight = p.bottom - p.top, newHeight = q.bottom - q.top;
    RECT out = o;

    // clang-format off
    switch (edgeField(code, 12)) {
    // Keeps the distance to the far side: when the parent's right goes from 400 to 500, a left
    // edge at 300 moves to 400.
    case edgeFollowFar: out.left = o.left + q.right - p.right; break;
    case edgeProportional: out.left = scaled(o.left, o.left, p.left, oldWidth, q.left, newWidth); break;
    case edgeOtherNear: out.left = r.left; break;
    case edgeOtherFar: out.left = r.right + m3; break;
    case edgeMargin: out.left = q.left + m1; break;
    default: break;
    }
    switch (edgeField(code, 8)) {
    case edgeFollowFar: out.top = o.top + q.bottom - p.bottom; break;
    case edgeProportional: out.top = scaled(o.top, o.top, p.top, oldHeight, q.top, newHeight); break;
    case edgeOtherNear: out.top = r.top; break;
    case edgeOtherFar: out.top = r.bottom + m2; break;
    case edgeMargin: out.top = q.top + m0; break;
    default: break;
    }
    switch (edgeField(code, 4)) {
    case edgeFollowFar: out.right = o.right + q.right - p.right; break;
    case edgeProportional:
        out.right = scaled(o.right, o.right, p.left, oldWidth, q.left, newWidth);
        if (maxWidth > 0 && out.left + maxWidth < out.right)
            out.right = out.left + maxWidth;
        break;
    case edgeOtherNear: out.right = r.right; break;
    case edgeMargin: out.right = q.right - m1; break;
    default: break;
    }
    switch (edgeField(code, 0)) {
    case edgeFollowFar: out.bottom = q.bottom + o.bottom - p.bottom; break;
    case edgeProportional:
        out.bottom = scaled(o.bottom, o.bottom, p.top, oldHeight, q.top, newHeight);
        if (maxHeight > 0 && out.top + maxHeight < out.bottom)
            out.bottom = out.top + maxHeight;
        break;
    case edgeOtherNear: out.bottom = r.bottom; break;
    case edgeMargin: out.bottom = q.bottom - m0; break;
    default: break;
    }
    // clang-format on
    out.right = out.left + std::max<int>(minimumSize, out.right - out.left);
    // A bottom that came out above the top gives a negative height, which the minimum replaces.
    out.bottom = out.top + std::max<int>(minimumSize, out.bottom - out.top);
    return out;
}
