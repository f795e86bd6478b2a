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

// Left gain in the even words, right gain in the odd ones.
inline __m128i sideGains(int leftGain, int rightGain)
{
    const short left = static_cast<short>(leftGain), right = static_cast<short>(rightGain);
    return _mm_set_epi16(right, left, right, left, right, left, right, left);
}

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
    Gained(int leftGain, int rightGain) : gains(sideGains(leftGain, rightGain)) {}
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

// Eight samples times their side's gain over 256 as 16-bit words (for gains of 0 .. 256
// every result fits): the high half of the sample times the gain moved up 8 bits. A gain
// of 128 or more moved up wraps to gain - 256, whose high half is the result less the
// sample; the sample is added back.
struct Scaled {
    __m128i raised, keep;
    Scaled(int leftGain, int rightGain)
    {
        const __m128i gains = sideGains(leftGain, rightGain);
        raised = _mm_slli_epi16(gains, 8);
        keep = _mm_cmpgt_epi16(gains, _mm_set1_epi16(127));
    }
    __m128i operator()(const int16_t* samples) const
    {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
        return _mm_add_epi16(_mm_mulhi_epi16(s, raised), _mm_and_si128(s, keep));
    }
};

// A line at a time, asking for one line of each upcoming block with each: spread out, the
// requests stay within what the processor keeps in flight. step(i) adds the eight
// samples from i on.
template<class Step>
void addLines(int count, const int16_t* upcomingFirst, const int16_t* upcomingSecond, const Step& step)
{
    int i = 0;
    for (; i + samplesPerLine <= count; i += samplesPerLine) {
        if (upcomingFirst != nullptr)
            _mm_prefetch(reinterpret_cast<const char*>(upcomingFirst + i), _MM_HINT_T0);
        if (upcomingSecond != nullptr)
            _mm_prefetch(reinterpret_cast<const char*>(upcomingSecond + i), _MM_HINT_T0);
#pragma GCC unroll 4
        for (int k = 0; k < samplesPerLine; k += 8)
            step(i + k);
    }
    for (; i < count; i += 8)
        step(i);
}

} // namespace

void accumulate(int32_t* accumulator, const int16_t* samples, int count, int leftGain, int rightGain,
    const int16_t* upcoming)
{
    if (leftGain + rightGain == 512) {
        const Unity unity;
        addLines(count, upcoming, nullptr, [&](int i) { unity(accumulator + i, samples + i); });
    } else {
        const Gained gained(leftGain, rightGain);
        addLines(count, upcoming, nullptr, [&](int i) { gained(accumulator + i, samples + i); });
    }
}

void accumulatePair(int32_t* accumulator, const int16_t* first, int firstLeftGain, int firstRightGain,
    const int16_t* second, int secondLeftGain, int secondRightGain, int count, const int16_t* upcomingFirst,
    const int16_t* upcomingSecond)
{
    const Scaled scaleFirst(firstLeftGain, firstRightGain), scaleSecond(secondLeftGain, secondRightGain);
    const __m128i ones = _mm_set1_epi16(1);
    addLines(count, upcomingFirst, upcomingSecond, [&](int i) {
        __m128i x = scaleFirst(first + i), y = scaleSecond(second + i);
        // The two channels' words side by side, each pair summed into one 32-bit word.
        __m128i low = _mm_madd_epi16(_mm_unpacklo_epi16(x, y), ones);
        __m128i high = _mm_madd_epi16(_mm_unpackhi_epi16(x, y), ones);
        addTo(accumulator + i, low, high);
    });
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
