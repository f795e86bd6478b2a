/*
 * Gives FCWindow the values for a popup at 0, 0 with the size of the primary screen and no
 * background brush.
 */
#include "core/window/FCScreenWindow.h"

FCScreenWindow::FCScreenWindow(HWND parent, const FCString& name)
    : FCWindow(parent, name)
{
}

FCScreenWindow::~FCScreenWindow() = default;

int FCScreenWindow::getTypeId() const
{
    return 12;
}

HBRUSH FCScreenWindow::getBackground() const
{
    return nullptr;
}

const char* FCScreenWindow::getClassName() const
{
    return "FCScreenWindow";
}

const char* FCScreenWindow::getTitle() const
{
    return "FCScreenWindow";
}

DWORD FCScreenWindow::getStyle() const
{
    return WS_POPUP;
}

int FCScreenWindow::getX() const
{
    return 0;
}

int FCScreenWindow::getY() const
{
    return 0;
}

int FCScreenWindow::getWidth() const
{
    // Read from the system at each call, so creation uses the screen size of that moment; an
    // existing window does not follow later changes by this getter.
    return GetSystemMetrics(SM_CXSCREEN);
}

int FCScreenWindow::getHeight() const
{
    return GetSystemMetrics(SM_CYSCREEN);
}
