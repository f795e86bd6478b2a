// FCVSurface24: the scalers. The pixel work is in graphics/kernels/scale; here are the
// choice between them, the clipping and the surface's reusable work buffers.
#include "graphics/surface/FCVSurface24.h"

#include "graphics/gdi/GdiStretch.h"
#include "graphics/kernels/scale/Bilinear.h"
#include "graphics/kernels/scale/LanczosPasses.h"
#include "graphics/surface/FCVSurface.h"

namespace {

// The Lanczos tables and passes serve sizes up to this; beyond it the general scaler does.
constexpr int kLanczosLimit = 8100;

scale::PixelBlock blockOf(const FCVSurface24& surface, const FCRect& rect)
{
    return {surface.pixelAddress(rect.left(), rect.bottom() - 1), rect.width(), rect.height(), surface.stride()};
}

scale::PixelBlock wholeBlock(const FCVSurface24& surface)
{
    return blockOf(surface, FCRect(0, 0, surface.width(), surface.height()));
}

pixel::Rect kernelRect(const FCRect& rect) { return {rect.left(), rect.top(), rect.right(), rect.bottom()}; }

// The part of rect inside a surface; false when nothing is left.
bool clipTo(const FCVSurface24& surface, FCRect& rect) { return rect.intersect(0, 0, surface.width(), surface.height()); }

} // namespace

void FCVSurface24::scaleTo(FCVSurface24* target, const FCRect& source)
{
    if (target == nullptr)
        return;
    if (hasMMX() && target->width() <= kLanczosLimit && target->height() <= kLanczosLimit)
        scaleLanczosTo(target, FCRect(0, 0, target->width(), target->height()), source);
    else
        scaleGeneralTo(target, source);
}

void FCVSurface24::scaleLanczosTo(FCVSurface24* target, const FCRect& destRect, const FCRect& sourceRect)
{
    if (target == nullptr || !hasPicture() || !target->hasPicture())
        return;
    FCRect dest(destRect);
    FCRect source(sourceRect);
    if (!clipTo(*target, dest) || !clipTo(*this, source))
        return;
    const int dw = dest.width(), dh = dest.height(), sw = source.width(), sh = source.height();
    if (dw == sw && dh == sh) {
        blt(target, dest.left(), dest.top(), source.left(), source.top(), dw, dh);
        return;
    }
    if (dw > kLanczosLimit || dh > kLanczosLimit || sw > kLanczosLimit || sh > kLanczosLimit) {
        if (dest == FCRect(0, 0, target->width(), target->height())) {
            scaleGeneralTo(target, source);
            return;
        }
        FCVSurface24 between(dw, dh);
        if (!between.hasPicture())
            return;
        scaleGeneralTo(&between, source);
        between.blt(target, dest.left(), dest.top(), 0, 0, dw, dh);
        return;
    }
    if (dh != sh)
        reserveIndexBuffer(scale::columnBufferEntries(sh, dh));
    GdiFlush();
    // A block that cannot be had leaves the target as it was.
    scale::resampleLanczos(blockOf(*this, source), blockOf(*target, dest), reinterpret_cast<uint32_t*>(m_indexBuffer),
        m_cpuFeatures);
}

void FCVSurface24::scaleGeneralTo(FCVSurface24* target, const FCRect& sourceRect)
{
    if (target == nullptr || !hasPicture() || !target->hasPicture())
        return;
    const int tw = target->width(), th = target->height();
    FCRect source(sourceRect);
    if (tw == 0 || th == 0 || source.width() <= 0 || source.height() <= 0)
        return;
    if (source.width() == tw && source.height() == th) {
        blt(target, 0, 0, source.left(), source.top(), tw, th);
        return;
    }
    if (hasMMX()) {
        if (!clipTo(*this, source))
            return;
        reserveScaleBuffers(tw + 2, th + 2);
        GdiFlush();
        scale::scaleBilinear(wholeBlock(*target), wholeBlock(*this), kernelRect(source), m_scaleBufferA,
            m_scaleBufferB, reinterpret_cast<uint32_t*>(m_scaleBufferA2), m_cpuFeatures);
        return;
    }
    const int sw = source.width(), sh = source.height();
    // GDI for one-dimensional scaling and for magnifications of four times or more.
    if (sw == tw || sh == th || sw <= tw / 4 || sh <= th / 4) {
        gdi::stretch(*target, *this, 0, 0, tw, th, source.left(), source.top(), sw, sh);
        return;
    }
    // The integer filter reads one column and one row beyond the rectangle unless it ends at
    // the surface's edge, so it must lie inside the surface.
    if (!clipTo(*this, source))
        return;
    reserveScaleBuffers(0, tw + 1);
    GdiFlush();
    scale::scaleBilinearInteger(wholeBlock(*target), wholeBlock(*this), kernelRect(source), m_scaleBufferB);
}

void FCVSurface24::scaleAlphaTo(FCVSurface24* target, const FCRect& dest, const FCRect& source)
{
    if (target == nullptr || !hasAlpha() || !target->hasAlpha() || dest.width() <= 0 || dest.height() <= 0
        || source.width() <= 0 || source.height() <= 0)
        return;
    FCVSurface24 colours(source.width(), source.height());
    FCVSurface24 scaled(dest.width(), dest.height());
    if (!colours.hasPicture() || !scaled.hasPicture())
        return;
    colours.setCpuFeatures(m_cpuFeatures);
    m_alpha->blt(&colours, 0, 0, source.left(), source.top(), source.width(), source.height(), FCVSurface::keyNone);
    colours.scaleTo(&scaled, FCRect(0, 0, source.width(), source.height()));
    FCRect visible(dest);
    if (!clipTo(*target, visible))
        return;
    GdiFlush();
    FCVSurface* plane = target->m_alpha;
    for (int y = visible.top(); y < visible.bottom(); ++y) {
        BYTE* out = plane->pixelAddress(visible.left(), y);
        for (int x = visible.left(); x < visible.right(); ++x)
            *out++ = *scaled.pixelAddress(x - dest.left(), y - dest.top());
    }
}
