// The MMX regeneration of UxStaticRandom: words k and k + 1 at once in one 64-bit
// register. Pair k = 226 reads its partners 623 and 624, the copy of the new word 0,
// which is exactly what words 226 and 227 need. Gives the plain path's words.

#include "core/values/UxStaticRandom.h"

#include <mmintrin.h>

#include <cstring>

namespace {

__attribute__((target("mmx"))) inline __m64 load(const unsigned* words)
{
    __m64 pair;
    std::memcpy(&pair, words, sizeof pair);
    return pair;
}

__attribute__((target("mmx"))) inline void store(unsigned* words, __m64 pair)
{
    std::memcpy(words, &pair, sizeof pair);
}

__attribute__((target("mmx"))) inline __m64 both(unsigned value)
{
    return _mm_set1_pi32(static_cast<int>(value));
}

} // namespace

__attribute__((target("mmx"))) void UxStaticRandom::regenerateMmx()
{
    const __m64 upper = both(upperMask);
    const __m64 lower = both(lowerMask);
    const __m64 lowBit = both(1);
    const __m64 matrix = both(matrixA);
    for (int k = 0; k < stateWords; k += 2) {
        __m64 y = _mm_or_si64(_mm_and_si64(load(&m_state[k]), upper), _mm_and_si64(load(&m_state[k + 1]), lower));
        __m64 odd = _mm_cmpeq_pi32(_mm_and_si64(y, lowBit), lowBit);
        __m64 mixed = _mm_xor_si64(_mm_xor_si64(load(&m_state[partnerOf(k)]), _mm_srli_pi32(y, 1)),
            _mm_and_si64(odd, matrix));
        store(&m_state[k], mixed);
        if (k == 0)
            m_state[stateWords] = m_state[0];
    }
    const __m64 maskB = both(temperingB);
    const __m64 maskC = both(temperingC);
    for (int k = 0; k < stateWords; k += 2) {
        __m64 y = load(&m_state[k]);
        y = _mm_xor_si64(y, _mm_srli_pi32(y, 11));
        y = _mm_xor_si64(y, _mm_and_si64(_mm_slli_pi32(y, 7), maskB));
        y = _mm_xor_si64(y, _mm_and_si64(_mm_slli_pi32(y, 15), maskC));
        y = _mm_xor_si64(y, _mm_srli_pi32(y, 18));
        store(&m_output[k], y);
    }
    _mm_empty();
}
