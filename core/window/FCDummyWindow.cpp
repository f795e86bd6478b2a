/*
 * Answers the creation getters so that FCWindow makes a window of zero size that is not shown,
 * with no icon or background brush.
 */
#include "core/window/FCDummyWindow.h"

FCDummyWindow::FCDummyWindow(HWND parent)
    : FCWindow(parent)
{
}

FCDummyWindow::~FCDummyWindow() = default;

int FCDummyWindow::getTypeId() const
{
    return 19;
}

UINT FCDummyWindow::getClassStyle() const
{
    return 0;
}

HICON FCDummyWindow::getIcon() const
{
    return nullptr;
}

HBRUSH FCDummyWindow::getBackground() const
{
    return nullptr;
}

const char* FCDummyWindow::getClassName() const
{
    return "FCDummyWindow";
}

const char* FCDummyWindow::getTitle() const
{
    return "FCDummyWindow";
}

int FCDummyWindow::getX() const
{
    return 0;
}

int FCDummyWindow::getY() const
{
    return 0;
}

int FCDummyWindow::getWidth() const
{
    return 0;
}

int FCDummyWindow::getHeight() const
{
    return 0;
}

int FCDummyWindow::getShowCommand() const
{
    // createFromClass calls ShowWindow in any case, so this value is what keeps the window hidden.
    return SW_HIDE;
}
