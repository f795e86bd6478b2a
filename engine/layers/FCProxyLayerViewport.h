#pragma once
// The output window of a layer viewport shown scaled: a child window over the area where the
// picture appears, into which the viewport paints its view scaled (the magnifier of
// FCLayerViewport). The viewport stays beneath it, blacked out and disabled, as the logical
// target of input: mouse messages are posted on to it with their positions scaled back to its
// client area, dropped files unchanged. Without a target they get the default handling.
// Parts of the window that need painting (uncovered, or new after a resize) are asked of the
// target, whose paint draws them. Without a cursor of its own (the viewport's cursor name is
// empty) no cursor shows over it. A child window of the viewport anchored to a point of the
// view shows over it where that point shows, at every size it takes; the scaled picture is
// painted around it, and clicks over it reach the view.

#include "core/window/FCChildWindow.h"

class FCProxyLayerViewport : public FCChildWindow {
public:
    FCProxyLayerViewport(HWND parent, int x, int y, int width, int height);

    // clang-format off
    ~FCProxyLayerViewport() override;                                      // 0
    HBRUSH getBackground() const override;                                 // 19: none
    DWORD getStyle() const override;                                       // 25: children clipped
    void onPaint(PAINTSTRUCT* paint) override;                             // 39
    LRESULT onUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override;  // 41
    LRESULT onLButtonDown(WPARAM wParam, LPARAM lParam) override;          // 54
    LRESULT onLButtonUp(WPARAM wParam, LPARAM lParam) override;            // 55
    LRESULT onRButtonDown(WPARAM wParam, LPARAM lParam) override;          // 57
    LRESULT onRButtonUp(WPARAM wParam, LPARAM lParam) override;            // 58
    LRESULT onMouseMove(WPARAM wParam, LPARAM lParam) override;            // 61
    LRESULT onDropFiles(WPARAM wParam, LPARAM lParam) override;            // 62
    LRESULT onSetCursor(WPARAM wParam, LPARAM lParam) override;            // 63
    LRESULT onSize(WPARAM wParam, LPARAM lParam) override;                 // 71: anchored children follow
    // clang-format on

    // Deletes the object (and its window) on the thread that owns the window: at once from
    // that thread, else when that thread next takes its messages. The viewport that owns it
    // may die on another thread than the one that made it.
    void release();

    HWND getTarget() const { return m_target; }
    void setTarget(HWND target) { m_target = target; }
    // lParam's position in the target's client coordinates.
    LPARAM scalePoint(LPARAM position) const;

    // Makes a child window of the view a child of the output window, at its own size with its
    // bottom-left corner where the view's point shows, and keeps it there while the output
    // window is resized. The windows are reached by their handles alone, from any thread
    // whose calls their threads may take.
    static void anchorChild(HWND output, HWND view, HWND child, int viewX, int viewY);

private:
    enum : UINT { msgRelease = 0x4D0 };   // posted by release from another thread; wParam this object

    LRESULT forwardScaled(UINT message, WPARAM wParam, LPARAM lParam);
    // Puts an anchored child's bottom-left corner where its point of the view shows in the
    // output; nothing for a window that has no anchor.
    static void placeAnchored(HWND output, HWND view, HWND child, UINT positionFlags);

    HWND m_target;   // the layer viewport's window; null until set

    friend struct LayoutCheck<FCProxyLayerViewport>;
};
template<> struct LayoutCheck<FCProxyLayerViewport> {
    LAYOUT_SIZE(FCProxyLayerViewport, 88);
    LAYOUT_OFFSET(FCProxyLayerViewport, m_target, 84);
};
