#pragma once
// Row loops of the SSE2 paths, four pixels per step and the last 1..3 alone in the low lanes
// with the same formula: blends of a per-pixel weight and the saturating adds, with the
// formulas of the MMX loops (MmxRows.h), so both give the same bytes. Include only after
// `#pragma GCC target("sse2")`, from functions that realign the stack.

#include "graphics/kernels/PixelRows.h"
#include "graphics/kernels/Sse2Pixel.h"

namespace sse2rows {

using pixel::Sample;

// The colours four pixels draw: source pixels of a 32-bit source, else colour-table entries.
template <unsigned Planes>
inline __m128i fourColours(pixel::Palette colors, const uint8_t* src, const Sample& p0, const Sample& p1,
    const Sample& p2, const Sample& p3)
{
    if constexpr ((Planes & pixel::kSourcePixel32) != 0)
        return sse2pixel::load128(src);
    else
        return sse2pixel::fourPixels(colors[p0.index], colors[p1.index], colors[p2.index], colors[p3.index]);
}

template <unsigned Planes>
inline uint32_t colourOf(pixel::Palette colors, const Sample& p)
{
    if constexpr ((Planes & pixel::kSourcePixel32) != 0)
        return p.pixel;
    else
        return colors[p.index];
}

// With ClearFourth a written pixel's fourth byte becomes 0, as the plain rules write it; a
// pixel of weight 0 keeps all of its bytes. zeroWeights: the four weights' lanes compared with
// 0, pixel i in lane i.
template <bool ClearFourth>
inline __m128i withFourth(__m128i blended, __m128i zeroWeights)
{
    if constexpr (!ClearFourth) {
        return blended;
    } else {
        const __m128i skipped = _mm_unpacklo_epi16(zeroWeights, zeroWeights);
        return _mm_and_si128(blended, _mm_or_si128(skipped, _mm_set1_epi32(0x00FFFFFF)));
    }
}

// The lanes of four weights (16-bit, in the low half of `four`): pixels 0 and 1, pixels 2 and 3.
inline void spreadWeights(__m128i four, __m128i& low, __m128i& high)
{
    const __m128i pairs = _mm_unpacklo_epi16(four, four);
    low = _mm_unpacklo_epi32(pairs, pairs);
    high = _mm_unpackhi_epi32(pairs, pairs);
}

// B16 (Shift 4) or B256 (Shift 8) of each pixel's colour with its weight: four weights at a
// time from lanes(src, alpha, mask, x), as 16-bit lanes in the low half, each equal to
// weight(sample) of its pixel, which the last 1..3 pixels of a row take alone in the low lanes
// with the same formula, as does every pixel of a picture drawn onto itself. Weight 0 leaves a
// pixel as it was, and four such pixels are not touched at all; without ClearFourth all four
// lanes blend.
// The blend of one pixel alone, in the low lanes.
template <unsigned Planes, int Shift, bool ClearFourth, class Weight>
struct BlendOne {
    pixel::Palette colors;
    Weight weight;
    void operator()(uint8_t* d, const Sample& p) const
    {
        const uint32_t w = weight(p);
        if (w == 0)
            return;
        const __m128i lane = sse2pixel::laneWeight(w);
        const __m128i s = _mm_cvtsi32_si128(int(colourOf<Planes>(colors, p)));
        const __m128i out = sse2pixel::blendFour<Shift>(s, _mm_cvtsi32_si128(int(pixel::load32(d))), lane, lane);
        pixel::store32(d, uint32_t(_mm_cvtsi128_si32(withFourth<ClearFourth>(out, _mm_setzero_si128()))));
    }
};

// Every pixel alone, in the order of the rows: for a picture drawn onto itself.
template <unsigned Planes, int Shift, bool ClearFourth, class Weight>
void blendOneByOne(pixel::Palette colors, const pixel::Rows& rows, Weight weight)
{
    pixel::eachPixel<Planes>(rows, BlendOne<Planes, Shift, ClearFourth, Weight>{colors, weight});
}

template <unsigned Planes, int Shift, bool ClearFourth, class Weight, class Lanes>
void blendEach(pixel::Palette colors, const pixel::Rows& rows, Weight weight, Lanes lanes)
{
    if (pixel::targetOverlaps<Planes>(rows)) {
        blendOneByOne<Planes, Shift, ClearFourth>(colors, rows, weight);
        return;
    }
    const BlendOne<Planes, Shift, ClearFourth, Weight> one{colors, weight};
    const int width = rows.width;
    pixel::eachRow<Planes>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t* alpha, const uint8_t* mask,
                                     const uint8_t* protect) {
        constexpr int kSourceBytes = (Planes & pixel::kSourcePixel32) != 0 ? 4 : 1;
        const __m128i kFull = _mm_set1_epi16(1 << Shift);
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const __m128i four = lanes(src, alpha, mask, x);
            const __m128i zeroWeights = _mm_cmpeq_epi16(four, _mm_setzero_si128());
            if ((_mm_movemask_epi8(zeroWeights) & 0xFF) == 0xFF)
                continue;
            uint8_t* d = dst + 4 * x;
            const Sample p0 = pixel::sampleAt<Planes>(src, nullptr, nullptr, nullptr, x);
            const Sample p1 = pixel::sampleAt<Planes>(src, nullptr, nullptr, nullptr, x + 1);
            const Sample p2 = pixel::sampleAt<Planes>(src, nullptr, nullptr, nullptr, x + 2);
            const Sample p3 = pixel::sampleAt<Planes>(src, nullptr, nullptr, nullptr, x + 3);
            const __m128i s = fourColours<Planes>(colors, src + kSourceBytes * x, p0, p1, p2, p3);
            // Full weight gives the colour itself: opaque parts of a picture cost a copy.
            if ((_mm_movemask_epi8(_mm_cmpeq_epi16(four, kFull)) & 0xFF) == 0xFF) {
                sse2pixel::store128(d, ClearFourth ? _mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF)) : s);
                continue;
            }
            __m128i low, high;
            spreadWeights(four, low, high);
            const __m128i out = sse2pixel::blendFour<Shift>(s, sse2pixel::load128(d), low, high);
            sse2pixel::store128(d, withFourth<ClearFourth>(out, zeroWeights));
        }
        for (; x < width; ++x)
            one(dst + 4 * x, pixel::sampleAt<Planes>(src, alpha, mask, protect, x));
    });
}

// B16 of each pixel's colour-table entry at one level, all four lanes; pixels whose index is
// the key (an index, or none when outside 0..255) are left as they were.
inline void blendLevelEach(pixel::Palette colors, const pixel::Rows& rows, uint32_t level, int key)
{
    const int width = rows.width;
    const bool keyed = key >= 0 && key <= 255;
    const uint32_t keyIndex = uint32_t(key) & 0xFF;
    const __m128i w = _mm_set1_epi16(short(level));
    auto weightOf = [=](uint32_t index) { return keyed && index == keyIndex ? 0 : level; };
    pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const uint32_t four = pixel::load32(src + x);
            const __m128i s = sse2pixel::entriesOf(colors.entries, four);
            uint8_t* d = dst + 4 * x;
            if (!keyed || !pixel::hasByte(four, keyIndex)) {
                sse2pixel::store128(d, sse2pixel::blendFour<4>(s, sse2pixel::load128(d), w, w));
                continue;
            }
            const __m128i low = sse2pixel::weightPair(weightOf(src[x]), weightOf(src[x + 1]));
            const __m128i high = sse2pixel::weightPair(weightOf(src[x + 2]), weightOf(src[x + 3]));
            sse2pixel::store128(d, sse2pixel::blendFour<4>(s, sse2pixel::load128(d), low, high));
        }
        for (; x < width; ++x) {
            if (weightOf(src[x]) == 0)
                continue;
            uint8_t* d = dst + 4 * x;
            const __m128i s = _mm_cvtsi32_si128(int(colors[src[x]]));
            const __m128i out = sse2pixel::blendFour<4>(s, _mm_cvtsi32_si128(int(pixel::load32(d))), w, w);
            pixel::store32(d, uint32_t(_mm_cvtsi128_si32(out)));
        }
    });
}

// What the saturating adds add: the colour bytes of the entries, scaled by level / 16 when
// Scaled; 0 in the fourth byte, which therefore stays.
template <bool Scaled>
inline __m128i addend(__m128i entries, __m128i level)
{
    const __m128i s = _mm_and_si128(entries, _mm_set1_epi32(0x00FFFFFF));
    if constexpr (!Scaled) {
        return s;
    } else {
        const __m128i zero = _mm_setzero_si128();
        const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), level), 4);
        const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), level), 4);
        return _mm_packus_epi16(low, high);
    }
}

template <bool Scaled>
void addEach(pixel::Palette colors, const pixel::Rows& rows, uint32_t level)
{
    const int width = rows.width;
    const __m128i w = _mm_set1_epi16(short(level));
    pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const __m128i s =
                sse2pixel::fourPixels(colors[src[x]], colors[src[x + 1]], colors[src[x + 2]], colors[src[x + 3]]);
            uint8_t* d = dst + 4 * x;
            sse2pixel::store128(d, _mm_adds_epu8(addend<Scaled>(s, w), sse2pixel::load128(d)));
        }
        for (; x < width; ++x) {
            uint8_t* d = dst + 4 * x;
            const __m128i s = _mm_cvtsi32_si128(int(colors[src[x]]));
            const __m128i sum = _mm_adds_epu8(addend<Scaled>(s, w), _mm_cvtsi32_si128(int(pixel::load32(d))));
            pixel::store32(d, uint32_t(_mm_cvtsi128_si32(sum)));
        }
    });
}

} // namespace sse2rows
