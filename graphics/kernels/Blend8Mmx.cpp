// MMX paths of the 8-bit to 32-bit family, one pixel in four 16-bit lanes per step. Each loop
// ends with _mm_empty.
#pragma GCC target("mmx")

#include "graphics/kernels/Blend8Mmx.h"
#include "graphics/kernels/MmxPixel.h"

namespace blend8::mmx {

using pixel::Rows;
using pixel::Sample;

namespace {

constexpr unsigned kAlphaMask = pixel::kAlphaPlane | pixel::kMaskPlane;

// Writes B256 of a per-pixel weight; weight 0 leaves the pixel alone.
template <unsigned Planes, class Weight>
void blend256Each(const Source& source, const Rows& rows, Weight weight)
{
    pixel::eachPixel<Planes>(rows, [&](uint8_t* d, Sample p) {
        const uint32_t w = weight(p);
        if (w != 0)
            pixel::store32(d, mmxpixel::blend256(source.color(p.index), pixel::load32(d), w));
    });
    _mm_empty();
}

// T256 scaled once per call: entry x = ((x + 1) * scale) >> shift.
struct ScaledWeights {
    uint16_t entry[256];
    ScaledWeights(uint32_t scale, int shift)
    {
        for (uint32_t x = 0; x < 256; ++x)
            entry[x] = static_cast<uint16_t>(((x + 1) * scale) >> shift);
    }
};

} // namespace

void blendLevel(const Source& source, const Rows& rows, int level, int key)
{
    const uint32_t w = static_cast<uint32_t>(level);
    pixel::eachPixel<0>(rows, [&](uint8_t* d, Sample p) {
        if (static_cast<int>(p.index) != key)
            pixel::store32(d, mmxpixel::blend16(source.color(p.index), pixel::load32(d), w));
    });
    _mm_empty();
}

void addColor(const Source& source, const Rows& rows)
{
    pixel::eachPixel<0>(rows, [&](uint8_t* d, Sample p) {
        pixel::store32(d, mmxpixel::addSaturated(source.color(p.index), pixel::load32(d)));
    });
    _mm_empty();
}

void addColorLevel(const Source& source, const Rows& rows, int level)
{
    const uint32_t w = static_cast<uint32_t>(level);
    pixel::eachPixel<0>(rows, [&](uint8_t* d, Sample p) {
        const uint32_t scaled = mmxpixel::scale16(source.color(p.index), w);
        pixel::store32(d, mmxpixel::addSaturated(scaled, pixel::load32(d)));
    });
    _mm_empty();
}

// The variant table of glyph weights has 0 at index 1: weight index 1 draws nothing here,
// where the plain path blends it with weight 1.
void blendIndexLevel17(const Source& source, const Rows& rows, int level, int key)
{
    const uint32_t cap = static_cast<uint32_t>(level);
    pixel::eachPixel<0>(rows, [&](uint8_t* d, Sample p) {
        if (key >= 0 && static_cast<int>(p.index) == key)
            return;
        const uint32_t color = source.color(p.index);
        if (cap == 16 && (p.index & 0x80) != 0) {
            pixel::store32(d, color);
            return;
        }
        const uint32_t weight = glyphWeight(p.index);
        const uint32_t w = weight < cap ? weight : cap;
        if (w != 1)
            pixel::store32(d, mmxpixel::blend16(color, pixel::load32(d), w));
    });
    _mm_empty();
}

void blendAlpha17(const Source& source, const Rows& rows)
{
    pixel::eachPixel<pixel::kAlphaPlane>(rows, [&](uint8_t* d, Sample p) {
        const uint32_t a = level17(p.alpha);
        if (a == 16)
            pixel::store32(d, source.color(p.index));
        else if (a != 0)
            pixel::store32(d, mmxpixel::blend16(source.color(p.index), pixel::load32(d), a));
    });
    _mm_empty();
}

void blendAlpha256(const Source& source, const Rows& rows)
{
    blend256Each<pixel::kAlphaPlane>(source, rows, [](const Sample& p) {
        return p.alpha == 0 ? 0 : p.alpha + 1;
    });
}

void blendAlpha17Level(const Source& source, const Rows& rows, int level)
{
    const uint32_t cap = static_cast<uint32_t>(level);
    pixel::eachPixel<pixel::kAlphaPlane>(rows, [&](uint8_t* d, Sample p) {
        const uint32_t a = level17(p.alpha);
        const uint32_t w = a < cap ? a : cap;
        if (w != 0)
            pixel::store32(d, mmxpixel::blend16(source.color(p.index), pixel::load32(d), w));
    });
    _mm_empty();
}

// The MMX path scales the alpha by the opacity; the plain path caps it.
void blendAlpha256Level(const Source& source, const Rows& rows, int opacity)
{
    const ScaledWeights scaled(static_cast<uint32_t>(opacity), 8);
    blend256Each<pixel::kAlphaPlane>(source, rows, [&](const Sample& p) {
        return p.alpha == 0 ? 0u : scaled.entry[p.alpha];
    });
}

void blendAlpha17Mask(const Source& source, const Rows& rows)
{
    blend256Each<kAlphaMask>(source, rows, [](const Sample& p) -> uint32_t {
        if (p.mask == 0)
            return 0;
        const uint32_t a = level17(p.alpha);
        if (p.mask == 255)
            return 16 * a;
        const uint32_t w = ((p.mask + 1) * a) >> 4;
        return w == 0 ? 0 : w + 1;
    });
}

void blendAlpha256Mask(const Source& source, const Rows& rows)
{
    blend256Each<kAlphaMask>(source, rows, [](const Sample& p) -> uint32_t {
        const uint32_t w = p.mask == 0 ? 0 : maskedAlpha256(p.mask, p.alpha);
        return w == 0 ? 0 : w + 1;
    });
}

void blendAlpha17MaskLevel(const Source& source, const Rows& rows, int level)
{
    const ScaledWeights scaled(static_cast<uint32_t>(level), 4);
    blend256Each<kAlphaMask>(source, rows, [&](const Sample& p) -> uint32_t {
        if (p.mask == 0)
            return 0;
        const uint32_t a = level17(p.alpha);
        const uint32_t w = p.mask == 255 ? (a == 0 ? 0 : 16 * a - 1) : ((p.mask + 1) * a) >> 4;
        return w == 0 ? 0 : scaled.entry[w];
    });
}

void blendAlpha256MaskLevel(const Source& source, const Rows& rows, int opacity)
{
    const ScaledWeights scaled(static_cast<uint32_t>(opacity), 8);
    blend256Each<kAlphaMask>(source, rows, [&](const Sample& p) -> uint32_t {
        const uint32_t w = p.mask == 0 ? 0 : maskedAlpha256(p.mask, p.alpha);
        return w == 0 ? 0 : scaled.entry[w];
    });
}

} // namespace blend8::mmx
