// SSE2 row steps of the bilinear scaler: four pixels a step in 16-bit lanes with the MMX
// steps' arithmetic, so the same bytes; the last 1..3 pixels of a row alone in the low lanes.
// The whole file is compiled for SSE2, which the caller has checked for.
#pragma GCC target("sse2")

#include "graphics/kernels/scale/Bilinear.h"

#include <emmintrin.h>

#include <cstring>

namespace scale {

namespace {

inline __m128i load128(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void store128(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
inline __m128i load32(const void* p)
{
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}
inline void store32(void* p, __m128i v)
{
    const int low = _mm_cvtsi128_si32(v);
    std::memcpy(p, &low, 4);
}

// Source pixel columns[i] >> 8 and the one right of it.
inline __m128i pairAt(const uint8_t* source, int entry)
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + 4 * (entry >> 8)));
}

// Two pixels from their pairs (pixel, right neighbour) at the fractions of `fractions` (four
// lanes each): weights 255 - f and f, and 256 and 0 at fraction 0, which copies the pixel.
inline __m128i lerpPairs(__m128i pair0, __m128i pair1, __m128i fractions)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i both = _mm_unpacklo_epi32(pair0, pair1);   // p0 p1 q0 q1
    const __m128i left = _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(255), fractions), _mm_cmpeq_epi16(fractions, zero));
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(both, zero), left),
        _mm_mullo_epi16(_mm_unpackhi_epi8(both, zero), fractions));
    return _mm_srli_epi16(sum, 8);
}

__attribute__((force_align_arg_pointer)) void interpolateRow(uint32_t* out, const uint8_t* source,
    const int* columns, int width)
{
    int i = 0;
    for (; i + 4 <= width; i += 4) {
        const __m128i fractions = _mm_and_si128(load128(columns + i), _mm_set1_epi32(255));
        // Fraction 0 copies: a reduction by a whole factor needs no arithmetic at all.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(fractions, _mm_setzero_si128())) == 0xFFFF) {
            const __m128i low = _mm_unpacklo_epi32(pairAt(source, columns[i]), pairAt(source, columns[i + 1]));
            const __m128i high = _mm_unpacklo_epi32(pairAt(source, columns[i + 2]), pairAt(source, columns[i + 3]));
            store128(out + i, _mm_unpacklo_epi64(low, high));
            continue;
        }
        const __m128i words = _mm_packs_epi32(fractions, fractions);   // f0 f1 f2 f3 twice
        const __m128i twice = _mm_unpacklo_epi16(words, words);        // f0 f0 f1 f1 f2 f2 f3 f3
        const __m128i first = lerpPairs(pairAt(source, columns[i]), pairAt(source, columns[i + 1]),
            _mm_unpacklo_epi32(twice, twice));
        const __m128i second = lerpPairs(pairAt(source, columns[i + 2]), pairAt(source, columns[i + 3]),
            _mm_unpackhi_epi32(twice, twice));
        store128(out + i, _mm_packus_epi16(first, second));
    }
    for (; i < width; ++i) {
        const __m128i pair = pairAt(source, columns[i]);
        const __m128i one = lerpPairs(pair, pair, _mm_set1_epi16(short(columns[i] & 255)));
        store32(out + i, _mm_packus_epi16(one, one));
    }
}

inline __m128i lerpLanes(__m128i upper, __m128i lower, __m128i weightUpper, __m128i weightLower)
{
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(upper, weightUpper), _mm_mullo_epi16(lower, weightLower)), 8);
}

__attribute__((force_align_arg_pointer)) void blendRows(uint8_t* out, const uint32_t* upper,
    const uint32_t* lower, int width, uint32_t fraction)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightUpper = _mm_set1_epi16(short(255 - fraction)), weightLower = _mm_set1_epi16(short(fraction));
    int i = 0;
    for (; i + 4 <= width; i += 4) {
        const __m128i u = load128(upper + i), l = load128(lower + i);
        const __m128i first = lerpLanes(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(l, zero), weightUpper, weightLower);
        const __m128i second = lerpLanes(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(l, zero), weightUpper, weightLower);
        store128(out + 4 * i, _mm_packus_epi16(first, second));
    }
    for (; i < width; ++i) {
        const __m128i one = lerpLanes(_mm_unpacklo_epi8(load32(upper + i), zero),
            _mm_unpacklo_epi8(load32(lower + i), zero), weightUpper, weightLower);
        store32(out + 4 * i, _mm_packus_epi16(one, one));
    }
}

} // namespace

const BilinearSteps kBilinearSse2 = {interpolateRow, blendRows};

} // namespace scale
