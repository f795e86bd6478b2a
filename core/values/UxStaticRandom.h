#pragma once
// The Mersenne Twister MT19937 with the reference seeding of 1998 (multiplier 69069), so
// that a key gives the reference generator's sequence (the GYU reader's pixel order depends
// on it). Each regeneration tempers all 624 outputs at once; next() is an array read.

#include "core/LayoutCheck.h"

class UxStaticRandom {
public:
    enum { stateWords = 624 };

    // Seeds with 4357, the reference default, then skips skipCount words unless it is 0.
    explicit UxStaticRandom(int skipCount = 0);
    virtual ~UxStaticRandom();

    void seed(unsigned key);
    unsigned next();
    int random(int bound);   // 0 to bound - 1; 0 when bound <= 0
    // Discards n words; n <= 0 discards a tick-count-dependent 1 to 256 words instead.
    void skip(int n);

    // Chooses the regeneration: the MMX one (only where the processor has MMX) or the
    // plain one. Both give the same words.
    void selectMmxPath(bool mmx);
    bool usesMmxPath() const { return m_mmx != 0; }

private:
    // MT19937's constants, shared by both regenerations.
    static constexpr int middleWord = 397;                        // M
    static constexpr int wrapWord = stateWords - middleWord;      // 227
    static constexpr unsigned matrixA = 0x9908B0DFu;
    static constexpr unsigned upperMask = 0x80000000u;
    static constexpr unsigned lowerMask = 0x7FFFFFFFu;
    static constexpr unsigned temperingB = 0x9D2C5680u;
    static constexpr unsigned temperingC = 0xEFC60000u;

    // The word that word k is mixed with: k + M, taken around the ring.
    static int partnerOf(int k) { return k < wrapWord ? k + middleWord : k - wrapWord; }

    void regenerate();
    void regeneratePlain();
    void regenerateMmx();

    int m_index;                          // next output word; stateWords when used up
    unsigned m_state[stateWords + 1];     // the last word copies the first during regeneration
    unsigned m_output[stateWords];        // tempered words of the last regeneration
    int m_mmx;                            // non-zero: regenerate two words at a time with MMX
    friend struct LayoutCheck<UxStaticRandom>;
};
template<> struct LayoutCheck<UxStaticRandom> {
    LAYOUT_SIZE(UxStaticRandom, 5008);
    LAYOUT_OFFSET(UxStaticRandom, m_index, 4);
    LAYOUT_OFFSET(UxStaticRandom, m_state, 8);
    LAYOUT_OFFSET(UxStaticRandom, m_output, 2508);
    LAYOUT_OFFSET(UxStaticRandom, m_mmx, 5004);
};
