// FCVSurface: the copies and blends into 32-bit surfaces. The entry operations clip, resolve
// the key and clamp the level, flush GDI and hand the rows to the family's kernels.

#include "graphics/surface/FCVSurface.h"

#include "graphics/kernels/AlphaLevels.h"
#include "graphics/kernels/Blend8.h"
#include "graphics/surface/FCVSurface24.h"
#include "graphics/gdi/GdiStretch.h"

#include <algorithm>

// Draws 8-bit surfaces into 32-bit ones, finding each pixel's colour in the surface's colour
// table. Two helpers feed the blend8 kernels: rowsInto gives the clipped position, blendSource the
// colour table, alpha and flags that hold for the whole surface. Colour drawing leaves the
// target's alpha plane alone; bltAlpha and the alpha step of stretchBlt fill it. Those two must
// mind the scale, because a plane here may hold levels of 0 to 16 or bytes, while a 32-bit
// surface's plane holds bytes.
pixel::Rows FCVSurface::rowsInto(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height) const
{
    // Zeroing leaves the mask and protect pointers null; the mask drawings attach theirs to the
    // returned rows.
    pixel::Rows rows{};
    rows.dst = target->pixelAddress(dx, dy);
    rows.dstStride = target->stride();
    rows.src = pixelAddress(sx, sy);
    rows.srcStride = pitch();
    rows.width = width;
    rows.height = height;
    return rows;
}

// The pixel and alpha pointers are buffer starts, not the place being drawn, which only the rows
// carry. The extra flags are joined to m_drawingFlags for this one drawing, and the member itself
// stays as it was.
blend8::Source FCVSurface::blendSource(DWORD extraDrawingFlags) const
{
    return {reinterpret_cast<const uint8_t*>(m_info->bmiColors), m_bits, m_alpha != nullptr ? m_alpha->m_bits : nullptr,
        m_pixelMode, m_flags, m_drawingFlags | extraDrawingFlags, m_cpuFeatures};
}

void FCVSurface::bltColors(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int key,
    DWORD extraDrawingFlags) const
{
    if (target == nullptr || !clipBlt(target, &dx, &dy, &sx, &sy, &width, &height))
        return;
    // Must follow the clipping, which may have moved both starting points.
    const pixel::Rows rows = rowsInto(target, dx, dy, sx, sy, width, height);
    GdiFlush();
    // With keyNone every pixel in the rectangle is handed on without a key test; otherwise the key
    // is first resolved to a pixel value.
    if (key == keyNone)
        blend8::copyColor(blendSource(extraDrawingFlags), rows);
    else
        blend8::copyColorKeyed(blendSource(extraDrawingFlags), rows, resolveKey(key));
}

void FCVSurface::blt(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int key) const
{
    bltColors(target, dx, dy, sx, sy, width, height, key, 0);
}

void FCVSurface::bltLevel(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int level) const
{
    if (target == nullptr || !clipBlt(target, &dx, &dy, &sx, &sy, &width, &height))
        return;
    GdiFlush();
    blend8::blendLevel(blendSource(0), rowsInto(target, dx, dy, sx, sy, width, height), std::clamp(level, 0, 16));
}

void FCVSurface::bltLevelKeyed(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int level,
    int key) const
{
    // Passed on before any clipping, because bltLevel clips for itself.
    if (key == keyNone) {
        bltLevel(target, dx, dy, sx, sy, width, height, level);
        return;
    }
    if (target == nullptr || !clipBlt(target, &dx, &dy, &sx, &sy, &width, &height))
        return;
    GdiFlush();
    blend8::blendLevelKeyed(blendSource(0), rowsInto(target, dx, dy, sx, sy, width, height),
        std::clamp(level, 0, 16), resolveKey(key));
}

void FCVSurface::bltAlpha(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height) const
{
    // Copies only between existing planes; unlike stretchBlt, it does not create one for the
    // target.
    if (target == nullptr || !target->hasAlpha() || m_alpha == nullptr)
        return;
    FCVSurface* targetPlane = target->alphaSurface();
    // A byte plane already has the target's scale and is copied unchanged. A plane of levels is
    // converted value by value in the loop below.
    if (hasAlpha256()) {
        m_alpha->blt(targetPlane, dx, dy, sx, sy, width, height, keyNone);
        return;
    }
    // Called on the plane, so the cut uses the sizes of the two planes rather than those of the
    // surfaces.
    if (!m_alpha->clipBlt(targetPlane, &dx, &dy, &sx, &sy, &width, &height))
        return;
    GdiFlush();
    for (int y = 0; y < height; ++y) {
        const BYTE* from = m_alpha->pixelAddress(sx, sy + y);
        BYTE* to = targetPlane->pixelAddress(dx, dy + y);
        for (int x = 0; x < width; ++x)
            to[x] = alpha::alphaLevelToByte(from[x]);
    }
}

void FCVSurface::stretchBlt(FCVSurface24* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags)
{
    if (target == nullptr)
        return;
    if ((flags & stretchColor) != 0) {
        // At equal sizes blt applies the surface's alpha and flags; otherwise GDI scales the
        // colours alone.
        if (dw == sw && dh == sh)
            blt(target, dx, dy, sx, sy, sw, sh, keyNone);
        else if (m_bitmap != nullptr && target->hasPicture())
            gdi::stretch(*target, *this, dx, dy, dw, dh, sx, sy, sw, sh);
    }
    if ((flags & stretchAlpha) == 0 || m_alpha == nullptr)
        return;
    const bool levels = !hasAlpha256();
    // A plane of 0 to 16 levels is carried over only on request. Leaving here, before createAlpha,
    // keeps the target from gaining a plane that nothing would fill.
    if (levels && (flags & stretchAlphaLevels) == 0)
        return;
    if (!target->hasAlpha())
        target->createAlpha(0);
    FCVSurface* targetPlane = target->alphaSurface();
    // The plane's pixels are the alpha values themselves, so they travel as colour.
    m_alpha->stretchBlt(targetPlane, dx, dy, dw, dh, sx, sy, sw, sh, stretchColor);
    if (levels)
        targetPlane->alphaLevelsToBytes();
}
