#pragma once
// The drawing slots that both surface classes share, ending in their own BitBlt slot: a
// rectangle's origin and size, a window's client area, and the tiling into a device context.

#include "core/values/FCRect.h"
#include "core/window/FCVWin.h"
#include "graphics/gdi/FCDeviceContext.h"

namespace surfacedraw {

template <class Surface>
void intoRect(Surface& surface, FCDeviceContext* target, const FCRect* rect)
{
    if (rect != nullptr)
        surface.draw(target, rect->left(), rect->top(), rect->width(), rect->height(), 0, 0);
}

// Whole copies of a width x height picture held in source, from the rectangle's top-left
// on, as many as cover the rectangle (the last ones reach past it).
inline void tileInto(HDC target, const FCRect& rect, HDC source, int width, int height)
{
    const int columns = (rect.width() + width - 1) / width, rows = (rect.height() + height - 1) / height;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            BitBlt(target, rect.left() + i * width, rect.top() + j * height, width, height, source, 0, 0, SRCCOPY);
}

// Only a window that is still there: its client DC for the one drawing.
template <class Surface>
void intoWindow(Surface& surface, FCVWin* window)
{
    if (window == nullptr || !window->isLive())
        return;
    FCDeviceContext client(window->getHandle(), FCDeviceContext::windowDC);
    surface.draw(&client);
}

} // namespace surfacedraw
