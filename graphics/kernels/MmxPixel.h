#pragma once
// Pixel arithmetic of the MMX kernel paths: one 32-bit pixel per step in four 16-bit lanes
// (blue, green, red, fourth byte). Include only after `#pragma GCC target("mmx")`; the
// including kernel clears the MMX state with _mm_empty before it returns.

#include <mmintrin.h>

#include <cstdint>
#include <cstring>

namespace mmxpixel {

// Weight k in every lane, k = 0..256; the complement of weight k against 16 or 256 is simply
// the entry of 16 - k or 256 - k.
struct LaneTable {
    alignas(8) uint16_t lane[257][4];
};

constexpr LaneTable makeLaneTable()
{
    LaneTable table{};
    for (int k = 0; k <= 256; ++k) {
        for (int i = 0; i < 4; ++i)
            table.lane[k][i] = static_cast<uint16_t>(k);
    }
    return table;
}

inline constexpr LaneTable kLanes = makeLaneTable();

inline __m64 weight(uint32_t k) { return *reinterpret_cast<const __m64*>(kLanes.lane[k]); }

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

// B16(w) in all four lanes: (s * w + d * (16 - w)) >> 4.
inline uint32_t blend16(uint32_t s, uint32_t d, uint32_t w)
{
    const __m64 sum = _mm_adds_pu16(_mm_mullo_pi16(unpack(s), weight(w)),
        _mm_mullo_pi16(unpack(d), weight(16 - w)));
    return pack(_mm_srli_pi16(sum, 4));
}

// B256(W) in all four lanes: (s * W + d * (256 - W)) >> 8; W = 0..256.
inline uint32_t blend256(uint32_t s, uint32_t d, uint32_t w)
{
    const __m64 sum = _mm_adds_pu16(_mm_mullo_pi16(unpack(s), weight(w)),
        _mm_mullo_pi16(unpack(d), weight(256 - w)));
    return pack(_mm_srli_pi16(sum, 8));
}

// Saturating byte add of the colour bytes of s to d; d's fourth byte stays.
inline uint32_t addSaturated(uint32_t s, uint32_t d)
{
    const __m64 sum = _mm_adds_pu8(_mm_cvtsi32_si64(static_cast<int>(s & 0xFFFFFF)),
        _mm_cvtsi32_si64(static_cast<int>(d)));
    return static_cast<uint32_t>(_mm_cvtsi64_si32(sum));
}

// (s * w) >> 4 in the colour lanes, for the additive level copy.
inline uint32_t scale16(uint32_t s, uint32_t w)
{
    return pack(_mm_srli_pi16(_mm_mullo_pi16(unpack(s & 0xFFFFFF), weight(w)), 4));
}

} // namespace mmxpixel
