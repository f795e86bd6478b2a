#pragma once
// A small shuffled linear congruential generator that also makes random permutations
// (the screen effects' block orders). Seeded from the tick count. Belongs to one thread.

#include "core/LayoutCheck.h"

class FCRandom {
public:
    FCRandom();   // no permutation; seed(-1)
    virtual ~FCRandom();

    unsigned next();            // the generator's next state
    int random(int bound);      // 0 to bound inclusive; 0 for a negative bound
    void seed(int range);       // remembers range, reseeds from the tick count
    void shuffle(int count);    // count random exchanges in the permutation
    // A new permutation of 0 to n - 1 followed by -1; n <= 0 gives the terminator alone.
    void createPermutation(int n);

    int range() const { return m_range; }
    int permutationSize() const { return m_permutationSize; }
    const int* permutation() const { return m_permutation; }
    // Readers take successive values through the cursor until they meet -1.
    const int* permutationCursor() const { return m_permutationCursor; }
    int nextPermutationValue();   // the value at the cursor; the cursor stops on -1

private:
    FCRandom(const FCRandom&) = delete;
    FCRandom& operator=(const FCRandom&) = delete;

    int m_range;                 // the argument of the last seed
    unsigned m_state;            // linear congruential state
    unsigned m_table[32];        // shuffle table, refilled by seed
    int m_permutationSize;       // entries before the -1
    int* m_permutation;          // owned, FCHeap; null until the first createPermutation
    int* m_permutationCursor;    // into m_permutation; moved by its readers
    friend struct LayoutCheck<FCRandom>;
};
template<> struct LayoutCheck<FCRandom> {
    LAYOUT_SIZE(FCRandom, 152);
    LAYOUT_OFFSET(FCRandom, m_range, 4);
    LAYOUT_OFFSET(FCRandom, m_state, 8);
    LAYOUT_OFFSET(FCRandom, m_table, 12);
    LAYOUT_OFFSET(FCRandom, m_permutationSize, 140);
    LAYOUT_OFFSET(FCRandom, m_permutation, 144);
    LAYOUT_OFFSET(FCRandom, m_permutationCursor, 148);
};
