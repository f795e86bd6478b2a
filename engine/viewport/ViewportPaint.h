#pragma once
// The blit both viewports paint with: the paint rectangle of the picture to the same place.

#include "core/values/FCRect.h"
#include "graphics/gdi/FCDeviceContext.h"

#include "core/Win32.h"

namespace viewportpaint {

template <class Surface>
void copyPaintRect(Surface& surface, const PAINTSTRUCT& paint)
{
    const FCRect rect(paint.rcPaint);   // normalised
    if (rect.isEmpty())
        return;
    FCDeviceContext target(paint.hdc, FCDeviceContext::borrowedDC);
    surface.draw(&target, rect.left(), rect.top(), rect.width(), rect.height(), rect.left(), rect.top());
}

} // namespace viewportpaint
