#pragma once
// Shared vocabulary of the pixel kernels: row cursors over bottom-up pictures, 32-bit pixel
// access and the three blend rules on their plain paths. Pure code: no window calls.
//
// Every kernel gets the address of its rectangle's top-left pixel and a positive stride in
// bytes; the next image row lies one stride *below* in memory, because the pictures are
// bottom-up DIB sections. Where that gives the same bytes the walks start at the last row
// instead and go upward in memory, which the processors' prefetchers follow better.

#include "core/system/CpuFeatures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pixel {

inline bool hasMmx(uint32_t cpuFeatures) { return (cpuFeatures & cpuFeatureMmx) != 0; }

// Which twin of a kernel runs: plain without MMX; with MMX the vector twin, in SSE2
// registers where the processor has them. Both vector twins give the same bytes.
enum class Path { plain, mmx, sse2 };

inline Path vectorPath(uint32_t cpuFeatures)
{
    if (!hasMmx(cpuFeatures))
        return Path::plain;
    return (cpuFeatures & cpuFeatureSse2) != 0 ? Path::sse2 : Path::mmx;
}

// Non-temporal stores pay only for pictures that cannot stay in the cache anyway: below this
// size they are slower than ordinary stores and evict the target that the next blend reads.
constexpr size_t kStreamingBytes = size_t(8) << 20;

inline bool worthStreaming(int width, int height, int bytesPerPixel)
{
    return size_t(width) * size_t(height) * size_t(bytesPerPixel) >= kStreamingBytes;
}

// One plane's rows: the first row's address, the step to the next row (subtracted) and the
// bytes a row spans.
struct PlaneRows {
    const uint8_t* first;
    int stride;
    size_t rowBytes;
};

// True when the rows of two planes, `height` rows each, may share a byte.
inline bool overlaps(const PlaneRows& a, const PlaneRows& b, int height)
{
    auto low = [height](const PlaneRows& p) {
        const uintptr_t first = reinterpret_cast<uintptr_t>(p.first);
        const uintptr_t last = first - uintptr_t(ptrdiff_t(height - 1) * p.stride);
        return first < last ? first : last;
    };
    auto high = [height](const PlaneRows& p) {
        const uintptr_t first = reinterpret_cast<uintptr_t>(p.first);
        const uintptr_t last = first - uintptr_t(ptrdiff_t(height - 1) * p.stride);
        return (first > last ? first : last) + p.rowBytes;
    };
    return low(a) < high(b) && low(b) < high(a);
}

// Moves a cursor to its last row and reverses its step.
template<class Byte> inline void startAtLastRow(Byte*& first, int& stride, int height)
{
    first -= ptrdiff_t(height - 1) * stride;
    stride = -stride;
}

// A copy's two cursors walked last row first when the target lies downward in memory and
// does not overlap the source: the same bytes, read and written upward.
inline void walkUpward(uint8_t*& dst, int& dstStride, size_t dstRowBytes, const uint8_t*& src, int& srcStride,
    size_t srcRowBytes, int height)
{
    if (dstStride <= 0 || height <= 1 || overlaps({dst, dstStride, dstRowBytes}, {src, srcStride, srcRowBytes}, height))
        return;
    startAtLastRow(dst, dstStride, height);
    startAtLastRow(src, srcStride, height);
}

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

// Whether one of the four bytes of `four` is `byte` (0..255).
inline bool hasByte(uint32_t four, uint32_t byte)
{
    const uint32_t match = four ^ (0x01010101u * byte);   // a zero byte where they are equal
    return ((match - 0x01010101u) & ~match & 0x80808080u) != 0;
}

// Rows of bytes copied with the library's copy, which is tuned for the processor it runs on:
// one block where the rows follow each other in both pictures, else row by row upward in
// memory. A target that overlaps the source is copied from the first row on, each row as if
// through a temporary.
inline void copyByteRows(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, size_t rowBytes, int height)
{
    if (height <= 0 || rowBytes == 0)
        return;
    if (overlaps({dst, dstStride, rowBytes}, {src, srcStride, rowBytes}, height)) {
        for (int y = 0; y < height; ++y, dst -= dstStride, src -= srcStride)
            std::memmove(dst, src, rowBytes);
        return;
    }
    walkUpward(dst, dstStride, rowBytes, src, srcStride, rowBytes, height);
    if (dstStride == srcStride && size_t(dstStride < 0 ? -dstStride : dstStride) == rowBytes) {
        const ptrdiff_t lowest = dstStride < 0 ? 0 : ptrdiff_t(height - 1) * dstStride;
        std::memcpy(dst - lowest, src - lowest, rowBytes * size_t(height));
        return;
    }
    for (int y = 0; y < height; ++y, dst -= dstStride, src -= srcStride)
        std::memcpy(dst, src, rowBytes);
}

// Pixel bytes are blue, green, red, fourth byte: blue is the low byte of the value.
inline uint32_t channel(uint32_t pixel, int index) { return (pixel >> (8 * index)) & 0xFF; }

// B16(w): (d * (16 - w) + s * w) >> 4 in each colour channel; the fourth byte becomes 0.
// Computed as d + ((s - d) * w >> 4), one product for red and blue and one for green: with
// 256 added, s - d is 1..511 in each 16-bit field, so the fields neither borrow nor carry into
// each other, and the 16 * w that the bias adds is taken off again.
inline uint32_t blend16(uint32_t s, uint32_t d, uint32_t w)
{
    const uint32_t dRb = d & 0xFF00FF, dG = d & 0xFF00;
    const uint32_t rb = dRb + (((((s & 0xFF00FF) + 0x01000100 - dRb) * w) >> 4) & 0x01FF01FF) - 0x00100010 * w;
    const uint32_t g = dG + (((((s & 0xFF00) + 0x010000 - dG) * w) >> 4) & 0x01FF00) - 0x1000 * w;
    return rb | g;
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

// Saturating add of (s * weight) >> shift to each colour channel of d, weight 0..256 and the
// scaled channel at most 255; d's fourth byte stays. The bytes are added in their low seven
// bits, the top bits put back; a byte overflowed where both top bits were set, or one of them
// and the carry out of the low seven.
inline uint32_t addScaled(uint32_t s, uint32_t d, uint32_t weight, int shift)
{
    const uint32_t a =
        ((((s & 0xFF00FF) * weight) >> shift) & 0xFF00FF) | ((((s & 0xFF00) * weight) >> shift) & 0xFF00);
    const uint32_t b = d & 0xFFFFFF;
    const uint32_t low = (a & 0x7F7F7F) + (b & 0x7F7F7F);
    const uint32_t top = (a ^ b) & 0x808080;
    const uint32_t overflowed = ((a & b) | (top & low)) & 0x808080;
    return (d & 0xFF000000) | (low ^ top) | ((overflowed >> 7) * 0xFF);
}

// A colour table of 256 entries (blue, green, red, reserved) as a pixel loop reads it. Loops
// take this copy of the pointer by value: read through a caller's state, the pointer would be
// reloaded after every store.
struct Palette {
    const uint8_t* entries;

    uint32_t operator[](uint32_t index) const { return load32(entries + 4 * index); }
};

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

// True when the 32-bit target may share bytes with a plane the walk reads (a picture drawn
// onto itself). Such a walk keeps its order, first image row first and one pixel at a time,
// so that each pixel reads what the pixels before it left, as it always did.
template<unsigned Planes> inline bool targetOverlaps(const Rows& rows)
{
    const int h = rows.height;
    const size_t w = size_t(rows.width);
    const PlaneRows target{rows.dst, rows.dstStride, 4 * w};
    return overlaps(target, {rows.src, rows.srcStride, (Planes & kSourcePixel32) != 0 ? 4 * w : w}, h)
        || ((Planes & kAlphaPlane) != 0 && overlaps(target, {rows.alpha, rows.alphaStride, w}, h))
        || ((Planes & kMaskPlane) != 0 && overlaps(target, {rows.mask, rows.maskStride, w}, h))
        || ((Planes & kProtectPlane) != 0 && overlaps(target, {rows.protect, rows.protectStride, w}, h));
}

// The rows of a 32-bit target and the planes a walk reads, last row first where that gives
// the same bytes: the target lies downward in memory and overlaps none of them.
template<unsigned Planes> inline Rows upward(const Rows& rows)
{
    if (rows.dstStride <= 0 || rows.height <= 1 || targetOverlaps<Planes>(rows))
        return rows;
    const int h = rows.height;
    Rows r = rows;
    startAtLastRow(r.dst, r.dstStride, h);
    startAtLastRow(r.src, r.srcStride, h);
    if constexpr ((Planes & kAlphaPlane) != 0)
        startAtLastRow(r.alpha, r.alphaStride, h);
    if constexpr ((Planes & kMaskPlane) != 0)
        startAtLastRow(r.mask, r.maskStride, h);
    if constexpr ((Planes & kProtectPlane) != 0)
        startAtLastRow(r.protect, r.protectStride, h);
    return r;
}

// The weight of every pixel of a constant-level blend.
struct ConstantWeight {
    uint32_t weight;
    uint32_t operator()(const Sample&) const { return weight; }
};

// The values a walk reads at column x of the current rows.
template<unsigned Planes>
inline Sample sampleAt(const uint8_t* src, const uint8_t* alpha, const uint8_t* mask, const uint8_t* protect, int x)
{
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
    return sample;
}

// Calls row(dst, src, alpha, mask, protect) for every row, the cursors at the row's first
// pixel. The sizes and steps live in locals: a store through the target may alias anything,
// and values read through a reference would be reloaded after each one.
template<unsigned Planes, class Row> inline void eachRow(const Rows& rows, Row row)
{
    const Rows r = upward<Planes>(rows);
    uint8_t* dst = r.dst;
    const uint8_t* src = r.src;
    const uint8_t* alpha = r.alpha;
    const uint8_t* mask = r.mask;
    const uint8_t* protect = r.protect;
    const ptrdiff_t dstStride = r.dstStride, srcStride = r.srcStride;
    const ptrdiff_t alphaStride = r.alphaStride, maskStride = r.maskStride, protectStride = r.protectStride;
    for (int y = r.height; y > 0; --y) {
        row(dst, src, alpha, mask, protect);
        dst -= dstStride;
        src -= srcStride;
        if constexpr ((Planes & kAlphaPlane) != 0)
            alpha -= alphaStride;
        if constexpr ((Planes & kMaskPlane) != 0)
            mask -= maskStride;
        if constexpr ((Planes & kProtectPlane) != 0)
            protect -= protectStride;
    }
}

// Calls rule(dstPixelAddress, sample) for every pixel. A rule writes the target itself, so
// skipping a pixel is simply not storing. A rule that reads state through a reference has it
// reloaded after every store; rules capture what they read by value.
template<unsigned Planes, class Rule> inline void eachPixel(const Rows& rows, Rule rule)
{
    const int width = rows.width;
    eachRow<Planes>(rows,
        [width, rule](uint8_t* dst, const uint8_t* src, const uint8_t* alpha, const uint8_t* mask,
            const uint8_t* protect) {
            for (int x = 0; x < width; ++x)
                rule(dst + 4 * x, sampleAt<Planes>(src, alpha, mask, protect, x));
        });
}

} // namespace pixel
