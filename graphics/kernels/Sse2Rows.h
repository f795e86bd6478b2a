#pragma once
// Row loops of the SSE2 paths, four pixels per step and the last 1..3 alone in the low lanes
// with the same formula: blends of a per-pixel weight and the saturating adds. The MMX rules
// have the formulas of the MMX loops (MmxRows.h), so both give the same bytes; the plain rules
// that these loops also run have the bytes of the plain loops. Include only after
// `#pragma GCC target("sse2")`, from functions that realign the stack.

#include "graphics/kernels/PixelRows.h"
#include "graphics/kernels/Sse2Pixel.h"

namespace sse2rows {

using pixel::Sample;

// What a blend does with a pixel's fourth byte and with weight 0.
enum class Fourth {
    blended,          // every lane blends (the MMX rules); weight 0 leaves the pixel whole
    clearedWritten,   // a written pixel's fourth byte becomes 0; weight 0 leaves the pixel whole
    clearedAll,       // every pixel is written, weight 0 too, and its fourth byte becomes 0
    keptCopied,       // as clearedWritten, but full weight copies the colour whole
};

// A blend rule: B16 (Shift 4) or B256 (Shift 8), or with TargetPlusOne P256,
// ((d + 1) * (256 - w) + s * w) >> 8, which fits a lane for w of 1..255.
template<int ShiftBits, Fourth FourthByte, bool TargetPlusOne = false> struct Rule {
    static constexpr int kShift = ShiftBits;
    static constexpr Fourth kFourth = FourthByte;
    static constexpr bool kTargetPlusOne = TargetPlusOne;
};

using MmxRule16 = Rule<4, Fourth::blended>;
using MmxRule256 = Rule<8, Fourth::blended>;

// The colours four pixels draw: source pixels of a 32-bit source, else colour-table entries.
template<unsigned Planes>
inline __m128i fourColours(pixel::Palette colors, const uint8_t* src, const Sample& p0, const Sample& p1,
    const Sample& p2, const Sample& p3)
{
    if constexpr ((Planes & pixel::kSourcePixel32) != 0)
        return sse2pixel::load128(src);
    else
        return sse2pixel::fourPixels(colors[p0.index], colors[p1.index], colors[p2.index], colors[p3.index]);
}

template<unsigned Planes> inline uint32_t colourOf(pixel::Palette colors, const Sample& p)
{
    if constexpr ((Planes & pixel::kSourcePixel32) != 0)
        return p.pixel;
    else
        return colors[p.index];
}

// The lanes of four weights (16-bit, in the low half of `four`): pixels 0 and 1, pixels 2 and 3.
inline void spreadWeights(__m128i four, __m128i& low, __m128i& high)
{
    const __m128i pairs = _mm_unpacklo_epi16(four, four);
    low = _mm_unpacklo_epi32(pairs, pairs);
    high = _mm_unpackhi_epi32(pairs, pairs);
}

// Four pixels of the rule: s the colours, d the target, `four` the weights in the low lanes.
template<class R> inline __m128i blendFour(__m128i s, __m128i d, __m128i four)
{
    __m128i low, high;
    spreadWeights(four, low, high);
    const __m128i zero = _mm_setzero_si128();
    __m128i dLow = _mm_unpacklo_epi8(d, zero), dHigh = _mm_unpackhi_epi8(d, zero);
    if constexpr (R::kTargetPlusOne) {
        dLow = _mm_add_epi16(dLow, sse2pixel::lanesOf(1));
        dHigh = _mm_add_epi16(dHigh, sse2pixel::lanesOf(1));
    }
    const __m128i outLow = sse2pixel::blendLanes<R::kShift>(_mm_unpacklo_epi8(s, zero), dLow, low);
    const __m128i outHigh = sse2pixel::blendLanes<R::kShift>(_mm_unpackhi_epi8(s, zero), dHigh, high);
    const __m128i out = _mm_packus_epi16(outLow, outHigh);
    if constexpr (R::kFourth == Fourth::blended)
        return out;
    const __m128i colour = _mm_and_si128(out, _mm_set1_epi32(0x00FFFFFF));
    if constexpr (R::kFourth == Fourth::clearedAll)
        return colour;
    // Per pixel: all ones where the pixel keeps its bytes (weight 0) or, copied, its colour's.
    __m128i kept = _mm_cmpeq_epi16(four, zero);
    if constexpr (R::kFourth == Fourth::keptCopied)
        kept = _mm_or_si128(kept, _mm_cmpeq_epi16(four, sse2pixel::lanesOf(1 << R::kShift)));
    kept = _mm_unpacklo_epi16(kept, kept);
    return sse2pixel::select(kept, R::kFourth == Fourth::keptCopied ? out : d, colour);
}

// The blend of one pixel alone, in the low lanes.
template<unsigned Planes, class R, class Weight> struct BlendOne {
    pixel::Palette colors;
    Weight weight;
    void operator()(uint8_t* d, const Sample& p) const
    {
        const uint32_t w = weight(p);
        if (w == 0 && R::kFourth != Fourth::clearedAll)
            return;
        const __m128i s = _mm_cvtsi32_si128(int(colourOf<Planes>(colors, p)));
        const __m128i out = blendFour<R>(s, _mm_cvtsi32_si128(int(pixel::load32(d))), sse2pixel::laneWeight(w));
        pixel::store32(d, uint32_t(_mm_cvtsi128_si32(out)));
    }
};

// Every pixel alone, in the order of the rows: for a picture drawn onto itself.
template<unsigned Planes, class R, class Weight>
void blendOneByOne(pixel::Palette colors, const pixel::Rows& rows, Weight weight)
{
    pixel::eachPixel<Planes>(rows, BlendOne<Planes, R, Weight>{colors, weight});
}

// Each pixel's colour blended by rule R with its weight: four weights at a time from
// lanes(src, alpha, mask, protect, x), 16-bit lanes in the low half, each equal to
// weight(sample) of its pixel, which the last 1..3 pixels of a row take alone in the low
// lanes, as does every pixel of a picture drawn onto itself. Four pixels that weight 0 leaves
// alone are not touched at all, and four of full weight take the colour without arithmetic.
template<unsigned Planes, class R, class Weight, class Lanes>
void blendEach(pixel::Palette colors, const pixel::Rows& rows, Weight weight, Lanes lanes)
{
    if (pixel::targetOverlaps<Planes>(rows)) {
        blendOneByOne<Planes, R>(colors, rows, weight);
        return;
    }
    const BlendOne<Planes, R, Weight> one{colors, weight};
    const int width = rows.width;
    pixel::eachRow<Planes>(rows,
        [=](uint8_t* dst, const uint8_t* src, const uint8_t* alpha, const uint8_t* mask, const uint8_t* protect) {
            constexpr int kSourceBytes = (Planes & pixel::kSourcePixel32) != 0 ? 4 : 1;
            const __m128i full = sse2pixel::lanesOf(1 << R::kShift);
            int x = 0;
            for (; x + 4 <= width; x += 4) {
                const __m128i four = lanes(src, alpha, mask, protect, x);
                if (R::kFourth != Fourth::clearedAll
                    && (_mm_movemask_epi8(_mm_cmpeq_epi16(four, _mm_setzero_si128())) & 0xFF) == 0xFF)
                    continue;
                uint8_t* d = dst + 4 * x;
                // The colours need the source alone; the weights came from the planes.
                constexpr unsigned kSource = Planes & pixel::kSourcePixel32;
                const Sample p0 = pixel::sampleAt<kSource>(src, nullptr, nullptr, nullptr, x);
                const Sample p1 = pixel::sampleAt<kSource>(src, nullptr, nullptr, nullptr, x + 1);
                const Sample p2 = pixel::sampleAt<kSource>(src, nullptr, nullptr, nullptr, x + 2);
                const Sample p3 = pixel::sampleAt<kSource>(src, nullptr, nullptr, nullptr, x + 3);
                const __m128i s = fourColours<Planes>(colors, src + kSourceBytes * x, p0, p1, p2, p3);
                // Full weight gives the colour itself: opaque parts of a picture cost a copy.
                if ((_mm_movemask_epi8(_mm_cmpeq_epi16(four, full)) & 0xFF) == 0xFF) {
                    const bool whole = R::kFourth == Fourth::blended || R::kFourth == Fourth::keptCopied;
                    sse2pixel::store128(d, whole ? s : _mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF)));
                    continue;
                }
                sse2pixel::store128(d, blendFour<R>(s, sse2pixel::load128(d), four));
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

// The colour bytes of four colour-table entries scaled by their own weights (16-bit lanes,
// pixels 0 and 1 in `low`, 2 and 3 in `high`) and shifted right by Shift: what the saturating
// adds add, 0 in the fourth byte, which therefore stays.
template<int Shift> inline __m128i scaledColours(__m128i entries, __m128i low, __m128i high)
{
    const __m128i s = _mm_and_si128(entries, _mm_set1_epi32(0x00FFFFFF));
    const __m128i zero = _mm_setzero_si128();
    const __m128i scaledLow = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), low), Shift);
    const __m128i scaledHigh = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), high), Shift);
    return _mm_packus_epi16(scaledLow, scaledHigh);
}

// Saturating add of each colour entry's colour bytes, scaled by level / 16 when Scaled.
template<bool Scaled> void addEach(pixel::Palette colors, const pixel::Rows& rows, uint32_t level)
{
    const int width = rows.width;
    const __m128i w = _mm_set1_epi16(short(level));
    auto addend = [w](__m128i entries) {
        return Scaled ? scaledColours<4>(entries, w, w) : _mm_and_si128(entries, _mm_set1_epi32(0x00FFFFFF));
    };
    pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            uint8_t* d = dst + 4 * x;
            const __m128i s = sse2pixel::entriesOf(colors.entries, pixel::load32(src + x));
            sse2pixel::store128(d, _mm_adds_epu8(addend(s), sse2pixel::load128(d)));
        }
        for (; x < width; ++x) {
            uint8_t* d = dst + 4 * x;
            const __m128i sum =
                _mm_adds_epu8(addend(_mm_cvtsi32_si128(int(colors[src[x]]))), _mm_cvtsi32_si128(int(pixel::load32(d))));
            pixel::store32(d, uint32_t(_mm_cvtsi128_si32(sum)));
        }
    });
}

// Saturating add of each colour entry's colour bytes times its weight (0..256) / 256, the
// weights four at a time from lanes(mask, x), each equal to weight(mask byte); weight 0 leaves
// the pixel alone.
template<class Weight, class Lanes>
void addWeightedEach(pixel::Palette colors, const pixel::Rows& rows, Weight weight, Lanes lanes)
{
    const int width = rows.width;
    pixel::eachRow<pixel::kMaskPlane>(rows,
        [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t* mask, const uint8_t*) {
            int x = 0;
            for (; x + 4 <= width; x += 4) {
                const __m128i four = lanes(mask, x);
                if ((_mm_movemask_epi8(_mm_cmpeq_epi16(four, _mm_setzero_si128())) & 0xFF) == 0xFF)
                    continue;
                __m128i low, high;
                spreadWeights(four, low, high);
                uint8_t* d = dst + 4 * x;
                const __m128i s = sse2pixel::entriesOf(colors.entries, pixel::load32(src + x));
                sse2pixel::store128(d, _mm_adds_epu8(scaledColours<8>(s, low, high), sse2pixel::load128(d)));
            }
            for (; x < width; ++x) {
                const uint32_t w = weight(mask[x]);
                if (w == 0)
                    continue;
                uint8_t* d = dst + 4 * x;
                const __m128i lane = sse2pixel::laneWeight(w);
                const __m128i s = _mm_cvtsi32_si128(int(colors[src[x]]));
                const __m128i sum =
                    _mm_adds_epu8(scaledColours<8>(s, lane, lane), _mm_cvtsi32_si128(int(pixel::load32(d))));
                pixel::store32(d, uint32_t(_mm_cvtsi128_si32(sum)));
            }
        });
}

// Pixel mode 256 with the plain rule's bytes: each colour channel steps from d toward s by
// |s - d| x w >> 8, w = (index x level) >> 4, so the step is truncated toward d; the fourth
// byte and index 0 leave the target as it was. Four pixels a step, the last 1..3 alone.
inline __m128i indexAlphaFour(__m128i s, __m128i d, __m128i weights)
{
    __m128i low, high;
    spreadWeights(weights, low, high);
    const __m128i zero = _mm_setzero_si128();
    const __m128i up = _mm_subs_epu8(s, d);
    // |s - d| in the colour bytes; the fourth byte's 0 leaves it as it was.
    const __m128i distance = _mm_and_si128(_mm_or_si128(up, _mm_subs_epu8(d, s)), _mm_set1_epi32(0x00FFFFFF));
    // (distance x w) >> 8 as the high half of (distance << 8) x w.
    const __m128i step = _mm_packus_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(zero, distance), low),
        _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, distance), high));
    const __m128i downward = _mm_cmpeq_epi8(up, zero);
    return _mm_sub_epi8(_mm_add_epi8(d, _mm_andnot_si128(downward, step)), _mm_and_si128(downward, step));
}

inline void indexAlphaEach(pixel::Palette colors, const pixel::Rows& rows, uint32_t level)
{
    const int width = rows.width;
    const __m128i scale = sse2pixel::lanesOf(level);
    auto weightsAt = [=](const uint8_t* src) {
        return _mm_srli_epi16(_mm_mullo_epi16(sse2pixel::bytesAt(src), scale), 4);
    };
    pixel::eachRow<0>(rows, [=](uint8_t* dst, const uint8_t* src, const uint8_t*, const uint8_t*, const uint8_t*) {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const uint32_t four = pixel::load32(src + x);
            if (four == 0)
                continue;
            uint8_t* d = dst + 4 * x;
            const __m128i s = sse2pixel::entriesOf(colors.entries, four);
            sse2pixel::store128(d, indexAlphaFour(s, sse2pixel::load128(d), weightsAt(src + x)));
        }
        for (; x < width; ++x) {
            if (src[x] == 0)
                continue;
            uint8_t* d = dst + 4 * x;
            const __m128i w = sse2pixel::lanesOf((src[x] * level) >> 4);
            const __m128i out = indexAlphaFour(_mm_cvtsi32_si128(int(colors[src[x]])),
                _mm_cvtsi32_si128(int(pixel::load32(d))), w);
            pixel::store32(d, uint32_t(_mm_cvtsi128_si32(out)));
        }
    });
}

} // namespace sse2rows
