#pragma once
// The vector twins of the 32-bit kernels, one table per register set (Blend32Mmx.cpp,
// Blend32Sse2.cpp) with the same bytes in both, and the streaming copies. The dispatchers of
// Blend32.cpp have already decided that these run.

#include "graphics/kernels/PixelRows.h"

#include <cstdint>

namespace blend32 {

// Per-pixel weights of the plane blends, shared by the plain loops and both twins.
namespace weights {

// One plane byte b weighs a pixel: 0 skips it; at full opacity the weight is b + 1, below it
// (b * (op + 1)) >> 8 + 1, its zeros skipped. A table built once per call holds them.
struct PlaneWeights {
    int opacity;
    uint16_t entry[256];
    explicit PlaneWeights(int opacityOfCall) : opacity(opacityOfCall)
    {
        for (uint32_t b = 0; b < 256; ++b) {
            const uint32_t scaled = opacity >= 255 ? b : (b * uint32_t(opacity + 1)) >> 8;
            entry[b] = static_cast<uint16_t>(scaled == 0 ? 0 : scaled + 1);
        }
    }
};

struct AlphaByte {
    const PlaneWeights* weights;   // borrowed from the call
    uint32_t operator()(const pixel::Sample& p) const { return weights->entry[p.alpha]; }
};

struct MaskByte {
    const PlaneWeights* weights;   // borrowed from the call
    uint32_t operator()(const pixel::Sample& p) const { return weights->entry[p.mask]; }
};

// Never quite reaches s: W tops out at 255.
struct AlphaMask {
    uint32_t opacityPlusOne;
    uint32_t operator()(const pixel::Sample& p) const
    {
        return p.mask == 0 ? 0 : ((p.mask + 1) * opacityPlusOne * p.alpha) >> 16;
    }
};

} // namespace weights

struct VectorKernels {
    // B16 at level 1..15 in all four lanes.
    void (*blendLevel)(const pixel::Rows&, int level);
    // B256 of the plane byte's weight (0 skips the pixel); a written pixel's fourth byte
    // becomes 0.
    void (*blendAlphaPlane)(const pixel::Rows&, const weights::PlaneWeights& weights);
    void (*blendMaskPlane)(const pixel::Rows&, const weights::PlaneWeights& weights);
    // B256 of ((m + 1) * opacityPlusOne * a) >> 16, m = 0 skipping; fourth byte as above.
    void (*blendAlphaMask)(const pixel::Rows&, uint32_t opacityPlusOne);
};

extern const VectorKernels kMmxKernels;
extern const VectorKernels kSse2Kernels;

inline const VectorKernels& vectorKernels(uint32_t cpuFeatures)
{
    return pixel::vectorPath(cpuFeatures) == pixel::Path::sse2 ? kSse2Kernels : kMmxKernels;
}

// The table of one register set: Engine::blendEach<Planes, Shift, ClearFourth> and
// Engine::blendLevel run the rows. The functions realign the stack for the SSE2 twins.
template<class Engine> struct VectorKernelsOf {
    static constexpr unsigned kAlpha = pixel::kSourcePixel32 | pixel::kAlphaPlane;
    static constexpr unsigned kMask = pixel::kSourcePixel32 | pixel::kMaskPlane;

    __attribute__((force_align_arg_pointer)) static void blendLevel(const pixel::Rows& rows, int level)
    {
        Engine::blendLevel(rows, level);
    }
    __attribute__((force_align_arg_pointer)) static void blendAlphaPlane(const pixel::Rows& rows,
        const weights::PlaneWeights& w)
    {
        Engine::template blendEach<kAlpha, 8, true>(pixel::Palette{nullptr}, rows, weights::AlphaByte{&w});
    }
    __attribute__((force_align_arg_pointer)) static void blendMaskPlane(const pixel::Rows& rows,
        const weights::PlaneWeights& w)
    {
        Engine::template blendEach<kMask, 8, true>(pixel::Palette{nullptr}, rows, weights::MaskByte{&w});
    }
    __attribute__((force_align_arg_pointer)) static void blendAlphaMask(const pixel::Rows& rows, uint32_t op)
    {
        Engine::template blendEach<kAlpha | kMask, 8, true>(pixel::Palette{nullptr}, rows, weights::AlphaMask{op});
    }

    static constexpr VectorKernels table() { return {blendLevel, blendAlphaPlane, blendMaskPlane, blendAlphaMask}; }
};

// A copy's rows as copyRows walks them, handed to run(dst, src, pixels): as one run when they
// follow each other in both pictures, so that only the block's ends are partial lines, else
// row by row.
template<class Run>
inline void eachCopyRun(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width, int height, Run run)
{
    if (dstStride == srcStride && dstStride == -4 * width && int64_t(width) * height <= INT32_MAX) {
        run(dst, src, width * height);
    } else {
        for (int y = 0; y < height; ++y, dst -= dstStride, src -= srcStride)
            run(dst, src, width);
    }
}

// Non-temporal copies, row cursors as copyRows walks them: 8-byte stores with SSE, 16-byte
// stores with SSE2.
void copyRowsStreamingSse(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width, int height);
void copyRowsStreamingSse2(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width, int height);

} // namespace blend32
