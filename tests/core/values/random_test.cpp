// FCRandom's permutations and bounds, and UxStaticRandom against a reference MT19937 given
// the state of the 1998 seeding (libstdc++'s engine takes a state through operator>>), on
// the MMX and on the plain regeneration.

#include "core/values/FCRandom.h"
#include "core/values/UxStaticRandom.h"

#include "core/system/CpuFeatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

namespace {

// Walks to the terminator without knowing the size. This works because the entries are indices
// from 0 up, so -1 cannot be one of them.
std::vector<int> permutationOf(const FCRandom& random)
{
    std::vector<int> values;
    for (const int* p = random.permutation(); *p != -1; ++p)
        values.push_back(*p);
    return values;
}

TEST(FCRandom, PermutationsHoldEveryIndexOnceAndEndInMinusOne)
{
    FCRandom random;
    for (int n : {1, 2, 5, 64}) {
        random.createPermutation(n);
        std::vector<int> values = permutationOf(random);
        // There are n entries and the terminator comes after them, so the array holds n + 1
        // values.
        EXPECT_EQ(random.permutation()[n], -1);
        // The order is random, so the values are sorted first. Equality with 0 to n-1 then rules
        // out missing, doubled and foreign entries at once.
        std::sort(values.begin(), values.end());
        std::vector<int> expected(n);
        for (int i = 0; i < n; ++i)
            expected[i] = i;
        EXPECT_EQ(values, expected) << n;
        // Creating a permutation also puts the cursor back to its start, which the count of taken
        // values below relies on.
        EXPECT_EQ(random.permutationCursor(), random.permutation());
    }
    random.createPermutation(3);
    int taken = 0;
    while (random.nextPermutationValue() != -1)
        ++taken;
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(random.nextPermutationValue(), -1);   // the cursor stays on the terminator
}

TEST(FCRandom, EmptyAndNegativePermutationsAreTheTerminatorAlone)
{
    FCRandom random;
    for (int n : {0, -1, -100}) {
        random.createPermutation(n);
        ASSERT_NE(random.permutation(), nullptr);
        EXPECT_EQ(random.permutation()[0], -1) << n;
        EXPECT_EQ(random.permutationSize(), 0) << n;
        random.shuffle(10);   // nothing to exchange
        EXPECT_EQ(random.permutation()[0], -1) << n;
    }
}

TEST(FCRandom, RandomStaysWithinItsBound)
{
    FCRandom random;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(random.random(0), 0);
        // The bound is inclusive: random(9) may give 9. UxStaticRandom::random(), tested further
        // down, excludes its bound.
        int value = random.random(9);
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 9);
        EXPECT_EQ(random.random(-1), 0);   // no value below 0 to give; never a division by zero
        EXPECT_EQ(random.random(-7), 0);
    }
    // next() returns the generator's new state itself, so one result predicts the following one:
    // multiply, add 1, and let the unsigned product wrap at 32 bits.
    unsigned state = random.next();
    EXPECT_EQ(random.next(), state * 1566083941u + 1);
    random.seed(41);
    EXPECT_EQ(random.range(), 41);
}

// The state words of the 1998 reference seeding, for std::mt19937 to take.
std::mt19937 referenceGenerator(unsigned key)
{
    std::ostringstream state;
    for (int k = 0; k < 624; ++k) {
        // Each state word is built from two steps of the key: the upper half of the current key,
        // then the upper half of the next one as the lower 16 bits. For 4357 the upper half is 0,
        // the next key is 4357 * 69069 + 1 = 300933634, and its upper half is 4591, so the first
        // word is 4591.
        unsigned word = key & 0xFFFF0000u;
        key = key * 69069u + 1;
        word |= key >> 16;
        key = key * 69069u + 1;
        state << word << ' ';
    }
    state << 624;   // used up: the first output regenerates
    std::mt19937 reference;
    std::istringstream in(state.str());
    in >> reference;
    return reference;
}

TEST(UxStaticRandom, BothRegenerationsGiveTheReferenceSequence)
{
    for (bool mmx : {false, true}) {
        if (mmx && !hasMMX())
            continue;
        for (unsigned key : {4357u, 0u, 0xDEADBEEFu}) {
            UxStaticRandom random;
            // Chosen before seeding, so that every regeneration of the sequence takes the path
            // under test.
            random.selectMmxPath(mmx);
            EXPECT_EQ(random.usesMmxPath(), mmx);
            random.seed(key);
            std::mt19937 reference = referenceGenerator(key);
            // The state has 624 words and is regenerated when they are used up. 1877 outputs need
            // four regenerations, the last of them for only five words, so errors that show up
            // only in a later state are found as well.
            for (int i = 0; i < 624 * 3 + 5; ++i) {
                unsigned expected = reference();
                unsigned got = random.next();
                if (got != expected) {
                    ADD_FAILURE() << "key " << key << (mmx ? " mmx" : " plain") << " word " << i;
                    // After one wrong word the rest would mostly be wrong too; one failure for
                    // each key and path is enough.
                    break;
                }
            }
        }
    }
}

TEST(UxStaticRandom, ConstructionSeedsWith4357AndSkips)
{
    UxStaticRandom fresh;
    std::mt19937 reference = referenceGenerator(4357);
    EXPECT_EQ(fresh.next(), reference());

    // The constructor's argument is a number of outputs to skip, not a seed: the sequence is still
    // that of 4357, starting at its fourth word.
    UxStaticRandom skipped(3);
    std::mt19937 skippedReference = referenceGenerator(4357);
    skippedReference.discard(3);
    EXPECT_EQ(skipped.next(), skippedReference());

    EXPECT_EQ(fresh.random(0), 0);
    EXPECT_EQ(fresh.random(-5), 0);
    for (int i = 0; i < 1000; ++i) {
        // Here the bound is exclusive, so random(10) gives at most 9.
        int value = fresh.random(10);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 10);
    }
}

} // namespace
