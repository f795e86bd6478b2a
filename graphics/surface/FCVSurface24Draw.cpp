// FCVSurface24: drawing into device contexts and windows, capture, tiling, and the
// rectangle-to-rectangle copies into 32-bit and 8-bit surfaces.
#include "graphics/surface/FCVSurface24.h"

#include "graphics/kernels/Blend32.h"
#include "graphics/kernels/CopyClip.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/gdi/GdiStretch.h"
#include "graphics/surface/SurfaceDrawing.h"

// Moves the surface's picture to and from device contexts and into other surfaces. Drawing,
// capture and tiling on a device context borrow the surface's own context with getDC and give it
// back with releaseDC after the copy. Copies to another surface pass through stretchBlt or
// stretchBltColor when sizes may differ. The two stretchBlt forms handle colour and alpha as
// separate steps chosen by flags, and the alpha step runs only if this surface has a plane.
void FCVSurface24::draw(FCDeviceContext* target, int x, int y, int width, int height, int sx, int sy)
{
    if (target == nullptr || target->hdc() == nullptr || m_bitmap == nullptr)
        return;
    // A width or height of 0 stands for the whole surface in that direction.
    if (width == 0)
        width = this->width();
    if (height == 0)
        height = this->height();
    FCDeviceContext* own = getDC();
    BitBlt(target->hdc(), x, y, width, height, own->hdc(), sx, sy, SRCCOPY);
    releaseDC();
}

void FCVSurface24::draw(FCDeviceContext* target, const FCRect* rect)
{
    surfacedraw::intoRect(*this, target, rect);
}

void FCVSurface24::draw(FCDeviceContext* target)
{
    draw(target, 0, 0, width(), height(), 0, 0);
}

void FCVSurface24::draw(FCVWin* window)
{
    surfacedraw::intoWindow(*this, window);
}

void FCVSurface24::capture(HWND window, bool client)
{
    if (m_bitmap == nullptr)
        return;
    // GetDC covers the client area only, GetWindowDC also the frame and title bar. A null window
    // gives the screen.
    const HDC source = client ? GetDC(window) : GetWindowDC(window);
    if (source == nullptr)
        return;
    FCDeviceContext* own = getDC();
    // The size of this surface, not that of the window, sets how much is copied.
    BitBlt(own->hdc(), 0, 0, width(), height(), source, 0, 0, SRCCOPY);
    releaseDC();
    ReleaseDC(window, source);
}

void FCVSurface24::tile(FCDeviceContext* target, const FCRect* rect)
{
    if (target == nullptr || target->hdc() == nullptr || rect == nullptr || m_bitmap == nullptr)
        return;
    FCDeviceContext* own = getDC();
    // Maps the palette selected in the target context to the device's before drawing; this matters
    // only on palette displays.
    RealizePalette(target->hdc());
    surfacedraw::tileInto(target->hdc(), *rect, own->hdc(), width(), height());
    releaseDC();
}

void FCVSurface24::tile(FCVSurface24* target, const FCRect* rect)
{
    if (target == nullptr)
        return;
    // Without a rectangle the whole target is tiled.
    const FCRect area = rect != nullptr ? *rect : FCRect(0, 0, target->width(), target->height());
    // Each piece starts at the tile's top left corner, so a cut piece loses its right or bottom
    // part: one 22 wide from a 64-wide tile shows its leftmost 22 columns. As blt does the
    // copying, pieces are clipped to the target and blended if the tile has alpha.
    pixel::eachTilePiece(area.left(), area.top(), area.width(), area.height(), width(), height(),
        [&](int x, int y, int w, int h) { blt(target, x, y, 0, 0, w, h); });
}

void FCVSurface24::stretchTo(FCVSurface24* target, int x, int y, int width, int height)
{
    // Asks for both steps, so a target without an alpha plane gains one when this surface has one.
    stretchBlt(target, x, y, width, height, 0, 0, this->width(), this->height(), stretchColorAndAlpha);
}

void FCVSurface24::stretchTo(FCVSurface* target, int x, int y, int width, int height)
{
    stretchBltColor(target, x, y, width, height, 0, 0, this->width(), this->height());
}

void FCVSurface24::blt(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height)
{
    stretchBltColor(target, dx, dy, width, height, sx, sy, width, height);
}

void FCVSurface24::stretchBltColor(FCVSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh)
{
    if (target == nullptr || !target->hasPicture() || m_bitmap == nullptr)
        return;
    // Negative sizes mean the whole side of the surface they belong to. Since blt passes its size
    // for both sides, a width of -1 from a 100-wide surface to a 200-wide target becomes sw 100
    // and dw 200, a scaling copy.
    if (sw < 0)
        sw = width();
    if (sh < 0)
        sh = height();
    if (dw < 0)
        dw = target->width();
    if (dh < 0)
        dh = target->height();
    // GDI maps the colours onto the target's colour table.
    gdi::stretch(*target, *this, dx, dy, dw, dh, sx, sy, sw, sh);
}

void FCVSurface24::stretchBlt(FCVSurface24* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags)
{
    if (target == nullptr || dw == 0 || dh == 0 || sw == 0 || sh == 0)
        return;
    // Equal sizes go through blt, which clips and blends through the alpha plane. Other sizes go
    // to the nearest-pixel kernel, which is handed the colour buffers alone.
    const bool sameSize = dw == sw && dh == sh;
    if ((flags & stretchColor) != 0) {
        if (sameSize)
            blt(target, dx, dy, sx, sy, dw, dh);
        else if (m_bits != nullptr && target->m_bits != nullptr) {
            // Needed only on this path, because blt flushes for itself.
            GdiFlush();
            blend32::stretchNearest({target->m_bits, target->width(), target->height()}, dx, dy, dw, dh,
                {m_bits, width(), height()}, sx, sy, sw, sh);
        }
    }
    if ((flags & stretchAlpha) == 0 || !hasAlpha())
        return;
    // An existing plane is kept, so its values outside the destination rectangle survive; only a
    // missing one is created.
    FCVSurface* targetPlane = target->hasAlpha() ? target->alphaSurface() : target->createAlpha(0);
    // The plane is an 8-bit surface whose pixels are the alpha values, hence the colour flag for
    // copying it.
    m_alpha->stretchBlt(targetPlane, dx, dy, dw, dh, sx, sy, sw, sh, stretchColor);
}

void FCVSurface24::stretchBlt(FCVSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags)
{
    if (target == nullptr || dw == 0 || dh == 0 || sw == 0 || sh == 0)
        return;
    const bool sameSize = dw == sw && dh == sh;
    if ((flags & stretchColor) != 0) {
        if (sameSize)
            blt(target, dx, dy, sx, sy, dw, dh);
        else
            stretchBltColor(target, dx, dy, dw, dh, sx, sy, sw, sh);
    }
    if ((flags & stretchAlpha) != 0 && hasAlpha()) {
        if (target->alphaSurface() == nullptr)
            target->createAlpha(FCVSurface::keyNone, false, 0);
        // Marks the target's plane as byte alpha, the scale this surface's plane uses. It has to
        // follow createAlpha, which clears the flag when called with false; without it the bytes
        // would be taken for levels of 0 to 16.
        target->setFlags(target->flags() | FCVSurface::flagAlpha256);
        m_alpha->stretchBlt(target->alphaSurface(), dx, dy, dw, dh, sx, sy, sw, sh, stretchColor);
    }
    // Finishes any queued GDI stretch, so the caller can read the target's pixels directly.
    GdiFlush();
}
