// FCVSurface: the alpha plane (its soft-rimmed creation from a key and its two scales) and
// the drawing into 32-bit surfaces through mask and protect planes.
#include "graphics/surface/FCVSurface.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "graphics/kernels/AlphaLevels.h"
#include "graphics/kernels/Blend8.h"
#include "graphics/kernels/CopyClip.h"
#include "graphics/surface/FCVSurface24.h"

#include <algorithm>
#include <new>

namespace {

// Cuts a size so that a plane laid with its origin at (x, y) covers it; false when nothing
// is left. A plane that is not given covers everything.
bool coveredBy(const FCVSurface* plane, int x, int y, int& width, int& height)
{
    return plane == nullptr || pixel::clipToPlane(x, y, plane->width(), plane->height(), width, height);
}

// A plane's cursor at (x, y) with its pitch; a plane that is not given stays null.
void attachPlane(const FCVSurface* plane, int x, int y, const uint8_t*& cursor, int& stride)
{
    cursor = plane != nullptr ? plane->pixelAddress(x, y) : nullptr;
    stride = plane != nullptr ? plane->pitch() : 0;
}

} // namespace

void FCVSurface::createAlpha(int key, bool alpha256, unsigned fill)
{
    releaseAlpha();
    m_alpha = new (std::nothrow) FCVSurface;
    if (m_alpha == nullptr)
        throw NotEnoughMemoryException("FCVSurface - createAlpha()");
    m_alpha->create(width(), height(), fill);
    if (key == keyTopLeft && m_bits != nullptr)
        key = *pixelAddress(0, 0);
    if (static_cast<unsigned>(key) <= 255 && m_bits != nullptr && m_alpha->m_bits != nullptr) {
        const FCHeapBlock scratch(size_t(width() + 2) * (height() + 2), "FCVSurface - createAlpha()");
        GdiFlush();
        alpha::buildSoftRim(m_alpha->m_bits, m_alpha->pitch(), m_bits, pitch(), width(), height(),
            static_cast<uint8_t>(key), static_cast<uint8_t*>(scratch.get()));
    }
    if (alpha256)
        m_flags |= flagAlpha256;
    else
        m_flags &= ~flagAlpha256;
}

void FCVSurface::releaseAlpha()
{
    delete m_alpha;
    m_alpha = nullptr;
}

void FCVSurface::alphaLevelsToBytes()
{
    if (m_bits == nullptr)
        return;
    GdiFlush();
    alpha::alphaLevelsToBytes(m_bits, pitch() * height());
}

void FCVSurface::alphaBytesToLevels()
{
    if (m_bits == nullptr)
        return;
    GdiFlush();
    alpha::alphaBytesToLevels(m_bits, pitch() * height());
}

void FCVSurface::clampAlphaLevels()
{
    if (m_alpha == nullptr || m_alpha->m_bits == nullptr)
        return;
    GdiFlush();
    alpha::clampAlphaLevels(m_alpha->m_bits, m_alpha->pitch() * m_alpha->height());
}

void FCVSurface::bltMaskLevel(FCVSurface24* target, const FCVSurface* mask, int dx, int dy, int sx, int sy, int width,
    int height, int level, int key) const
{
    if (target == nullptr || !clipBlt(target, &dx, &dy, &sx, &sy, &width, &height) || !coveredBy(mask, dx, dy, width, height))
        return;
    pixel::Rows rows = rowsInto(target, dx, dy, sx, sy, width, height);
    attachPlane(mask, dx, dy, rows.mask, rows.maskStride);
    level = std::clamp(level, 0, 16);
    GdiFlush();
    if (key == keyNone)
        blend8::blendMaskLevel(blendSource(0), rows, level);
    else
        blend8::blendMaskLevelKeyed(blendSource(0), rows, level, resolveKey(key));
}

void FCVSurface::bltMaskProtectLevel(FCVSurface24* target, const FCVSurface* protect, const FCVSurface* mask, int dx,
    int dy, int sx, int sy, int width, int height, int level, int key) const
{
    (void)key; // the holder passes the layer's key, which this drawing does not use
    if (protect == nullptr) {
        // Without a protect plane no pixel is protected.
        bltMaskLevel(target, mask, dx, dy, sx, sy, width, height, level, keyNone);
        return;
    }
    if (target == nullptr || !clipBlt(target, &dx, &dy, &sx, &sy, &width, &height) || !coveredBy(mask, dx, dy, width, height)
        || !coveredBy(protect, sx, sy, width, height))
        return;
    pixel::Rows rows = rowsInto(target, dx, dy, sx, sy, width, height);
    attachPlane(mask, dx, dy, rows.mask, rows.maskStride);
    attachPlane(protect, sx, sy, rows.protect, rows.protectStride);
    level = std::clamp(level, 0, 16);
    GdiFlush();
    if (mask != nullptr)
        blend8::blendMaskProtectLevel(blendSource(0), rows, level);
    else
        blend8::blendProtectLevel(blendSource(0), rows, level);
}
