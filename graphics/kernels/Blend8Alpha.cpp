// The twelve kernels that blend through the source's alpha plane: plain, with a level or
// opacity, with a mask and with a protect plane, each on the 17-level and the 256-level
// scale. Forwarding tests first, then the plain loop or its vector twin.
#include "graphics/kernels/Blend8.h"
#include "graphics/kernels/Blend8Vector.h"
#include "graphics/kernels/Blend8Weights.h"

namespace blend8 {

using pixel::Rows;
using pixel::Sample;

namespace {

using weights::kAlphaMask;

// The plain 17-level loops all write B16 of a per-pixel weight 0..16.
template <unsigned Planes, class Weight>
void blend16Each(const Source& source, const Rows& rows, Weight weight)
{
    const Palette colors = source.colors();
    // A weight of 0 is written too: the pixel goes through blend16 and is stored again. A weight
    // functor passed here must therefore return 0..16 and cannot use 0 to leave a pixel alone.
    pixel::eachPixel<Planes>(rows,
        [=](uint8_t* d, Sample p) { pixel::store32(d, pixel::blend16(colors[p.index], pixel::load32(d), weight(p))); });
}

// The plain 256-level loops write P256 of a per-pixel weight and skip weight 0.
template <unsigned Planes, class Weight>
void blendPlain256Each(const Source& source, const Rows& rows, Weight weight)
{
    const Palette colors = source.colors();
    pixel::eachPixel<Planes>(rows, [=](uint8_t* d, Sample p) {
        // The weight is tested before the target is read, so a pixel of weight 0 keeps its four
        // bytes as they were.
        const uint32_t w = weight(p);
        if (w != 0)
            pixel::store32(d, pixel::blendPlain256(colors[p.index], pixel::load32(d), w));
    });
}

} // namespace

void blendAlpha17(const Source& source, const Rows& rows)
{
    // The scale is settled before the processor path, because both the vector kernel and the loop
    // below take the alpha as 17-level.
    if ((source.flags & kFlagAlpha256) != 0) {
        blendAlpha256(source, rows);
        return;
    }
    if (source.useMmx()) {
        vectorKernels(source).blendAlpha17(source, rows);
        return;
    }
    blend16Each<pixel::kAlphaPlane>(source, rows, [](const Sample& p) { return level17(p.alpha); });
}

// No flag is tested here: the caller has settled that the alpha plane is on the 256-level scale,
// as blendAlpha17 does before it forwards.
void blendAlpha256(const Source& source, const Rows& rows)
{
    if (source.useMmx()) {
        vectorKernels(source).blendAlpha256(source, rows);
        return;
    }
    blendPlain256Each<pixel::kAlphaPlane>(source, rows, [](const Sample& p) { return p.alpha; });
}

void blendAlpha17Level(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (level == 0)
        return;
    if ((source.flags & kFlagAlpha256) != 0) {
        // Level 5 becomes opacity 80. Level 16 becomes 256, which blendAlpha256Level takes as full
        // because it tests for 255 or more.
        blendAlpha256Level(source, rows, 16 * level);
        return;
    }
    if (level == 16) {
        blendAlpha17(source, rows);
        return;
    }
    if (source.useMmx()) {
        vectorKernels(source).blendAlpha17Level(source, rows, level);
        return;
    }
    const uint32_t cap = static_cast<uint32_t>(level);
    blend16Each<pixel::kAlphaPlane>(source, rows, [cap](const Sample& p) {
        const uint32_t a = level17(p.alpha);
        // The level caps the alpha and does not scale it: at level 8 an alpha of 12 gives 8, while
        // an alpha of 5 stays 5.
        return a < cap ? a : cap;
    });
}

void blendAlpha256Level(const Source& source, const Rows& rows, int opacity)
{
    // Negative opacities must leave here, since the cast to uint32_t below would turn them into a
    // huge cap and so into full alpha.
    if (opacity <= 0)
        return;
    if (opacity >= 255) {
        blendAlpha256(source, rows);
        return;
    }
    if (source.useMmx()) {
        vectorKernels(source).blendAlpha256Level(source, rows, opacity);
        return;
    }
    // The plain path caps the alpha at the opacity; the MMX path scales it.
    const uint32_t cap = static_cast<uint32_t>(opacity);
    // At opacity 128 an alpha of 200 is blended with 128, and an alpha of 100 still with 100.
    blendPlain256Each<pixel::kAlphaPlane>(source, rows, [cap](const Sample& p) {
        return p.alpha < cap ? p.alpha : cap;
    });
}

void blendAlpha17Mask(const Source& source, const Rows& rows)
{
    if ((source.flags & kFlagAlpha256) != 0) {
        blendAlpha256Mask(source, rows);
        return;
    }
    if (source.useMmx()) {
        vectorKernels(source).blendAlpha17Mask(source, rows);
        return;
    }
    const Palette colors = source.colors();
    pixel::eachPixel<kAlphaMask>(rows, [=](uint8_t* d, Sample p) {
        // The formula below would give weight 0 here as well; returning first also spares the
        // target the store.
        if (p.mask == 0)
            return;
        // The added 1 makes mask 255 a factor of exactly one: 256 * 16 >> 8 is 16. Mask 127 halves
        // the alpha to 8, and masks 1..14 round even alpha 16 down to weight 0.
        const uint32_t w = ((p.mask + 1) * level17(p.alpha)) >> 8;
        pixel::store32(d, pixel::blend16(colors[p.index], pixel::load32(d), w));
    });
}

void blendAlpha256Mask(const Source& source, const Rows& rows)
{
    if (source.useMmx()) {
        vectorKernels(source).blendAlpha256Mask(source, rows);
        return;
    }
    blendPlain256Each<kAlphaMask>(source, rows, [](const Sample& p) {
        return p.mask == 0 ? 0 : maskedAlpha256(p.mask, p.alpha);
    });
}

void blendAlpha17MaskLevel(const Source& source, const Rows& rows, int level)
{
    if (level >= 16) {
        blendAlpha17Mask(source, rows);
        return;
    }
    if (level <= 0)
        return;
    // Levels 1..15 remain at this point, so the opacity passed on is 16..240 and the callee
    // neither returns early nor forwards to the full kernel.
    if ((source.flags & kFlagAlpha256) != 0) {
        blendAlpha256MaskLevel(source, rows, 16 * level);
        return;
    }
    if (source.useMmx()) {
        vectorKernels(source).blendAlpha17MaskLevel(source, rows, level);
        return;
    }
    const uint32_t l = static_cast<uint32_t>(level);
    const Palette colors = source.colors();
    pixel::eachPixel<kAlphaMask>(rows, [=](uint8_t* d, Sample p) {
        if (p.mask == 0)
            return;
        // The three factors are multiplied before one shift, so the weight is rounded down once.
        // Mask 127, alpha 16 and level 8 give 128 * 16 * 8 = 16384, and 16384 >> 12 is 4.
        const uint32_t w = ((p.mask + 1) * level17(p.alpha) * l) >> 12;
        pixel::store32(d, pixel::blend16(colors[p.index], pixel::load32(d), w));
    });
}

void blendAlpha256MaskLevel(const Source& source, const Rows& rows, int opacity)
{
    if (opacity >= 255) {
        blendAlpha256Mask(source, rows);
        return;
    }
    if (opacity <= 0)
        return;
    if (source.useMmx()) {
        vectorKernels(source).blendAlpha256MaskLevel(source, rows, opacity);
        return;
    }
    const uint32_t op = static_cast<uint32_t>(opacity);
    blendPlain256Each<kAlphaMask>(source, rows, [op](const Sample& p) {
        // With the opacity at 1..254 the product stays below 2^24 and fits 32 bits. Mask 127,
        // alpha 200 and opacity 128 give 3276800 >> 16 = 50.
        return p.mask == 0 ? 0 : ((p.mask + 1) * p.alpha * op) >> 16;
    });
}

// Level 0 must not return early: the level weakens the alpha just where the protect byte is 0, and
// elsewhere the pixel is still drawn with its full alpha. At level 16 the two cases agree, so the
// protect plane can be dropped.
void blendAlpha17ProtectLevel(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if ((source.flags & kFlagAlpha256) != 0) {
        blendAlpha256ProtectLevel(source, rows, 16 * level);
        return;
    }
    if (level == 16) {
        blendAlpha17(source, rows);
        return;
    }
    if (source.useSse2()) {
        sse2::blendAlpha17ProtectLevel(source, rows, level);
        return;
    }
    blend16Each<weights::kAlphaProtect>(source, rows, weights::Alpha17Protect{static_cast<uint32_t>(level)});
}

void blendAlpha256ProtectLevel(const Source& source, const Rows& rows, int opacity)
{
    if (opacity >= 255) {
        blendAlpha256(source, rows);
        return;
    }
    // A negative opacity is raised to 0 and not turned into a return, because pixels with a
    // nonzero protect byte are drawn at any opacity.
    opacity = opacity < 0 ? 0 : opacity;
    if (source.useSse2()) {
        sse2::blendAlpha256ProtectLevel(source, rows, opacity);
        return;
    }
    // B256 of the weight, not P256, and no pixel is skipped.
    const weights::Alpha256Protect weight{static_cast<uint32_t>(opacity)};
    const Palette colors = source.colors();
    pixel::eachPixel<weights::kAlphaProtect>(rows, [=](uint8_t* d, Sample p) {
        pixel::store32(d, pixel::blend256(colors[p.index], pixel::load32(d), weight(p)));
    });
}

// Unlike blendAlpha17ProtectLevel this does not look at kFlagAlpha256 before choosing its loop;
// blendMaskProtectLevel picks the scale with hasAlpha256() before it calls.
void blendAlpha17MaskProtectLevel(const Source& source, const Rows& rows, int level)
{
    level = clampLevel(level);
    if (level == 16) {
        blendAlpha17Mask(source, rows);
        return;
    }
    if (source.useSse2()) {
        sse2::blendAlpha17MaskProtectLevel(source, rows, level);
        return;
    }
    blend16Each<weights::kAlphaMaskProtect>(source, rows, weights::Alpha17MaskProtect{static_cast<uint32_t>(level)});
}

void blendAlpha256MaskProtectLevel(const Source& source, const Rows& rows, int opacity)
{
    if (opacity >= 255) {
        blendAlpha256Mask(source, rows);
        return;
    }
    opacity = opacity < 0 ? 0 : opacity;
    if (source.useSse2()) {
        sse2::blendAlpha256MaskProtectLevel(source, rows, opacity);
        return;
    }
    blendPlain256Each<weights::kAlphaMaskProtect>(source, rows,
        weights::Alpha256MaskProtect{static_cast<uint32_t>(opacity)});
}

} // namespace blend8
