// FCVSurface: drawing into device contexts and windows, the GDI stretches between surfaces,
// and tiling into a device context.
#include "graphics/surface/FCVSurface.h"

#include "graphics/gdi/FCPalette.h"
#include "graphics/surface/FCVSurface24.h"
#include "graphics/gdi/GdiStretch.h"
#include "graphics/surface/SurfaceDrawing.h"
#include "graphics/surface/UxLayerSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

namespace {

// The surface's colour table selected and realised in a target DC for one BitBlt run.
class PaletteScope {
public:
    // The palette is selected only when one could be made, yet RealizePalette runs either way;
    // without a handle it works on the palette the target already has.
    PaletteScope(FCDeviceContext& target, const FCVSurface& surface) : m_target(target)
    {
        m_palette.createFromSurface(surface, 0);
        if (m_palette.handle() != nullptr)
            m_target.select(reinterpret_cast<ULONG_PTR>(m_palette.handle()), FCDeviceContext::selectPalette, FALSE);
        RealizePalette(m_target.hdc());
    }
    // The destructor body runs before the members are destroyed, so the target lets go of the
    // palette while m_palette still owns it. GDI does not delete a palette that is selected into a
    // DC.
    ~PaletteScope() { m_target.restore(FCDeviceContext::selectPalette); }

private:
    FCDeviceContext& m_target;   // borrowed for the scope
    FCPalette m_palette;         // deleted after the target's own palette is back
};

} // namespace

void FCVSurface::draw(FCDeviceContext* target, int x, int y, int width, int height, int sx, int sy)
{
    if (target == nullptr || target->hdc() == nullptr || m_bitmap == nullptr)
        return;
    // Zero asks for the surface's full side rather than for an empty rectangle. The parameters
    // hide the methods of the same name, hence the explicit this.
    if (width == 0)
        width = this->width();
    if (height == 0)
        height = this->height();
    // getDC and releaseDC form a pair, so the early returns stand above this line.
    FCDeviceContext* own = getDC();
    {
        // The inner block ends the palette's scope right after the copy, before the surface's own
        // DC is given back.
        PaletteScope palette(*target, *this);
        BitBlt(target->hdc(), x, y, width, height, own->hdc(), sx, sy, SRCCOPY);
    }
    releaseDC();
}

void FCVSurface::draw(FCDeviceContext* target, const FCRect* rect)
{
    surfacedraw::intoRect(*this, target, rect);
}

void FCVSurface::draw(FCDeviceContext* target)
{
    draw(target, 0, 0, width(), height(), 0, 0);
}

void FCVSurface::draw(FCVWin* window)
{
    surfacedraw::intoWindow(*this, window);
}

void FCVSurface::stretchTo(FCVSurface* target, int x, int y, int width, int height)
{
    // The whole surface is scaled into the given rectangle. Only the colour picture goes through
    // this path; the alpha plane is copied by stretchBlt with stretchAlpha.
    if (target != nullptr && m_bitmap != nullptr)
        gdi::stretch(*target, *this, x, y, width, height, 0, 0, this->width(), this->height());
}

void FCVSurface::stretchTo(UxLayerSurface* target, int x, int y, int width, int height)
{
    if (target != nullptr && target->kind() != UxLayerSurface::kindNone && m_bitmap != nullptr)
        gdi::stretch(*target, *this, x, y, width, height, 0, 0, this->width(), this->height());
}

void FCVSurface::stretchBlt(UxLayerSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags)
{
    if (target == nullptr)
        return;
    // The casts pick the overload for the plain surface class. A holder of another kind, an empty
    // one included, is left untouched.
    if (target->kind() == UxLayerSurface::kind8)
        stretchBlt(static_cast<FCVSurface*>(target->surface8()), dx, dy, dw, dh, sx, sy, sw, sh, flags);
    else if (target->kind() == UxLayerSurface::kind32)
        stretchBlt(static_cast<FCVSurface24*>(target->surface24()), dx, dy, dw, dh, sx, sy, sw, sh, flags);
}

void FCVSurface::stretchBlt(FCVSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags)
{
    if (target == nullptr)
        return;
    // The two planes are handled independently, so a caller may copy colour, alpha or both.
    if ((flags & stretchColor) != 0) {
        // Equal sides need no scaling: 64 x 64 onto 64 x 64 is a plain copy with keyNone, while 64
        // x 64 onto 128 x 64 goes through the GDI stretch.
        if (dw == sw && dh == sh)
            bltNoAlpha(target, dx, dy, sx, sy, sw, sh, keyNone);
        else if (m_bitmap != nullptr)
            gdi::stretch(*target, *this, dx, dy, dw, dh, sx, sy, sw, sh);
    }
    if ((flags & stretchAlpha) != 0 && m_alpha != nullptr)
        stretchAlphaPlane(target, dx, dy, dw, dh, sx, sy, sw, sh);
}

void FCVSurface::stretchAlphaPlane(FCVSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh)
{
    // The target's plane is first brought to this plane's scale.
    if (hasAlpha256()) {
        // A target without a plane gets one on the byte scale; one that holds levels is converted
        // in place. The flag must change together with the values, since it is what later tells
        // the two scales apart.
        if (target->m_alpha == nullptr)
            target->createAlpha(keyNone, true, 0);
        else if (!target->hasAlpha256()) {
            target->m_alpha->alphaLevelsToBytes();
            target->m_flags |= flagAlpha256;
        }
    } else {
        if (target->m_alpha == nullptr)
            target->createAlpha(keyNone, false, 0);
        else if (target->hasAlpha256()) {
            // The source holds levels, so a target plane of bytes is brought down to levels,
            // including the parts outside the destination rectangle.
            target->m_alpha->alphaBytesToLevels();
            target->m_flags &= ~flagAlpha256;
        }
    }
    // The alpha values are the pixels of a surface of their own, so they are copied as its colour.
    // Passing stretchColor alone also keeps this call from going on to a plane of the plane.
    m_alpha->stretchBlt(target->m_alpha, dx, dy, dw, dh, sx, sy, sw, sh, stretchColor);
    // Only a plane of levels is clamped after the copy; a byte plane may use the full range
    // 0..255.
    if (!target->hasAlpha256())
        target->clampAlphaLevels();
}

void FCVSurface::tile(FCDeviceContext* target, const FCRect* rect)
{
    if (target == nullptr || target->hdc() == nullptr || rect == nullptr || m_bitmap == nullptr)
        return;
    FCDeviceContext* own = getDC();
    {
        PaletteScope palette(*target, *this);
        // The counts are rounded up: a rectangle 250 wide and a surface 100 wide give (250 + 99) /
        // 100 = 3 columns.
        surfacedraw::tileInto(target->hdc(), *rect, own->hdc(), width(), height());
    }
    releaseDC();
}
