#pragma once
// Pixel arithmetic of the MMX kernel paths in four 16-bit lanes per pixel (blue, green, red,
// fourth byte), one or two pixels per step. Include only after `#pragma GCC target("mmx")`;
// the including kernel clears the MMX state with _mm_empty before it returns.

#include "graphics/kernels/LaneTable.h"

#include <mmintrin.h>

#include <cstdint>
#include <cstring>

namespace mmxpixel {

inline __m64 weight(uint32_t k)
{
    return *reinterpret_cast<const __m64*>(lanes::kLanes.lane[k]);
}

// Unaligned eight bytes; a fixed-size memcpy is one movq with either compiler.
inline __m64 load64(const uint8_t* p)
{
    __m64 v;
    std::memcpy(&v, p, 8);
    return v;
}
inline void store64(uint8_t* p, __m64 v) { std::memcpy(p, &v, 8); }

inline __m64 unpack(uint32_t pixel)
{
    return _mm_unpacklo_pi8(_mm_cvtsi32_si64(static_cast<int>(pixel)), _mm_setzero_si64());
}

inline uint32_t pack(__m64 lanes)
{
    return static_cast<uint32_t>(_mm_cvtsi64_si32(_mm_packs_pu16(lanes, _mm_setzero_si64())));
}

// (s * w + d * ((1 << Shift) - w)) >> Shift in every lane, computed as in the SSE2 twins
// (Sse2Pixel.h) and exact for the same reasons.
template<int Shift> inline __m64 blendLanes(__m64 s, __m64 d, __m64 w)
{
    const __m64 product = _mm_mullo_pi16(_mm_sub_pi16(s, d), w);
    if constexpr (Shift == 4)
        return _mm_add_pi16(d, _mm_srai_pi16(product, 4));
    else
        return _mm_srli_pi16(_mm_add_pi16(_mm_slli_pi16(d, Shift), product), Shift);
}

// B16 (Shift 4) or B256 (Shift 8) of one pixel in all four lanes; weight 0 gives d.
template<int Shift> inline uint32_t blend(uint32_t s, uint32_t d, uint32_t w)
{
    return pack(blendLanes<Shift>(unpack(s), unpack(d), weight(w)));
}

// Two target pixels at once, each with its own weight.
template<int Shift> inline __m64 blendPair(uint32_t s0, uint32_t s1, __m64 d, uint32_t w0, uint32_t w1)
{
    const __m64 zero = _mm_setzero_si64();
    const __m64 low = blendLanes<Shift>(unpack(s0), _mm_unpacklo_pi8(d, zero), weight(w0));
    const __m64 high = blendLanes<Shift>(unpack(s1), _mm_unpackhi_pi8(d, zero), weight(w1));
    return _mm_packs_pu16(low, high);
}

} // namespace mmxpixel
