// FCVSurface: copies between 8-bit surfaces, the integer zoom and tiling.
#include "graphics/surface/FCVSurface.h"

#include "graphics/kernels/CopyClip.h"
#include "graphics/surface/FCVSurface24.h"
#include "graphics/kernels/Rows8.h"
#include "graphics/surface/UxLayerSurface.h"
#include "graphics/surface/UxLayerVSurface.h"

// Copies 8-bit pixels as colour table indexes, without looking at the colours they stand for. The
// clipping and key helpers here also serve the drawings into 32-bit surfaces. A holder is resolved
// to the surface it contains before anything is copied, and tiling is a series of plain copies
// from the tile's origin. As indexes mean nothing without a table, the tiling calls can first hand
// over this surface's palette.
bool FCVSurface::clipBlt(const FCVSurface* target, int* dx, int* dy, int* sx, int* sy, int* width, int* height) const
{
    return pixel::clipCopy(*dx, *dy, *sx, *sy, *width, *height, target->width(), target->height(), this->width(),
        this->height());
}

bool FCVSurface::clipBlt(const FCVSurface24* target, int* dx, int* dy, int* sx, int* sy, int* width, int* height) const
{
    return pixel::clipCopy(*dx, *dy, *sx, *sy, *width, *height, target->width(), target->height(), this->width(),
        this->height());
}

// keyTopLeft becomes the value of the surface's own first pixel, not that of the part being
// copied, so the surface must have pixels. Other keys come back unchanged.
int FCVSurface::resolveKey(int key) const
{
    return key == keyTopLeft ? *pixelAddress(0, 0) : key;
}

void FCVSurface::blt(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height, int key) const
{
    if (target == nullptr || !clipBlt(target, &dx, &dy, &sx, &sy, &width, &height))
        return;
    GdiFlush();
    // The keyed copy compares bytes, so only the low eight bits of the key count: 0x105 acts as 5.
    if (key == keyNone)
        rows8::copyRows(target->pixelAddress(dx, dy), target->pitch(), pixelAddress(sx, sy), pitch(), width, height, m_cpuFeatures);
    else
        rows8::copyRowsKeyed(target->pixelAddress(dx, dy), target->pitch(), pixelAddress(sx, sy), pitch(), width, height,
            static_cast<uint8_t>(resolveKey(key)), m_cpuFeatures);
}

void FCVSurface::bltNoAlpha(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height, int key)
{
    const DWORD before = m_drawingFlags;
    m_drawingFlags |= drawIgnoreAlpha;
    blt(target, dx, dy, sx, sy, width, height, key);
    // Puts back only the drawIgnoreAlpha bit. If it was set before the call it stays set, and the
    // other bits keep whatever value they have now.
    m_drawingFlags = (m_drawingFlags & ~drawIgnoreAlpha) | (before & drawIgnoreAlpha);
}

void FCVSurface::blt(UxLayerSurface* holder, int dx, int dy, int sx, int sy, int width, int height, int key) const
{
    if (holder == nullptr)
        return;
    // The kind tells which surface the holder has, and the cast picks the matching blt overload.
    // Any other kind draws nothing.
    if (holder->kind() == UxLayerSurface::kind8)
        blt(static_cast<FCVSurface*>(holder->surface8()), dx, dy, sx, sy, width, height, key);
    else if (holder->kind() == UxLayerSurface::kind32)
        blt(static_cast<FCVSurface24*>(holder->surface24()), dx, dy, sx, sy, width, height, key);
}

void FCVSurface::zoomBlt(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height, int zoomX, int zoomY) const
{
    if (target == nullptr || width <= 0 || height <= 0)
        return;
    zoomX = rows8::zoomFactor(zoomX);
    zoomY = rows8::zoomFactor(zoomY);
    // Without magnification this is an ordinary copy, and blt does its own clipping.
    if (zoomX == 1 && zoomY == 1) {
        blt(target, dx, dy, sx, sy, width, height, keyNone);
        return;
    }
    // Filled by clipZoom with the size to draw in target pixels, whereas width and height count
    // source pixels: 10 source columns at zoom 3 cover up to 30 target columns.
    int targetWidth = 0, targetHeight = 0;
    if (!rows8::clipZoom(dx, dy, sx, sy, width, height, zoomX, zoomY, target->pitch(), target->height(), this->width(),
            this->height(), targetWidth, targetHeight))
        return;
    GdiFlush();
    rows8::zoomRows(target->pixelAddress(dx, dy), target->pitch(), pixelAddress(sx, sy), pitch(), targetWidth,
        targetHeight, zoomX, zoomY);
}

void FCVSurface::tile(FCVSurface* target, const FCRect* rect, int takePalette)
{
    if (target == nullptr)
        return;
    // The copied indexes show this surface's colours only if the target has the same table.
    if (takePalette)
        target->setPalette(static_cast<const FCVSurface*>(this));
    const FCRect area = rect != nullptr ? *rect : FCRect(0, 0, target->width(), target->height());
    // Tiles are laid without a key, so each piece replaces what was under it.
    pixel::eachTilePiece(area.left(), area.top(), area.width(), area.height(), width(), height(),
        [&](int x, int y, int w, int h) { blt(target, x, y, 0, 0, w, h, keyNone); });
}

void FCVSurface::tile(UxLayerSurface* target, const FCRect* rect, int takePalette)
{
    // A holder without a surface is turned away before its palette or size is used.
    if (target == nullptr || target->kind() == UxLayerSurface::kindNone)
        return;
    // Covers all 256 entries, since a tile pixel may hold any index.
    if (takePalette)
        target->setPaletteFrom(this, 0, 256);
    const FCRect area = rect != nullptr ? *rect : FCRect(0, 0, target->width(), target->height());
    // These pieces go through the holder form of blt, which chooses the 8-bit or 32-bit copy anew
    // for each piece.
    pixel::eachTilePiece(area.left(), area.top(), area.width(), area.height(), width(), height(),
        [&](int x, int y, int w, int h) { blt(target, x, y, 0, 0, w, h, keyNone); });
}
