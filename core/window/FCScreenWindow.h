/*
 * Changes only what FCWindow asks at creation: style, place, size, background, class name and
 * title. The window appears through the base's create or createEx, not through the constructor.
 */
#pragma once
// A borderless popup window that covers the primary screen.

#include "core/window/FCWindow.h"

class FCScreenWindow : public FCWindow {
public:
    FCScreenWindow(HWND parent, const FCString& name);

    ~FCScreenWindow() override;                 // 0
    int getTypeId() const override;             // 1
    HBRUSH getBackground() const override;      // 19
    const char* getClassName() const override;  // 21
    const char* getTitle() const override;      // 24
    DWORD getStyle() const override;            // 25
    int getX() const override;                  // 26
    int getY() const override;                  // 27
    int getWidth() const override;              // 28
    int getHeight() const override;             // 29
};

// Equal to the base size, since the screen size is queried and not stored.
LAYOUT_SIZE(FCScreenWindow, 64);
