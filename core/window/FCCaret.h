#pragma once
// The caret of one window. A caret belongs to the thread that created it; the system blink
// time is saved at creation and put back when the caret is destroyed.

#include "core/Win32.h"

#include "core/values/FCPoint.h"
#include "core/LayoutCheck.h"

class FCCaret {
public:
    FCCaret();
    ~FCCaret();
    FCCaret(const FCCaret&) = delete;
    FCCaret& operator=(const FCCaret&) = delete;

    // 0 when an old caret cannot be destroyed or CreateCaret fails; the state is then unchanged.
    BOOL create(HWND window, int width, int height, HBITMAP bitmap);
    void destroy();
    BOOL setPos(int x, int y);
    FCPoint& getPos();   // (-1, -1) without a caret
    void clear();

    bool isHeld() const { return m_owner != nullptr; }

private:
    HWND m_owner;          // null when no caret exists
    int m_width;           // pixels
    int m_height;          // pixels
    int m_savedBlinkMs;    // the system blink time before create
    FCPoint m_position;    // written by getPos

    friend struct LayoutCheck<FCCaret>;
};
template<> struct LayoutCheck<FCCaret> {
    LAYOUT_SIZE(FCCaret, 28);
    LAYOUT_OFFSET(FCCaret, m_owner, 0);
    LAYOUT_OFFSET(FCCaret, m_width, 4);
    LAYOUT_OFFSET(FCCaret, m_height, 8);
    LAYOUT_OFFSET(FCCaret, m_savedBlinkMs, 12);
    LAYOUT_OFFSET(FCCaret, m_position, 16);
};
