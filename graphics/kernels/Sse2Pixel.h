#pragma once
// Pixel arithmetic of the SSE2 kernel paths: four 32-bit pixels per register, blended in
// 16-bit lanes with the same formulas as the MMX paths, so both give the same bytes. Include
// only after `#pragma GCC target("sse2")`. Functions called from outside such a file realign
// the stack (force_align_arg_pointer): Win32 threads start with 4-byte alignment.

#include "graphics/kernels/LaneTable.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace sse2pixel {

inline __m128i load128(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store128(uint8_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

inline __m128i laneWeight(uint32_t k)
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes::kLanes.lane[k]));
}

// Four bytes as the low four 16-bit lanes; the high four are 0.
inline __m128i bytesAt(const uint8_t* p)
{
    uint32_t four;
    std::memcpy(&four, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), _mm_setzero_si128());
}

inline __m128i lanesOf(uint32_t value)
{
    return _mm_set1_epi16(static_cast<short>(value));
}

// Where a lane is 0: all ones, else 0; and `value` only where `keep` is all ones.
inline __m128i isZero(__m128i v)
{
    return _mm_cmpeq_epi16(v, _mm_setzero_si128());
}
inline __m128i unlessZero(__m128i test, __m128i value)
{
    return _mm_andnot_si128(isZero(test), value);
}
inline __m128i select(__m128i keep, __m128i value, __m128i other)
{
    return _mm_or_si128(_mm_and_si128(keep, value), _mm_andnot_si128(keep, other));
}

// Weights of two pixels as the 16-bit lanes of one register.
inline __m128i weightPair(uint32_t w0, uint32_t w1)
{
    return _mm_unpacklo_epi64(laneWeight(w0), laneWeight(w1));
}

inline __m128i fourPixels(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3)
{
    const __m128i low =
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p0)), _mm_cvtsi32_si128(static_cast<int>(p1)));
    const __m128i high =
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p2)), _mm_cvtsi32_si128(static_cast<int>(p3)));
    return _mm_unpacklo_epi64(low, high);
}

// The colour-table entries of four indices read as one word, the first in the low byte.
inline __m128i entriesOf(const uint8_t* palette, uint32_t four)
{
    auto entry = [palette](uint32_t index) {
        uint32_t value;
        std::memcpy(&value, palette + 4 * index, 4);
        return value;
    };
    return fourPixels(entry(four & 0xFF), entry((four >> 8) & 0xFF), entry((four >> 16) & 0xFF), entry(four >> 24));
}

// (s * w + d * ((1 << Shift) - w)) >> Shift in every 16-bit lane: B16 for Shift 4, B256 for
// Shift 8. Computed as (d * (1 << Shift) + (s - d) * w) >> Shift, exact because the true sum
// lies in 0..65280 and the 16-bit wrap of the signed product leaves it whole; for B16 the
// product fits in a signed lane, so it is d + ((s - d) * w >> 4) with an arithmetic shift.
template<int Shift> inline __m128i blendLanes(__m128i s, __m128i d, __m128i w)
{
    const __m128i product = _mm_mullo_epi16(_mm_sub_epi16(s, d), w);
    if constexpr (Shift == 4)
        return _mm_add_epi16(d, _mm_srai_epi16(product, 4));
    else
        return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(d, Shift), product), Shift);
}

// Four pixels, pixel i weighed by the lanes of weightsLow (pixels 0, 1) or weightsHigh
// (pixels 2, 3); weight 0 gives d in all four bytes.
template<int Shift> inline __m128i blendFour(__m128i s, __m128i d, __m128i weightsLow, __m128i weightsHigh)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = blendLanes<Shift>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), weightsLow);
    const __m128i high = blendLanes<Shift>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), weightsHigh);
    return _mm_packus_epi16(low, high);
}

// Pixels before the first 16-byte boundary of a target row, which starts 4-byte aligned: the
// aligned streaming stores begin there.
inline int pixelsToAlignment(const uint8_t* dst, int width)
{
    const int misaligned = int((reinterpret_cast<uintptr_t>(dst) & 15) / 4);
    const int head = misaligned == 0 ? 0 : 4 - misaligned;
    return head < width ? head : width;
}

} // namespace sse2pixel
