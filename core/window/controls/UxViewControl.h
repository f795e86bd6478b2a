#pragma once
// An object attached to an existing control of a dialog: it subclasses the control, so its
// windowProc sees the control's messages first, and it can re-place the control when the
// dialog is resized. One object may serve successive openings of a dialog: attaching again
// drops what the last control left behind, and a control that is destroyed lets go of the
// object at WM_NCDESTROY, so no handle of a gone window is ever written to.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class UxViewControl {
public:
    // The four 4-bit fields of layout's code: left, top, right and bottom edge modes.
    enum : int {
        edgeKeep = 0,           // the old edge
        edgeFollowFar = 1,      // keeps its distance to the parent's right (bottom) edge
        edgeProportional = 2,   // scales with the parent's width (height)
        edgeOtherNear = 3,      // the other control's same edge
        edgeOtherFar = 4,       // left and top only: past the other control's far edge, plus a margin
        edgeMargin = 5,         // a margin inside the parent's edge
    };
    enum : int { minimumSize = 4 };   // pixels: layout never makes a control narrower or lower

    UxViewControl();
    UxViewControl(const UxViewControl&) = delete;
    UxViewControl& operator=(const UxViewControl&) = delete;

    // Virtual slots in this order.
    virtual ~UxViewControl();                                                     // 0: unsubclass
    virtual void attach(HWND dialog, int itemId);                                 // 1
    virtual void attachWindow(HWND parent, HWND control);                         // 2
    virtual LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);   // 3

    void subclass();     // once; the previous procedure and user data are kept
    void unsubclass();   // puts them back while the control is live and still runs ours

    // A window's rectangle in the parent's client coordinates; nothing without a control.
    void childRect(HWND window, RECT* out) const;
    int width() const;   // the control's window width, 0 without a control
    void lockRedraw();
    void unlockRedraw();

    // Re-places the control in the parent's current client rectangle from the rectangles
    // taken at attach time. margins: bytes m0 (low) to m3; limits: maximum height (low word)
    // and width (high word), 0 for none.
    void layout(int code, HWND other, UINT margins, UINT limits);
    // Where layout puts a control: oldControl and oldParent from attach time, parent now,
    // other the second control's rectangle. The result is at least minimumSize each way.
    static RECT placeRect(int code, const RECT& oldControl, const RECT& oldParent, const RECT& parent,
        const RECT& other, UINT margins, UINT limits);

    HWND getParent() const { return m_parent; }
    HWND getControl() const { return m_control; }
    int getItemId() const { return m_itemId; }
    bool isSubclassed() const { return m_subclassed != 0; }

protected:
    static LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void record(HWND parent, HWND control, int itemId);
    void forgetControl();   // at WM_NCDESTROY: the window is going with everything it held

    HWND     m_parent;             // the dialog; borrowed
    HWND     m_control;            // borrowed; null when none is attached
    int      m_itemId;             // -1 when attached by handle
    WNDPROC  m_previousProc;       // saved by subclass; null when none is held
    LONG_PTR m_previousUserData;   // the control's GWL_USERDATA before subclass
    int      m_subclassed;         // 1 while our procedure is installed
    RECT     m_parentRect;         // the parent's client rectangle at attach time
    RECT     m_controlRect;        // the control's rectangle then, parent client coordinates

    friend struct LayoutCheck<UxViewControl>;
};
template<> struct LayoutCheck<UxViewControl> {
    LAYOUT_SIZE(UxViewControl, 60);
    LAYOUT_OFFSET(UxViewControl, m_parent, 4);
    LAYOUT_OFFSET(UxViewControl, m_control, 8);
    LAYOUT_OFFSET(UxViewControl, m_itemId, 12);
    LAYOUT_OFFSET(UxViewControl, m_previousProc, 16);
    LAYOUT_OFFSET(UxViewControl, m_previousUserData, 20);
    LAYOUT_OFFSET(UxViewControl, m_subclassed, 24);
    LAYOUT_OFFSET(UxViewControl, m_parentRect, 28);
    LAYOUT_OFFSET(UxViewControl, m_controlRect, 44);
};
