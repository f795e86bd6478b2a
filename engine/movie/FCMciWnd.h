#pragma once
// One MCI window (MCIWnd) for one AVI file, placed in a parent window; the parent receives
// MM_MCINOTIFY for each play. Not a window object itself: the AVI view holds it by value.

#include "core/LayoutCheck.h"
#include "core/Win32.h"

class FCMciWnd {
public:
    FCMciWnd();
    ~FCMciWnd();   // closes the window
    FCMciWnd(const FCMciWnd&) = delete;
    FCMciWnd& operator=(const FCMciWnd&) = delete;

    void setParent(HWND parent, HINSTANCE instance);
    // Opens file in a new MCI window at (x, y) of the parent, closing the one before. FALSE
    // when no window could be made; a window whose file did not open has no device.
    BOOL open(const char* file, int x, int y);
    UINT deviceId();
    // Plays from the current position to the end, notifying the parent; 0 without a device.
    DWORD play();
    void stop();
    BOOL close();

    HWND window() const { return m_window; }

private:
    // clang-format off
    HWND m_window;          // owned; null when there is none
    HWND m_parent;          // borrowed; receives the window and the notifications
    HINSTANCE m_instance;   // the module the window is made for
    // clang-format on

    friend struct LayoutCheck<FCMciWnd>;
};
template<> struct LayoutCheck<FCMciWnd> {
    LAYOUT_SIZE(FCMciWnd, 12);
    LAYOUT_OFFSET(FCMciWnd, m_window, 0);
    LAYOUT_OFFSET(FCMciWnd, m_parent, 4);
    LAYOUT_OFFSET(FCMciWnd, m_instance, 8);
};
