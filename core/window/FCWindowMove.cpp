// FCWindow::move and the usable screen area it keeps a window inside.

#include "core/window/FCWindow.h"

#include "core/values/FCRect.h"

#include <shellapi.h>

namespace {

// The task bar's rectangle when it does not hide itself; false when there is none to take off.
bool visibleTaskBar(RECT* out)
{
    APPBARDATA bar = {};
    bar.cbSize = sizeof bar;
    if ((SHAppBarMessage(ABM_GETSTATE, &bar) & ABS_AUTOHIDE) != 0)
        return false;
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &bar))
        return false;
    *out = FCRect(bar.rc).rect();
    return true;
}

} // namespace

BOOL FCWindow::move(int x, int y, int width, int height, BOOL repaint, BOOL keepOnScreen)
{
    if (!isLive())
        return 1;
    if (width == 0)
        width = getWindowWidth();
    if (height == 0)
        height = getWindowHeight();
    BOOL result = 1;
    if (keepOnScreen) {
        RECT bar;
        const bool hasBar = visibleTaskBar(&bar);
        RECT area = usableArea(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), hasBar ? &bar : nullptr);
        result = keepInside(area, &x, &y, width, height) ? 1 : 0;
    }
    MoveWindow(m_handle, x, y, width, height, repaint);
    return result;
}

BOOL FCWindow::move(const FCRect& rect, BOOL repaint, BOOL keepOnScreen)
{
    return move(rect.left(), rect.top(), rect.width(), rect.height(), repaint, keepOnScreen);
}

RECT FCWindow::usableArea(int screenWidth, int screenHeight, const RECT* taskBar)
{
    RECT area{0, 0, screenWidth, screenHeight};
    if (taskBar == nullptr)
        return area;
    const int barWidth = taskBar->right - taskBar->left;
    const int barHeight = taskBar->bottom - taskBar->top;
    if (taskBar->left > 0) {
        area.right -= barWidth;             // at the right
    } else if (taskBar->top > 0) {
        area.bottom -= barHeight;           // at the bottom
    } else if (barWidth > barHeight) {
        area.top = barHeight;               // at the top
    } else {
        area.left = barWidth;               // at the left
    }
    return area;
}

bool FCWindow::keepInside(const RECT& area, int* x, int* y, int width, int height)
{
    if (area.right - area.left < width || area.bottom - area.top < height)
        return false;
    // Kept inside the whole area: a bar at the left or top moves its far edge too.
    if (*x < area.left)
        *x = area.left;
    if (*y < area.top)
        *y = area.top;
    if (*x + width > area.right)
        *x = area.right - width;
    if (*y + height > area.bottom)
        *y = area.bottom - height;
    return true;
}
