// SSE2 paths of the mixer kernels, eight samples at a time (count a multiple of 8). The
// products are formed exactly in 32 bits, so the bits equal the plain path's.
#pragma GCC target("sse2")

#include "sound/mixer/MixKernels.h"

#include <emmintrin.h>
#include <xmmintrin.h>

namespace mix::sse2 {

namespace {

// The eight 16-bit samples as two vectors of four sign-extended 32-bit words.
inline void widen(__m128i samples, __m128i& low, __m128i& high)
{
    low = _mm_srai_epi32(_mm_unpacklo_epi16(samples, samples), 16);
    high = _mm_srai_epi32(_mm_unpackhi_epi16(samples, samples), 16);
}

inline void addTo(int32_t* accumulator, __m128i low, __m128i high)
{
    __m128i* a = reinterpret_cast<__m128i*>(accumulator);
    _mm_storeu_si128(a, _mm_add_epi32(_mm_loadu_si128(a), low));
    _mm_storeu_si128(a + 1, _mm_add_epi32(_mm_loadu_si128(a + 1), high));
}

const int samplesPerLine = 32;   // 64-byte cache lines

// Eight samples at unity gain.
struct Unity {
    void operator()(int32_t* accumulator, const int16_t* samples) const
    {
        __m128i low, high;
        widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(samples)), low, high);
        addTo(accumulator, low, high);
    }
};

// Eight samples times their side's gain over 256. Gains of 0 .. 256 fit 16 bits; the high
// and low halves of each product give it whole.
struct Gained {
    __m128i gains;
    Gained(int leftGain, int rightGain)
        : gains(_mm_set_epi16(static_cast<short>(rightGain), static_cast<short>(leftGain),
            static_cast<short>(rightGain), static_cast<short>(leftGain), static_cast<short>(rightGain),
            static_cast<short>(leftGain), static_cast<short>(rightGain), static_cast<short>(leftGain)))
    {
    }
    void operator()(int32_t* accumulator, const int16_t* samples) const
    {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
        __m128i productLow = _mm_mullo_epi16(s, gains);
        __m128i productHigh = _mm_mulhi_epi16(s, gains);
        __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(productLow, productHigh), 8);
        __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(productLow, productHigh), 8);
        addTo(accumulator, low, high);
    }
};

// A line at a time, asking for one line of the upcoming block with each: spread out, the
// requests stay within what the processor keeps in flight.
template<class Step>
void addLines(int32_t* accumulator, const int16_t* samples, int count, const int16_t* upcoming, const Step& step)
{
    int i = 0;
    for (; i + samplesPerLine <= count; i += samplesPerLine) {
        if (upcoming != nullptr)
            _mm_prefetch(reinterpret_cast<const char*>(upcoming + i), _MM_HINT_T0);
#pragma GCC unroll 4
        for (int k = 0; k < samplesPerLine; k += 8)
            step(accumulator + i + k, samples + i + k);
    }
    for (; i < count; i += 8)
        step(accumulator + i, samples + i);
}

} // namespace

void accumulate(int32_t* accumulator, const int16_t* samples, int count, int leftGain, int rightGain,
    const int16_t* upcoming)
{
    if (leftGain + rightGain == 512)
        addLines(accumulator, samples, count, upcoming, Unity());
    else
        addLines(accumulator, samples, count, upcoming, Gained(leftGain, rightGain));
}

void prefetch(const int16_t* samples, int count)
{
    for (int i = 0; i < count; i += samplesPerLine)
        _mm_prefetch(reinterpret_cast<const char*>(samples + i), _MM_HINT_T0);
}

void writeOutput(int16_t* out, const int32_t* accumulator, int count, MixedChannels mixed)
{
    const __m128i* a = reinterpret_cast<const __m128i*>(accumulator);
    __m128i* o = reinterpret_cast<__m128i*>(out);
    for (int i = 0; i < count / 8; ++i) {
        __m128i low = _mm_loadu_si128(a + 2 * i);
        __m128i high = _mm_loadu_si128(a + 2 * i + 1);
        __m128i packed;
        switch (mixed) {
        case MixedChannels::none:
            packed = _mm_setzero_si128();
            break;
        case MixedChannels::one:
            // The low 16 bits, sign-extended first so that the saturating pack keeps them.
            packed = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16),
                _mm_srai_epi32(_mm_slli_epi32(high, 16), 16));
            break;
        default:
            packed = _mm_packs_epi32(low, high);
            break;
        }
        _mm_storeu_si128(o + i, packed);
    }
}

} // namespace mix::sse2
