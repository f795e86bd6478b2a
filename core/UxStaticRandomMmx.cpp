// The MMX regeneration of UxStaticRandom: words k and k + 1 at once in one 64-bit
// register. Pair k = 226 reads its partners 623 and 624, the copy of the new word 0,
// which is exactly what words 226 and 227 need. Gives the plain path's words.

#include "core/UxStaticRandom.h"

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
    const int middleWord = 397;
    const int wrapWord = stateWords - middleWord;
    const __m64 upperMask = both(0x80000000u);
    const __m64 lowerMask = both(0x7FFFFFFFu);
    const __m64 lowBit = both(1);
    const __m64 matrixA = both(0x9908B0DFu);
    for (int k = 0; k < stateWords; k += 2) {
        int partner = k < wrapWord ? k + middleWord : k - wrapWord;
        __m64 y = _mm_or_si64(_mm_and_si64(load(&m_state[k]), upperMask),
            _mm_and_si64(load(&m_state[k + 1]), lowerMask));
        __m64 odd = _mm_cmpeq_pi32(_mm_and_si64(y, lowBit), lowBit);
        __m64 mixed = _mm_xor_si64(_mm_xor_si64(load(&m_state[partner]), _mm_srli_pi32(y, 1)),
            _mm_and_si64(odd, matrixA));
        store(&m_state[k], mixed);
        if (k == 0)
            m_state[stateWords] = m_state[0];
    }
    const __m64 temperingB = both(0x9D2C5680u);
    const __m64 temperingC = both(0xEFC60000u);
    for (int k = 0; k < stateWords; k += 2) {
        __m64 y = load(&m_state[k]);
        y = _mm_xor_si64(y, _mm_srli_pi32(y, 11));
        y = _mm_xor_si64(y, _mm_and_si64(_mm_slli_pi32(y, 7), temperingB));
        y = _mm_xor_si64(y, _mm_and_si64(_mm_slli_pi32(y, 15), temperingC));
        y = _mm_xor_si64(y, _mm_srli_pi32(y, 18));
        store(&m_output[k], y);
    }
    _mm_empty();
}
