#pragma once
// Shared vocabulary of the pixel kernels: row cursors over bottom-up pictures, 32-bit pixel
// access and the three blend rules on their plain paths. Pure code: no window calls.
//
// Every kernel gets the address of its rectangle's top-left pixel and a positive stride in
// bytes; the next image row lies one stride *below* in memory, because the pictures are
// bottom-up DIB sections.

#include "core/system/CpuFeatures.h"

#include <cstdint>
#include <cstring>

namespace pixel {

inline bool hasMmx(uint32_t cpuFeatures) { return (cpuFeatures & cpuFeatureMmx) != 0; }

// A half-open rectangle in image coordinates (y from the top).
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

inline uint32_t load32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Pixel bytes are blue, green, red, fourth byte: blue is the low byte of the value.
inline uint32_t channel(uint32_t pixel, int index) { return (pixel >> (8 * index)) & 0xFF; }

// B16(w): (d * (16 - w) + s * w) >> 4 in each colour channel; the fourth byte becomes 0.
inline uint32_t blend16(uint32_t s, uint32_t d, uint32_t w)
{
    const uint32_t rb = ((s & 0xFF00FF) * w + (d & 0xFF00FF) * (16 - w)) >> 4;
    const uint32_t g = ((s & 0xFF00) * w + (d & 0xFF00) * (16 - w)) >> 4;
    return (rb & 0xFF00FF) | (g & 0xFF00);
}

// B256(W): (s * W + d * (256 - W)) >> 8 in each colour channel; the fourth byte becomes 0.
inline uint32_t blend256(uint32_t s, uint32_t d, uint32_t w)
{
    const uint32_t rb = ((s & 0xFF00FF) * w + (d & 0xFF00FF) * (256 - w)) >> 8;
    const uint32_t g = ((s & 0xFF00) * w + (d & 0xFF00) * (256 - w)) >> 8;
    return (rb & 0xFF00FF) | (g & 0xFF00);
}

// P256(w), w = 1..255: ((d + 1) * (256 - w) + s * w) >> 8; the fourth byte becomes 0.
// Each 16-bit field stays below 65536 because w is at least 1.
inline uint32_t blendPlain256(uint32_t s, uint32_t d, uint32_t w)
{
    const uint32_t rb = ((s & 0xFF00FF) * w + ((d & 0xFF00FF) + 0x010001) * (256 - w)) >> 8;
    const uint32_t g = ((s & 0xFF00) * w + ((d & 0xFF00) + 0x100) * (256 - w)) >> 8;
    return (rb & 0xFF00FF) | (g & 0xFF00);
}

// Saturating add of (s * weight) >> shift to each colour channel of d; d's fourth byte stays.
inline uint32_t addScaled(uint32_t s, uint32_t d, uint32_t weight, int shift)
{
    uint32_t out = d & 0xFF000000;
    for (int c = 0; c < 3; ++c) {
        const uint32_t sum = channel(d, c) + ((channel(s, c) * weight) >> shift);
        out |= (sum > 255 ? 255 : sum) << (8 * c);
    }
    return out;
}

// Row cursors of one kernel call. The mask lies over the target, the protect plane over the
// source; the 8-bit family walks its alpha plane with the source stride, the 32-bit kernels
// with the plane's own. Planes a kernel does not use stay null.
struct Rows {
    uint8_t* dst;
    int dstStride;
    const uint8_t* src;
    int srcStride;
    const uint8_t* alpha;
    int alphaStride;
    const uint8_t* mask;
    int maskStride;
    const uint8_t* protect;
    int protectStride;
    int width;
    int height;
};

// What a walk reads (template argument of eachPixel).
enum Plane : unsigned {
    kAlphaPlane = 1,
    kMaskPlane = 2,
    kProtectPlane = 4,
    kSourcePixel32 = 8, // the source holds 32-bit pixels rather than bytes
};

// The values at one position that a per-pixel rule may read; what the walk does not read
// stays 0.
struct Sample {
    uint32_t index;   // source byte (palette index, glyph code or alpha-index)
    uint32_t pixel;   // source pixel of a 32-bit source
    uint32_t alpha;   // alpha plane byte
    uint32_t mask;    // mask byte at the target position
    uint32_t protect; // protect byte at the source position
};

// Calls rule(dstPixelAddress, sample) for every pixel, rows top to bottom. A rule writes the
// target itself, so skipping a pixel is simply not storing.
template <unsigned Planes, class Rule>
inline void eachPixel(const Rows& rows, Rule rule)
{
    uint8_t* dst = rows.dst;
    const uint8_t* src = rows.src;
    const uint8_t* alpha = rows.alpha;
    const uint8_t* mask = rows.mask;
    const uint8_t* protect = rows.protect;
    for (int y = 0; y < rows.height; ++y) {
        for (int x = 0; x < rows.width; ++x) {
            Sample sample{0, 0, 0, 0, 0};
            if constexpr ((Planes & kSourcePixel32) != 0)
                sample.pixel = load32(src + 4 * x);
            else
                sample.index = src[x];
            if constexpr ((Planes & kAlphaPlane) != 0)
                sample.alpha = alpha[x];
            if constexpr ((Planes & kMaskPlane) != 0)
                sample.mask = mask[x];
            if constexpr ((Planes & kProtectPlane) != 0)
                sample.protect = protect[x];
            rule(dst + 4 * x, sample);
        }
        dst -= rows.dstStride;
        src -= rows.srcStride;
        if constexpr ((Planes & kAlphaPlane) != 0)
            alpha -= rows.alphaStride;
        if constexpr ((Planes & kMaskPlane) != 0)
            mask -= rows.maskStride;
        if constexpr ((Planes & kProtectPlane) != 0)
            protect -= rows.protectStride;
    }
}

} // namespace pixel
