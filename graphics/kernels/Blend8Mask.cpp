// Drawing through a mask plane (laid over the target) and a protect plane (laid over the
// source): the additive mask kernels, the mask blend and the dispatchers that choose among
// the family by the source's state.
#include "graphics/kernels/Blend8.h"
#include "graphics/kernels/Blend8Vector.h"
#include "graphics/kernels/Blend8Weights.h"

namespace blend8 {

using pixel::Rows;
using pixel::Sample;

namespace {

// The mask blend with a key (kNoKey skips nothing), one rule on every processor: weight 256
// copies the entry whole, any other B256 of the weight.
void maskBlend(const Source& source, const Rows& rows, int level, int key)
{
    if (source.useSse2()) {
        sse2::maskBlend(source, rows, level, key);
        return;
    }
    const weights::MaskBlend weight{static_cast<uint32_t>(level), key};
    const Palette colors = source.colors();
    pixel::eachPixel<pixel::kMaskPlane>(rows, [=](uint8_t* d, Sample p) {
        const uint32_t w = weight(p);
        if (w == 256)
            pixel::store32(d, colors[p.index]);
        else if (w != 0)
            pixel::store32(d, pixel::blend256(colors[p.index], pixel::load32(d), w));
    });
}

// The plain loop of the additive mask kernels.
template<class Weight> void addMasked(const Source& source, const Rows& rows, Weight weight)
{
    const Palette colors = source.colors();
    pixel::eachPixel<pixel::kMaskPlane>(rows, [=](uint8_t* d, Sample p) {
        const uint32_t w = weight(p.mask);
        if (w != 0)
            pixel::store32(d, pixel::addScaled(colors[p.index], pixel::load32(d), w, 8));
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
    if (source.useSse2())
        sse2::addColorMaskLevel(source, rows, 16);
    else
        addMasked(source, rows, weights::AddMask{});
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
    if (source.useSse2())
        sse2::addColorMaskLevel(source, rows, level);
    else
        addMasked(source, rows, weights::AddMaskLevel{static_cast<uint32_t>(level)});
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
