#include "core/values/UxStaticRandom.h"

#include "core/system/CpuFeatures.h"

#include <chrono>

UxStaticRandom::UxStaticRandom(int skipCount) : m_index(0), m_state(), m_output(), m_mmx(hasMMX())
{
    seed(4357);
    if (skipCount != 0)
        skip(skipCount);
}

UxStaticRandom::~UxStaticRandom()
{
}

void UxStaticRandom::seed(unsigned key)
{
    // The 1998 reference seeding: two steps of x * 69069 + 1 per word, upper halves joined.
    for (int k = 0; k < stateWords; ++k) {
        unsigned stepped = key * 69069u + 1;
        m_state[k] = (key & 0xFFFF0000u) | (stepped >> 16);
        key = stepped * 69069u + 1;
    }
    regenerate();
}

unsigned UxStaticRandom::next()
{
    if (m_index >= stateWords)
        regenerate();
    return m_output[m_index++];
}

int UxStaticRandom::random(int bound)
{
    if (bound <= 0)
        return 0;
    return static_cast<int>(next() % static_cast<unsigned>(bound));
}

void UxStaticRandom::skip(int n)
{
    if (n <= 0) {
        // The millisecond clock, as the system's tick count would give it.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch()).count();
        n = static_cast<int>(((static_cast<unsigned long long>(ms) >> 4) & 255) + 1);
    }
    for (int i = 0; i < n; ++i)
        next();
}

void UxStaticRandom::selectMmxPath(bool mmx)
{
    m_mmx = mmx && hasMMX() ? 1 : 0;
}

void UxStaticRandom::regenerate()
{
    if (m_mmx)
        regenerateMmx();
    else
        regeneratePlain();
    m_index = 0;
}

// Word 623 is mixed with the new word 0, which the extra state word holds from the moment
// word 0 is made; so every word reads its neighbour at k + 1 without wrapping.
void UxStaticRandom::regeneratePlain()
{
    for (int k = 0; k < stateWords; ++k) {
        unsigned y = (m_state[k] & upperMask) | (m_state[k + 1] & lowerMask);
        m_state[k] = m_state[partnerOf(k)] ^ (y >> 1) ^ ((y & 1) != 0 ? matrixA : 0);
        if (k == 0)
            m_state[stateWords] = m_state[0];
    }
    for (int k = 0; k < stateWords; ++k) {
        unsigned y = m_state[k];
        y ^= y >> 11;
        y ^= (y << 7) & temperingB;
        y ^= (y << 15) & temperingC;
        y ^= y >> 18;
        m_output[k] = y;
    }
}
