// Drawing through a mask plane (laid over the target) and a protect plane (laid over the
// source): the additive mask kernels, the mask blend and the dispatchers that choose among
// the family by the source's state.
#include "graphics/kernels/Blend8.h"

namespace blend8 {

using pixel::Rows;
using pixel::Sample;

namespace {

// The mask blend of one pixel, the same on every processor: mask 0 draws nothing; at level 16
// mask 255 copies the entry and other masks weigh m + 1; below 16 the weight is (m * L) >> 4
// taken through T256.
inline void maskBlendPixel(uint8_t* d, uint32_t color, uint32_t mask, uint32_t level)
{
    if (mask == 0)
        return;
    if (level == 16) {
        pixel::store32(d, mask == 255 ? color : pixel::blend256(color, pixel::load32(d), mask + 1));
        return;
    }
    const uint32_t w = (mask * level) >> 4;
    if (w != 0)
        pixel::store32(d, pixel::blend256(color, pixel::load32(d), w + 1));
}

// The mask blend with a key (kNoKey skips nothing).
void maskBlend(const Source& source, const Rows& rows, int level, int key)
{
    const uint32_t l = static_cast<uint32_t>(level);
    const Palette colors = source.colors();
    pixel::eachPixel<pixel::kMaskPlane>(rows, [=](uint8_t* d, Sample p) {
        if (static_cast<int>(p.index) != key)
            maskBlendPixel(d, colors[p.index], p.mask, l);
    });
}

// The masked draw once a mask is there: pixel modes first, then the alpha plane before the
// additive flag (blendLevel tests them the other way round), the key applied only by the
// mask blend itself.
void maskedDraw(const Source& source, const Rows& rows, int level, int key)
{
    if (blendPixelMode(source, rows, level, key))
        return;
    if (source.hasAlpha256())
        blendAlpha256MaskLevel(source, withAlpha(source, rows), 16 * level);
    else if (source.hasAlpha())
        blendAlpha17MaskLevel(source, withAlpha(source, rows), level);
    else if (source.isAdditive())
        addColorMaskLevel(source, rows, level);
    else
        maskBlend(source, rows, level, key);
}

} // namespace

void addColorMask(const Source& source, const Rows& rows)
{
    const Palette colors = source.colors();
    pixel::eachPixel<pixel::kMaskPlane>(rows, [=](uint8_t* d, Sample p) {
        if (p.mask != 0)
            pixel::store32(d, pixel::addScaled(colors[p.index], pixel::load32(d), p.mask + 1, 8));
    });
}

void addColorMaskLevel(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (level == 0)
        return;
    if (level == 16) {
        addColorMask(source, rows);
        return;
    }
    const uint32_t l = static_cast<uint32_t>(level);
    const Palette colors = source.colors();
    pixel::eachPixel<pixel::kMaskPlane>(rows, [=](uint8_t* d, Sample p) {
        if (p.mask == 0)
            return;
        const uint32_t w = p.mask == 255 ? 16 * l : ((p.mask + 1) * l) >> 4;
        pixel::store32(d, pixel::addScaled(colors[p.index], pixel::load32(d), w, 8));
    });
}

void blendMaskLevel(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (level == 0)
        return;
    if (rows.mask == nullptr) {
        blendLevel(source, rows, level);
        return;
    }
    maskedDraw(source, rows, level, kNoKey);
}

void blendProtectLevel(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (blendPixelMode(source, rows, level, kNoKey))
        return;
    if (source.isAdditive()) {
        addColorLevel(source, rows, level);
        return;
    }
    if (source.hasAlpha256()) {
        blendAlpha256ProtectLevel(source, withAlpha(source, rows), 16 * level);
        return;
    }
    if (source.hasAlpha()) {
        blendAlpha17ProtectLevel(source, withAlpha(source, rows), level);
        return;
    }
    blendLevel(source, rows, level);
}

void blendMaskProtectLevel(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (blendPixelMode(source, rows, level, kNoKey))
        return;
    if (source.isAdditive()) {
        addColorMaskLevel(source, rows, level);
        return;
    }
    if (!source.hasAlpha()) {
        blendMaskLevel(source, rows, level);
        return;
    }
    if (source.hasAlpha256()) {
        blendAlpha256MaskProtectLevel(source, withAlpha(source, rows), 16 * level);
        return;
    }
    blendAlpha17MaskProtectLevel(source, withAlpha(source, rows), level);
}

void blendMaskLevelKeyed(const Source& source, const Rows& rows, int level, int key)
{
    level = clampLevel(level);
    if (level == 0)
        return;
    if (rows.mask == nullptr) {
        blendLevelKeyed(source, rows, level, key);
        return;
    }
    if (key == kNoKey) {
        blendMaskLevel(source, rows, level);
        return;
    }
    maskedDraw(source, rows, level, key);
}

} // namespace blend8
