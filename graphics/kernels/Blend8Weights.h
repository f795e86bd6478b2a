#pragma once
// The per-pixel weights of the 8-bit to 32-bit kernels that have vector twins, each rule
// written once as scalar code: the plain loops and the vector twins take it from here (the
// SSE2 twins compute the same numbers four at a time, and use these for a row's last pixels).
// Weight 0 leaves a pixel as it was, which is how the rules skip pixels and how B16 and B256
// behave at weight 0.

#include "graphics/kernels/Blend8.h"

namespace blend8::weights {

using pixel::Sample;

constexpr unsigned kAlphaMask = pixel::kAlphaPlane | pixel::kMaskPlane;
constexpr unsigned kAlphaProtect = pixel::kAlphaPlane | pixel::kProtectPlane;
constexpr unsigned kAlphaMaskProtect = kAlphaMask | pixel::kProtectPlane;

// The MMX-path rules.

// The variant table of glyph weights has 0 at index 1: weight index 1 draws nothing here,
// where the plain path blends it with weight 1. At level 16 a full-weight code copies the
// entry, which is B16 at weight 16.
struct Glyph {
    uint32_t cap;
    int key;
    uint32_t operator()(const Sample& p) const
    {
        if (key >= 0 && static_cast<int>(p.index) == key)
            return 0;
        const uint32_t weight = glyphWeight(p.index);
        const uint32_t w = weight < cap ? weight : cap;
        return w == 1 ? 0 : w;
    }
};

// A 17-level byte of 16 copies the entry: B16 at weight 16.
struct Alpha17 {
    uint32_t operator()(const Sample& p) const { return level17(p.alpha); }
};

struct Alpha256 {
    uint32_t operator()(const Sample& p) const { return p.alpha == 0 ? 0 : p.alpha + 1; }
};

struct Alpha17Level {
    uint32_t cap;
    uint32_t operator()(const Sample& p) const
    {
        const uint32_t a = level17(p.alpha);
        return a < cap ? a : cap;
    }
};

// T256 scaled once per call: entry x = ((x + 1) * scale) >> shift.
struct ScaledWeights {
    uint32_t scale;
    uint16_t entry[256];
    ScaledWeights(uint32_t scaleBy, int shift) : scale(scaleBy)
    {
        for (uint32_t x = 0; x < 256; ++x)
            entry[x] = static_cast<uint16_t>(((x + 1) * scale) >> shift);
    }
};

// The vector path scales the alpha by the opacity; the plain path caps it.
struct Alpha256Level {
    const ScaledWeights* scaled;   // borrowed from the call; scale is the opacity
    uint32_t operator()(const Sample& p) const { return p.alpha == 0 ? 0u : scaled->entry[p.alpha]; }
};

struct Alpha17Mask {
    uint32_t operator()(const Sample& p) const
    {
        if (p.mask == 0)
            return 0;
        const uint32_t a = level17(p.alpha);
        if (p.mask == 255)
            return 16 * a;
        const uint32_t w = ((p.mask + 1) * a) >> 4;
        return w == 0 ? 0 : w + 1;
    }
};

struct Alpha256Mask {
    uint32_t operator()(const Sample& p) const
    {
        const uint32_t w = p.mask == 0 ? 0 : maskedAlpha256(p.mask, p.alpha);
        return w == 0 ? 0 : w + 1;
    }
};

struct Alpha17MaskLevel {
    const ScaledWeights* scaled;   // borrowed from the call; scale is the level
    uint32_t operator()(const Sample& p) const
    {
        if (p.mask == 0)
            return 0;
        const uint32_t a = level17(p.alpha);
        const uint32_t w = p.mask == 255 ? (a == 0 ? 0 : 16 * a - 1) : ((p.mask + 1) * a) >> 4;
        return w == 0 ? 0 : scaled->entry[w];
    }
};

struct Alpha256MaskLevel {
    const ScaledWeights* scaled;   // borrowed from the call; scale is the opacity
    uint32_t operator()(const Sample& p) const
    {
        const uint32_t w = p.mask == 0 ? 0 : maskedAlpha256(p.mask, p.alpha);
        return w == 0 ? 0 : scaled->entry[w];
    }
};

// Plain rules that the SSE2 twins run as well.

// The mask blend: mask 0 draws nothing; at level 16 mask 255 copies the entry (weight 256)
// and other masks weigh m + 1; below 16 the weight is (m * L) >> 4 taken through T256.
struct MaskBlend {
    uint32_t level;
    int key;   // kNoKey draws every pixel
    uint32_t operator()(const Sample& p) const
    {
        if (p.mask == 0 || static_cast<int>(p.index) == key)
            return 0;
        if (level == 16)
            return p.mask + 1;
        const uint32_t w = (p.mask * level) >> 4;
        return w == 0 ? 0 : w + 1;
    }
};

// The protect kernels write every pixel; a protected pixel draws with its alpha alone.
struct Alpha17Protect {
    uint32_t level;
    uint32_t operator()(const Sample& p) const
    {
        const uint32_t a = level17(p.alpha);
        return p.protect != 0 ? a : (a * level) >> 4;
    }
};

struct Alpha256Protect {
    uint32_t opacity;
    uint32_t operator()(const Sample& p) const { return p.protect != 0 ? p.alpha : (p.alpha * opacity) >> 8; }
};

struct Alpha17MaskProtect {
    uint32_t level;
    uint32_t operator()(const Sample& p) const
    {
        const uint32_t masked = (p.mask + 1) * level17(p.alpha);
        return p.protect != 0 ? masked >> 8 : (masked * level) >> 12;
    }
};

// P256 of this weight; 0 skips the pixel.
struct Alpha256MaskProtect {
    uint32_t opacity;
    uint32_t operator()(const Sample& p) const
    {
        const uint32_t masked = (p.mask + 1) * p.alpha;
        return p.protect != 0 ? masked >> 8 : (masked * opacity) >> 16;
    }
};

// The additive mask kernels add (s * W) >> 8 of a weight W of the mask byte.
struct AddMask {
    uint32_t operator()(uint32_t mask) const { return mask == 0 ? 0 : mask + 1; }
};

struct AddMaskLevel {
    uint32_t level;
    uint32_t operator()(uint32_t mask) const
    {
        if (mask == 0)
            return 0;
        return mask == 255 ? 16 * level : ((mask + 1) * level) >> 4;
    }
};

} // namespace blend8::weights
