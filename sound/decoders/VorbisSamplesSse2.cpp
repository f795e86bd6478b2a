// The SSE2 path of the float conversion, four values at a time: widened to double, so that
// the product with 32767 is exact as in the plain path, clamped in the same order, then
// truncated; the tails go through the plain path.
#pragma GCC target("sse2")

#include "sound/decoders/VorbisSamples.h"

#include <emmintrin.h>

namespace vorbissamples::sse2 {

namespace {

// Two doubles as two truncated 32-bit integers in the low half.
inline __m128i truncatedPair(__m128d v)
{
    v = _mm_mul_pd(v, _mm_set1_pd(32767.0));
    v = _mm_max_pd(v, _mm_set1_pd(-32768.0));   // v > low ? v : low: not-a-number gives low
    v = _mm_min_pd(v, _mm_set1_pd(32767.0));    // v < high ? v : high
    return _mm_cvttpd_epi32(v);
}

// Four floats as four 32-bit integers within the 16-bit range.
inline __m128i truncatedFour(const float* values)
{
    const __m128 four = _mm_loadu_ps(values);
    const __m128i low = truncatedPair(_mm_cvtps_pd(four));
    const __m128i high = truncatedPair(_mm_cvtps_pd(_mm_movehl_ps(four, four)));
    return _mm_unpacklo_epi64(low, high);
}

} // namespace

void convertMono(int16_t* out, const float* plane, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i words = _mm_packs_epi32(truncatedFour(plane + i), truncatedFour(plane + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), words);
    }
    plain::convertMono(out + i, plane + i, count - i);
}

void convertStereo(int16_t* out, const float* left, const float* right, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i l = _mm_packs_epi32(truncatedFour(left + i), truncatedFour(left + i + 4));
        const __m128i r = _mm_packs_epi32(truncatedFour(right + i), truncatedFour(right + i + 4));
        __m128i* to = reinterpret_cast<__m128i*>(out + 2 * i);
        _mm_storeu_si128(to, _mm_unpacklo_epi16(l, r));
        _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(l, r));
    }
    plain::convertStereo(out + 2 * i, left + i, right + i, count - i);
}

} // namespace vorbissamples::sse2
