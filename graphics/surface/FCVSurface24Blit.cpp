// FCVSurface24: the clipped copies and blends into 32-bit surfaces.
#include "graphics/surface/FCVSurface24.h"

#include "graphics/kernels/AlphaLevels.h"
#include "graphics/kernels/Blend32.h"
#include "graphics/kernels/CopyClip.h"
#include "graphics/surface/FCVSurface.h"

#include <algorithm>

namespace {

// Puts one 32-bit surface onto another, plainly, at a reduced level or through a mask. A drawing
// first has clipBlt cut its rectangle to both surfaces, then describes what is left as row
// pointers and strides, and lets a blend32 kernel do the pixel work. The source's own alpha plane
// decides the kernel in blt and bltLevel: with a plane the pixels are blended, without one they
// are copied or mixed evenly. Addresses may be taken only after the cut, because the cut moves the
// starting points as well as the size.
pixel::Rows rowsBetween(FCVSurface24* target, int dx, int dy, const FCVSurface24& source, int sx, int sy, int width,
    int height, const FCVSurface* alphaPlane)
{
    pixel::Rows rows{};
    rows.dst = target->pixelAddress(dx, dy);
    rows.dstStride = target->stride();
    rows.src = source.pixelAddress(sx, sy);
    rows.srcStride = source.stride();
    // The alpha plane lies over the source, so it is read at (sx, sy). Without one the zeroed
    // struct keeps a null alpha pointer.
    if (alphaPlane != nullptr) {
        rows.alpha = alphaPlane->pixelAddress(sx, sy);
        rows.alphaStride = alphaPlane->pitch();
    }
    rows.width = width;
    rows.height = height;
    return rows;
}

} // namespace

// Writes the cut rectangle back through the pointers; on false the callers draw nothing. The
// target is used unchecked here, so callers test it for null first in the same condition.
bool FCVSurface24::clipBlt(const FCVSurface24* target, int* dx, int* dy, int* sx, int* sy, int* width, int* height) const
{
    return pixel::clipCopy(*dx, *dy, *sx, *sy, *width, *height, target->width(), target->height(), this->width(),
        this->height());
}

void FCVSurface24::blt(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height) const
{
    if (target == nullptr || !clipBlt(target, &dx, &dy, &sx, &sy, &width, &height))
        return;
    // GDI queues its drawing calls. The flush finishes them before the kernels touch the pixel
    // memory directly, or a late call could overwrite the result.
    GdiFlush();
    // The level 255 is the top of the byte scale, so here the alpha plane alone sets the strength.
    if (hasAlpha())
        blend32::blendAlpha256Level(rowsBetween(target, dx, dy, *this, sx, sy, width, height, m_alpha), 255,
            m_cpuFeatures);
    else
        blend32::copyRows(target->pixelAddress(dx, dy), target->stride(), pixelAddress(sx, sy), stride(), width, height,
            m_cpuFeatures);
}

void FCVSurface24::bltLevel(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int level) const
{
    // Levels run from 0 to 16: a level of 20 draws as 16, one of -3 as 0.
    level = std::clamp(level, 0, 16);
    if (target == nullptr || !clipBlt(target, &dx, &dy, &sx, &sy, &width, &height))
        return;
    GdiFlush();
    // The two kernels use different scales: the alpha one takes the level as a byte, the plain one
    // takes the 0 to 16 value itself.
    if (hasAlpha())
        blend32::blendAlpha256Level(rowsBetween(target, dx, dy, *this, sx, sy, width, height, m_alpha),
            alpha::alphaLevelToByte(level), m_cpuFeatures);
    else
        blend32::blendLevel(rowsBetween(target, dx, dy, *this, sx, sy, width, height, nullptr), level, m_cpuFeatures);
}

void FCVSurface24::bltMaskLevel(FCVSurface24* target, const FCVSurface* mask, int dx, int dy, int sx, int sy, int width,
    int height, int level, int key) const
{
    (void)key;
    level = std::clamp(level, 0, 16);
    if (target == nullptr || !clipBlt(target, &dx, &dy, &sx, &sy, &width, &height))
        return;
    // The mask covers the target only so far; the drawing stops where it ends.
    if (mask != nullptr && !pixel::clipToPlane(dx, dy, mask->width(), mask->height(), width, height))
        return;
    // Built after the mask's cut, since the rows store width and height by value.
    pixel::Rows rows = rowsBetween(target, dx, dy, *this, sx, sy, width, height, hasAlpha() ? m_alpha : nullptr);
    if (mask != nullptr) {
        // The mask lies over the target and is addressed at (dx, dy), unlike the alpha plane,
        // which follows the source.
        rows.mask = mask->pixelAddress(dx, dy);
        rows.maskStride = mask->pitch();
    }
    GdiFlush();
    blend32::blendMaskLevel(rows, level, m_cpuFeatures);
}

void FCVSurface24::bltMaskProtectLevel(FCVSurface24* target, const FCVSurface* protect, const FCVSurface* mask, int dx,
    int dy, int sx, int sy, int width, int height, int level, int key) const
{
    (void)protect;
    (void)mask;
    (void)key;
    bltLevel(target, dx, dy, sx, sy, width, height, level);
}
