/*
 * Draws numbers from a linear congruential state through a 32-entry table that breaks up their
 * order, and uses them to shuffle a heap array of block numbers. Creating a permutation fills it
 * in order, reseeds, exchanges random pairs and rewinds the cursor, which readers then advance to
 * the -1 at the end.
 */
#include "core/values/FCRandom.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"

#include "core/Win32.h"

#include <climits>

namespace {

unsigned reverseBits(unsigned value)
{
    unsigned reversed = 0;
    for (int bit = 0; bit < 32; ++bit) {
        reversed = (reversed << 1) | (value & 1);
        value >>= 1;
    }
    return reversed;
}

} // namespace

FCRandom::FCRandom()
    : m_range(0), m_state(0), m_table(), m_permutationSize(0), m_permutation(nullptr), m_permutationCursor(nullptr)
{
    seed(-1);
}

FCRandom::~FCRandom()
{
    freeHeapPointer(m_permutation);
}

unsigned FCRandom::next()
{
    m_state = m_state * 1566083941u + 1;
    return m_state;
}

int FCRandom::random(int bound)
{
    unsigned drawn = next();
    // The top five bits give a slot from 0 to 31. The old entry is handed out and the new draw
    // takes its place, even when the bound is negative.
    unsigned slot = drawn >> 27;
    unsigned value = m_table[slot];
    m_table[slot] = drawn;
    // A negative bound has no value to give (and -1 would divide by zero): 0.
    if (bound < 0)
        return 0;
    // The low bits of such a generator repeat after short periods, and the remainder leans on
    // them; reversing puts the stronger high bits there.
    return static_cast<int>(reverseBits(value) % (static_cast<unsigned>(bound) + 1));
}

void FCRandom::seed(int range)
{
    m_range = range;
    m_state = GetTickCount();
    for (unsigned& entry : m_table)
        entry = next();
}

void FCRandom::shuffle(int count)
{
    // An empty permutation has nothing to exchange; drawing for it would index outside.
    if (m_permutation == nullptr || m_permutationSize <= 0)
        return;
    // Makes m_range the last valid index for the draws below. Shuffles of equal size and count
    // within one tick repeat the same exchanges.
    seed(m_permutationSize - 1);
    for (int i = 0; i < count; ++i) {
        int a = random(m_range);
        int b = random(m_range);
        int kept = m_permutation[a];
        m_permutation[a] = m_permutation[b];
        m_permutation[b] = kept;
    }
}

void FCRandom::createPermutation(int n)
{
    if (n < 0)
        n = 0;
    freeHeapPointer(m_permutation);
    m_permutation = nullptr;
    m_permutationCursor = nullptr;
    m_permutationSize = 0;
    if (n > INT_MAX / static_cast<int>(sizeof(int)) - 1)
        throw NotEnoughMemoryException("random");
    m_permutation = static_cast<int*>(FCHeap::malloc((n + 1) * sizeof(int), 0));
    if (m_permutation == nullptr)
        throw NotEnoughMemoryException("random");
    // Must be set before shuffle, which takes its index range from it and does nothing at 0.
    m_permutationSize = n;
    m_permutationCursor = m_permutation;
    for (int i = 0; i < n; ++i)
        m_permutation[i] = i;
    shuffle(2 * n);
    m_permutation[n] = -1;
}

int FCRandom::nextPermutationValue()
{
    if (m_permutationCursor == nullptr)
        return -1;
    int value = *m_permutationCursor;
    if (value != -1)
        ++m_permutationCursor;
    return value;
}
