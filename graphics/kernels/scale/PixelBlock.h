#pragma once
// A block of 32-bit pixels as the scalers see it. Pure code.

#include <cstddef>
#include <cstdint>

namespace scale {

// `bits` is the first pixel of the block's lowest row in memory, which is the bottom image
// row of a bottom-up picture; memory row k lies k pitches above it.
struct PixelBlock {
    uint8_t* bits;
    int width;
    int height;
    int pitch;   // bytes

    uint8_t* memoryRow(int k) const { return bits + std::ptrdiff_t(k) * pitch; }
    // Image rows count from the top.
    uint8_t* imageRow(int y) const { return memoryRow(height - 1 - y); }
};

} // namespace scale
