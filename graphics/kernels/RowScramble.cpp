/*
 * Scrambles the rows of a bottom-up picture in place from a reproducible number sequence. A code
 * selects the method and seeds the 32-bit state, which rotation and permutation both advance by
 * reference, so when one state runs through both, the second depends on the draws of the first.
 */
#include "graphics/kernels/RowScramble.h"

#include <cstring>
#include <utility>

namespace scramble {

namespace {

constexpr uint32_t kMultiplier = 1664525u;
constexpr uint32_t kIncrement = 1013904223u;
constexpr uint32_t kSeedMultiplier = 0x9E3779B1u;
constexpr uint32_t kSeedOffset = 0x7F4A7C15u;

uint8_t* rowFromTop(uint8_t* bits, int pitch, int height, int y) { return bits + (height - 1 - y) * pitch; }

} // namespace

Method methodFor(uint32_t code)
{
    if (code >= 0x1 && code <= 0xFFFF)
        return Method::rotate;
    if (code >= 0x10000 && code <= 0x1FFFF)
        return Method::permute;
    if (code >= 0x20000 && code <= 0x2FFFF)
        return Method::rotateThenPermute;
    return Method::none;
}

// Only the low 16 bits count: 0x00005, 0x10005 and 0x20005 start from the same state.
uint32_t seedFor(uint32_t code) { return (code & 0xFFFF) * kSeedMultiplier + kSeedOffset; }

uint32_t random(uint32_t& state, int n)
{
    state = state * kMultiplier + kIncrement;
    if (n == -1)
        return state;
    // Scales the state as a fraction of 2^32: state 0x80000000 with n = 10 gives 5.
    return static_cast<uint32_t>((uint64_t(state) * uint32_t(n)) >> 32);
}

void rotateRows(uint8_t* bits, int pitch, int rowBytes, int height, int range, uint32_t& state, uint8_t* scratch)
{
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rowFromTop(bits, pitch, height, y);
        const int shift = static_cast<int>(random(state, range));
        // shift must not exceed rowBytes, or this length turns negative. With rowBytes 6 and shift
        // 2, ABCDEF becomes CDEFAB.
        std::memcpy(scratch, row + shift, rowBytes - shift);
        std::memcpy(scratch + rowBytes - shift, row, shift);
        std::memcpy(row, scratch, rowBytes);
    }
}

void permuteRows(uint8_t* bits, int pitch, int rowBytes, int height, uint32_t& state, uint8_t* scratch, int* order)
{
    for (int i = 0; i < height; ++i)
        order[i] = i;
    for (int i = 0; i < height; ++i) {
        const int first = static_cast<int>(random(state, height));
        const int second = static_cast<int>(random(state, height));
        std::swap(order[first], order[second]);
    }
    // The cycle overwrites its first row first, so that row is saved for the last. With order {2,
    // 0, 1}, row 2 takes row 0, row 0 takes row 1, and row 1 takes the saved row 2. height must be
    // at least 1.
    std::memcpy(scratch, rowFromTop(bits, pitch, height, order[0]), rowBytes);
    for (int k = 0; k + 1 < height; ++k)
        std::memcpy(rowFromTop(bits, pitch, height, order[k]), rowFromTop(bits, pitch, height, order[k + 1]), rowBytes);
    std::memcpy(rowFromTop(bits, pitch, height, order[height - 1]), scratch, rowBytes);
}

} // namespace scramble
