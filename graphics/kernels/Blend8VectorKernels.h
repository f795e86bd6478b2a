#pragma once
// The table of the MMX-path kernels of the 8-bit to 32-bit family, instantiated by the files
// that run them in their own registers (Blend8Mmx.cpp, Blend8Sse2.cpp): each kernel is B16 or
// B256 of the colour entry with the weight of its rule (Blend8Weights.h). Engine provides
// blendEach, blendLevelEach, addEach and indexAlphaEach for them.

#include "graphics/kernels/Blend8Vector.h"
#include "graphics/kernels/Blend8Weights.h"

namespace blend8 {

// The table entries of one register set. The functions realign the stack: the SSE2 twins keep
// 16-byte values there, and Win32 threads start with 4-byte alignment.
template<class Engine> struct VectorKernelsOf {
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
    __attribute__((force_align_arg_pointer)) static void blendIndexLevel17(const Source& s, const Rows& r, int level,
        int key)
    {
        Engine::template blendEach<0, 4, false>(s.colors(), r, weights::Glyph{static_cast<uint32_t>(level), key});
    }
    __attribute__((force_align_arg_pointer)) static void blendIndexAlpha256(const Source& s, const Rows& r, int level)
    {
        Engine::indexAlphaEach(s.colors(), r, static_cast<uint32_t>(level));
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
        Engine::template blendEach<pixel::kAlphaPlane, 4, false>(s.colors(), r,
            weights::Alpha17Level{static_cast<uint32_t>(level)});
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
    __attribute__((force_align_arg_pointer)) static void blendAlpha17MaskLevel(const Source& s, const Rows& r,
        int level)
    {
        const weights::ScaledWeights scaled(static_cast<uint32_t>(level), 4);
        Engine::template blendEach<weights::kAlphaMask, 8, false>(s.colors(), r, weights::Alpha17MaskLevel{&scaled});
    }
    __attribute__((force_align_arg_pointer)) static void blendAlpha256MaskLevel(const Source& s, const Rows& r,
        int opacity)
    {
        const weights::ScaledWeights scaled(static_cast<uint32_t>(opacity), 8);
        Engine::template blendEach<weights::kAlphaMask, 8, false>(s.colors(), r, weights::Alpha256MaskLevel{&scaled});
    }

    static constexpr VectorKernels table()
    {
        return {blendLevel, addColor, addColorLevel, blendIndexLevel17, blendIndexAlpha256, blendAlpha17, blendAlpha256,
            blendAlpha17Level, blendAlpha256Level, blendAlpha17Mask, blendAlpha256Mask, blendAlpha17MaskLevel,
            blendAlpha256MaskLevel};
    }
};

} // namespace blend8
