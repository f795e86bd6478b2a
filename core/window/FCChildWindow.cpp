/*
 * Describes a child window to FCWindow, which asks these getters while it registers the class and
 * calls CreateWindowExA. Position and size come from m_childRect, so it must be set before create
 * or createEx runs. Afterwards getParent and postToParent work on the live handle.
 */
#include "core/window/FCChildWindow.h"

FCChildWindow::FCChildWindow(HWND parent, int x, int y, int width, int height)
    : FCWindow(parent), m_childRect(FCRect().setXYWH(x, y, width, height))
{
}

FCChildWindow::FCChildWindow(HWND parent, const FCString& name, const FCRect& rect)
    : FCWindow(parent, name), m_childRect(rect)
{
}

FCChildWindow::FCChildWindow(HWND parent, const char* name, int x, int y, int width, int height)
    : FCWindow(parent, name), m_childRect(FCRect().setXYWH(x, y, width, height))
{
}

FCChildWindow::FCChildWindow(HWND parent, const FCString& name, int x, int y, int width, int height)
    : FCWindow(parent, name), m_childRect(FCRect().setXYWH(x, y, width, height))
{
}

FCChildWindow::~FCChildWindow() = default;

int FCChildWindow::getTypeId() const
{
    return 4;
}

UINT FCChildWindow::getClassStyle() const
{
    return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
}

const char* FCChildWindow::getClassName() const
{
    return "FCChildWindow";
}

const char* FCChildWindow::getTitle() const
{
    return "FCChildWindow";
}

DWORD FCChildWindow::getStyle() const
{
    // Without WS_VISIBLE the window stays hidden until createFromClass calls ShowWindow.
    return WS_CHILD;
}

int FCChildWindow::getX() const
{
    return m_childRect.left();
}

int FCChildWindow::getY() const
{
    return m_childRect.top();
}

int FCChildWindow::getWidth() const
{
    return m_childRect.width();
}

int FCChildWindow::getHeight() const
{
    return m_childRect.height();
}

HWND FCChildWindow::getParent() const
{
    // Asks the system, not the parent given at construction, so it answers null once the window is
    // gone.
    return isLive() ? GetParent(m_handle) : nullptr;
}

BOOL FCChildWindow::postToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND parent = getParent();
    // Posting returns before the parent handles the message, so whatever lParam points to must
    // outlive this call.
    return parent != nullptr ? PostMessageA(parent, message, wParam, lParam) : 0;
}
