#pragma once
// The MMX-path rules of the 8-bit to 32-bit family as per-pixel weights, shared by the MMX
// and SSE2 twins: each kernel is B16 or B256 of the colour entry with the weight of its rule,
// weight 0 leaving the pixel as it was (which is how the rules skip pixels and how B16 and
// B256 behave at weight 0 in all four lanes). Included only by the files that instantiate the
// twins in their own registers (Blend8Mmx.cpp, Blend8Sse2.cpp); Engine provides blendEach,
// blendLevelEach and addEach for them.

#include "graphics/kernels/Blend8Vector.h"

namespace blend8 {

namespace weights {

using pixel::Sample;

constexpr unsigned kAlphaMask = pixel::kAlphaPlane | pixel::kMaskPlane;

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
    const ScaledWeights* scaled; // borrowed from the call; scale is the opacity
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
    const ScaledWeights* scaled; // borrowed from the call; scale is the level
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
    const ScaledWeights* scaled; // borrowed from the call; scale is the opacity
    uint32_t operator()(const Sample& p) const
    {
        const uint32_t w = p.mask == 0 ? 0 : maskedAlpha256(p.mask, p.alpha);
        return w == 0 ? 0 : scaled->entry[w];
    }
};

} // namespace weights

// The table entries of one register set. The functions realign the stack: the SSE2 twins keep
// 16-byte values there, and Win32 threads start with 4-byte alignment.
template <class Engine>
struct VectorKernelsOf {
    using Rows = pixel::Rows;

    __attribute__((force_align_arg_pointer)) static void blendLevel(const Source& s, const Rows& r, int level, int key)
    {
        Engine::blendLevelEach(s.colors(), r, static_cast<uint32_t>(level), key);
    }
    __attribute__((force_align_arg_pointer)) static void addColor(const Source& s, const Rows& r)
    {
        Engine::template addEach<false>(s.colors(), r, 16);
    }
    __attribute__((force_align_arg_pointer)) static void addColorLevel(const Source& s, const Rows& r, int level)
    {
        Engine::template addEach<true>(s.colors(), r, static_cast<uint32_t>(level));
    }
    __attribute__((force_align_arg_pointer)) static void blendIndexLevel17(const Source& s, const Rows& r, int level, int key)
    {
        Engine::template blendEach<0, 4, false>(s.colors(), r, weights::Glyph{static_cast<uint32_t>(level), key});
    }
    __attribute__((force_align_arg_pointer)) static void blendAlpha17(const Source& s, const Rows& r)
    {
        Engine::template blendEach<pixel::kAlphaPlane, 4, false>(s.colors(), r, weights::Alpha17{});
    }
    __attribute__((force_align_arg_pointer)) static void blendAlpha256(const Source& s, const Rows& r)
    {
        Engine::template blendEach<pixel::kAlphaPlane, 8, false>(s.colors(), r, weights::Alpha256{});
    }
    __attribute__((force_align_arg_pointer)) static void blendAlpha17Level(const Source& s, const Rows& r, int level)
    {
        Engine::template blendEach<pixel::kAlphaPlane, 4, false>(s.colors(), r, weights::Alpha17Level{static_cast<uint32_t>(level)});
    }
    __attribute__((force_align_arg_pointer)) static void blendAlpha256Level(const Source& s, const Rows& r, int opacity)
    {
        const weights::ScaledWeights scaled(static_cast<uint32_t>(opacity), 8);
        Engine::template blendEach<pixel::kAlphaPlane, 8, false>(s.colors(), r, weights::Alpha256Level{&scaled});
    }
    __attribute__((force_align_arg_pointer)) static void blendAlpha17Mask(const Source& s, const Rows& r)
    {
        Engine::template blendEach<weights::kAlphaMask, 8, false>(s.colors(), r, weights::Alpha17Mask{});
    }
    __attribute__((force_align_arg_pointer)) static void blendAlpha256Mask(const Source& s, const Rows& r)
    {
        Engine::template blendEach<weights::kAlphaMask, 8, false>(s.colors(), r, weights::Alpha256Mask{});
    }
    __attribute__((force_align_arg_pointer)) static void blendAlpha17MaskLevel(const Source& s, const Rows& r, int level)
    {
        const weights::ScaledWeights scaled(static_cast<uint32_t>(level), 4);
        Engine::template blendEach<weights::kAlphaMask, 8, false>(s.colors(), r, weights::Alpha17MaskLevel{&scaled});
    }
    __attribute__((force_align_arg_pointer)) static void blendAlpha256MaskLevel(const Source& s, const Rows& r, int opacity)
    {
        const weights::ScaledWeights scaled(static_cast<uint32_t>(opacity), 8);
        Engine::template blendEach<weights::kAlphaMask, 8, false>(s.colors(), r, weights::Alpha256MaskLevel{&scaled});
    }

    static constexpr VectorKernels table()
    {
        return {blendLevel, addColor, addColorLevel, blendIndexLevel17, blendAlpha17, blendAlpha256, blendAlpha17Level,
            blendAlpha256Level, blendAlpha17Mask, blendAlpha256Mask, blendAlpha17MaskLevel, blendAlpha256MaskLevel};
    }
};

} // namespace blend8
