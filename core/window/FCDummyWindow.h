/*
 * Narrows FCWindow to a hidden window with a handle, by overriding getters only; creation, message
 * handling and destruction stay with the base.
 */
#pragma once
// An invisible, empty window: the owner of popup menus tracked on a thread without a window.

#include "core/window/FCWindow.h"

class FCDummyWindow : public FCWindow {
public:
    explicit FCDummyWindow(HWND parent);

    ~FCDummyWindow() override;                  // 0
    int getTypeId() const override;             // 1
    UINT getClassStyle() const override;        // 14
    HICON getIcon() const override;             // 17
    HBRUSH getBackground() const override;      // 19
    const char* getClassName() const override;  // 21
    const char* getTitle() const override;      // 24
    int getX() const override;                  // 26
    int getY() const override;                  // 27
    int getWidth() const override;              // 28
    int getHeight() const override;             // 29
    int getShowCommand() const override;        // 33
};

// No field is added, so this is the size of FCWindow itself; a field added here would break the
// check.
LAYOUT_SIZE(FCDummyWindow, 64);
