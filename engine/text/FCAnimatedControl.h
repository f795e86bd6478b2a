#pragma once
// The engine's wrapper of the common animation control (window type 7): a hidden child
// that plays an AVI clip from the program's own resources, shown at its first play. The
// window thread creates it on request; the control's messages are sent from the thread
// that uses it (the click wait's) to the window thread's window. Scenario code reaches the
// fields and slots, so both orders are fixed.

#include "core/window/FCWindow.h"

#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"

class FCAnimatedControl : public FCWindow {
public:
    FCAnimatedControl(HWND parent, const FCString& name, const FCRect& rect);

    ~FCAnimatedControl() override;                // 0
    int getTypeId() const override;               // 1: 7
    const char* getTitle() const override;        // 24
    DWORD getStyle() const override;              // 25: the style field
    int getX() const override;                    // 26-29: from the rectangle
    int getY() const override;
    int getWidth() const override;
    int getHeight() const override;
    int getShowCommand() const override;          // 33: hidden until the first play
    // Adds the style bits and creates the window of the common control's class.
    virtual BOOL create(DWORD styleBits);          // 96
    using FCWindow::create;

    // Opens a clip of the program's resources, closing the one before; without a live
    // window nothing is open afterwards.
    void open(int resourceId);
    // Frames from .. to (0xFFFF: the last; a from beyond the clip is its start), repeated
    // that many times more (-1: without end). The first play shows the window. 0 without an
    // open clip or a live window.
    LRESULT play(int from, int to, int repeat);
    LRESULT stop();
    void close();

    FCRect m_rect;         // in the parent's client pixels
    DWORD m_style;         // WS_CHILD, and what create adds
    int m_clipOpen;        // non-zero while a clip is open
    int m_showOnFirstPlay; // 1 until the first play has shown the window

private:
    friend struct LayoutCheck<FCAnimatedControl>;
};
template<> struct LayoutCheck<FCAnimatedControl> {
    LAYOUT_SIZE(FCAnimatedControl, 96);
    LAYOUT_OFFSET(FCAnimatedControl, m_rect, 64);
    LAYOUT_OFFSET(FCAnimatedControl, m_style, 84);
    LAYOUT_OFFSET(FCAnimatedControl, m_clipOpen, 88);
    LAYOUT_OFFSET(FCAnimatedControl, m_showOnFirstPlay, 92);
};
