#pragma once
// The drawing slots that both surface classes share, ending in their own BitBlt slot: a
// rectangle's origin and size, and a window's client area.

#include "core/FCRect.h"
#include "core/window/FCVWin.h"
#include "graphics/FCDeviceContext.h"

namespace surfacedraw {

template <class Surface>
void intoRect(Surface& surface, FCDeviceContext* target, const FCRect* rect)
{
    if (rect != nullptr)
        surface.draw(target, rect->left(), rect->top(), rect->width(), rect->height(), 0, 0);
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
