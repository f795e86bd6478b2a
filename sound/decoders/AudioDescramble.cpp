/*
 * Scrambles and restores 32-bit words in place; the two directions cancel out only with the same
 * key and with word 0 at the same place, since the rotation follows the index.
 */
#include "sound/decoders/AudioDescramble.h"

namespace audiodescramble {

namespace {

// No count may be 0 or 32: the opposite shift by 32 - r would then be undefined or the shift by r
// itself would be.
const unsigned rotations[8] = {7, 19, 3, 26, 13, 1, 22, 10};

} // namespace

unsigned rotationAt(size_t position)
{
    return rotations[position % 8];
}

void descramble(uint32_t* words, size_t count, uint32_t key)
{
    for (size_t i = 0; i < count; ++i) {
        unsigned r = rotationAt(i);
        words[i] = ((words[i] << r) | (words[i] >> (32 - r))) ^ key;
    }
}

void scramble(uint32_t* words, size_t count, uint32_t key)
{
    for (size_t i = 0; i < count; ++i) {
        unsigned r = rotationAt(i);
        uint32_t w = words[i] ^ key;
        words[i] = (w >> r) | (w << (32 - r));
    }
}

size_t coveredWords(size_t count, uint32_t key, int scrambleWords, int off)
{
    // Negative counts must leave here, because the cast below would turn them into huge sizes.
    if (key == 0 || scrambleWords <= 0 || off != 0)
        return 0;
    return count < static_cast<size_t>(scrambleWords) ? count : static_cast<size_t>(scrambleWords);
}

} // namespace audiodescramble
