#pragma once
// Row loops of the MMX paths, two pixels per step and the odd last one alone: blends of a
// per-pixel weight and the saturating adds. Include only after `#pragma GCC target("mmx")`;
// every loop here ends with _mm_empty.

#include "graphics/kernels/MmxPixel.h"
#include "graphics/kernels/PixelRows.h"

namespace mmxrows {

using pixel::Sample;

// The colour a pixel draws: the source pixel of a 32-bit source, else its colour-table entry.
template<unsigned Planes> inline uint32_t colourOf(pixel::Palette colors, const Sample& p)
{
    if constexpr ((Planes & pixel::kSourcePixel32) != 0)
        return p.pixel;
    else
        return colors[p.index];
}

// What a written pixel keeps of its fourth byte: all of it after an all-lane blend, nothing
// after a blend by the plain rules (ClearFourth), which write 0 there. A skipped pixel keeps
// it either way.
template<bool ClearFourth> inline uint32_t fourthMask(uint32_t w)
{
    return ClearFourth && w != 0 ? 0x00FFFFFFu : 0xFFFFFFFFu;
}

// B16 (Shift 4) or B256 (Shift 8) of each pixel's colour with weight(sample); a pair whose
// weights are both 0 is not touched, and weight 0 leaves a pixel as it was. A picture drawn
// onto itself goes one pixel at a time.
template<unsigned Planes, int Shift, bool ClearFourth, class Weight>
void blendEach(pixel::Palette colors, const pixel::Rows& rows, Weight weight)
{
    auto one = [=](uint8_t* d, const Sample& p) {
        const uint32_t w = weight(p);
        if (w != 0)
            pixel::store32(d,
                mmxpixel::blend<Shift>(colourOf<Planes>(colors, p), pixel::load32(d), w) & fourthMask<ClearFourth>(w));
    };
    if (pixel::targetOverlaps<Planes>(rows)) {
        pixel::eachPixel<Planes>(rows, one);   // a picture drawn onto itself, one pixel at a time
        _mm_empty();
        return;
    }
    const int width = rows.width;
    pixel::eachRow<Planes>(rows,
        [=](uint8_t* dst, const uint8_t* src, const uint8_t* alpha, const uint8_t* mask, const uint8_t* protect) {
            int x = 0;
            for (; x + 2 <= width; x += 2) {
                const Sample p0 = pixel::sampleAt<Planes>(src, alpha, mask, protect, x);
                const Sample p1 = pixel::sampleAt<Planes>(src, alpha, mask, protect, x + 1);
                const uint32_t w0 = weight(p0), w1 = weight(p1);
                if ((w0 | w1) == 0)
                    continue;
                uint8_t* d = dst + 4 * x;
                __m64 out = mmxpixel::blendPair<Shift>(colourOf<Planes>(colors, p0), colourOf<Planes>(colors, p1),
                    mmxpixel::load64(d), w0, w1);
                if constexpr (ClearFourth)
                    out = _mm_and_si64(out, _mm_set_pi32(int(fourthMask<true>(w1)), int(fourthMask<true>(w0))));
                mmxpixel::store64(d, out);
            }
            if (x < width)
                one(dst + 4 * x, pixel::sampleAt<Planes>(src, alpha, mask, protect, x));
        });
    _mm_empty();
}

// B16 of each pixel's colour-table entry at one level, all four lanes; pixels whose index is
// the key (an index, or none when outside 0..255) are left as they were.
inline void blendLevelEach(pixel::Palette colors, const pixel::Rows& rows, uint32_t level, int key)
{
    const int width = rows.width;
    const bool keyed = key >= 0 && key <= 255;
    const uint32_t keyIndex = uint32_t(key) & 0xFF;
    auto weightOf = [=](uint32_t index) { return keyed && index == keyIndex ? 0 : level; };
    pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            const uint32_t w0 = weightOf(src[x]), w1 = weightOf(src[x + 1]);
            if ((w0 | w1) == 0)
                continue;
            uint8_t* d = dst + 4 * x;
            mmxpixel::store64(d,
                mmxpixel::blendPair<4>(colors[src[x]], colors[src[x + 1]], mmxpixel::load64(d), w0, w1));
        }
        if (x < width && weightOf(src[x]) != 0) {
            uint8_t* d = dst + 4 * x;
            pixel::store32(d, mmxpixel::blend<4>(colors[src[x]], pixel::load32(d), level));
        }
    });
    _mm_empty();
}

// Saturating add of each colour entry's colour bytes, scaled by level / 16 when Scaled; the
// fourth byte stays.
template<bool Scaled> void addEach(pixel::Palette colors, const pixel::Rows& rows, uint32_t level)
{
    const int width = rows.width;
    const __m64 w = mmxpixel::weight(level);
    const __m64 colourBytes = _mm_set1_pi32(0x00FFFFFF);
    auto scaled = [=](uint32_t s0, uint32_t s1) {
        const __m64 s =
            _mm_and_si64(_mm_unpacklo_pi32(_mm_cvtsi32_si64(int(s0)), _mm_cvtsi32_si64(int(s1))), colourBytes);
        if constexpr (!Scaled)
            return s;
        const __m64 zero = _mm_setzero_si64();
        const __m64 low = _mm_srli_pi16(_mm_mullo_pi16(_mm_unpacklo_pi8(s, zero), w), 4);
        const __m64 high = _mm_srli_pi16(_mm_mullo_pi16(_mm_unpackhi_pi8(s, zero), w), 4);
        return _mm_packs_pu16(low, high);
    };
    pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            uint8_t* d = dst + 4 * x;
            mmxpixel::store64(d, _mm_adds_pu8(scaled(colors[src[x]], colors[src[x + 1]]), mmxpixel::load64(d)));
        }
        if (x < width) {
            uint8_t* d = dst + 4 * x;
            const __m64 sum = _mm_adds_pu8(scaled(colors[src[x]], 0), _mm_cvtsi32_si64(int(pixel::load32(d))));
            pixel::store32(d, uint32_t(_mm_cvtsi64_si32(sum)));
        }
    });
    _mm_empty();
}

// Pixel mode 256 with the plain rule's bytes: each colour channel steps from d toward s by
// |s - d| x w >> 8, w = (index x level) >> 4, so the step is truncated toward d; the fourth
// byte and index 0 leave the target as it was. Two pixels a step, the odd last one alone.
inline __m64 indexAlphaPair(__m64 s, __m64 d, __m64 weight0, __m64 weight1)
{
    const __m64 zero = _mm_setzero_si64();
    const __m64 up = _mm_subs_pu8(s, d);
    // |s - d| in the colour bytes; the fourth byte's 0 leaves it as it was.
    const __m64 distance = _mm_and_si64(_mm_or_si64(up, _mm_subs_pu8(d, s)), _mm_set1_pi32(0x00FFFFFF));
    const __m64 step = _mm_packs_pu16(_mm_srli_pi16(_mm_mullo_pi16(_mm_unpacklo_pi8(distance, zero), weight0), 8),
        _mm_srli_pi16(_mm_mullo_pi16(_mm_unpackhi_pi8(distance, zero), weight1), 8));
    const __m64 downward = _mm_cmpeq_pi8(up, zero);
    return _mm_sub_pi8(_mm_add_pi8(d, _mm_andnot_si64(downward, step)), _mm_and_si64(downward, step));
}

inline void indexAlphaEach(pixel::Palette colors, const pixel::Rows& rows, uint32_t level)
{
    const int width = rows.width;
    auto weightOf = [=](uint32_t index) { return mmxpixel::weight((index * level) >> 4); };
    pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            if ((src[x] | src[x + 1]) == 0)
                continue;
            uint8_t* d = dst + 4 * x;
            const __m64 s = _mm_unpacklo_pi32(_mm_cvtsi32_si64(int(colors[src[x]])), _mm_cvtsi32_si64(int(colors[src[x + 1]])));
            mmxpixel::store64(d, indexAlphaPair(s, mmxpixel::load64(d), weightOf(src[x]), weightOf(src[x + 1])));
        }
        if (x < width && src[x] != 0) {
            uint8_t* d = dst + 4 * x;
            const __m64 w = weightOf(src[x]);
            const __m64 out = indexAlphaPair(_mm_cvtsi32_si64(int(colors[src[x]])), _mm_cvtsi32_si64(int(pixel::load32(d))), w, w);
            pixel::store32(d, uint32_t(_mm_cvtsi64_si32(out)));
        }
    });
    _mm_empty();
}

} // namespace mmxrows
