#pragma once
// The two bilinear scalers of a 32-bit picture with 8-bit fractions: the MMX one with its
// plain twin (the same bytes), and the integer one used without MMX. Both scale a rectangle
// inside the picture into the whole target, all four bytes of each pixel alike. Pure code.

#include "graphics/kernels/PixelRows.h"
#include "graphics/kernels/scale/PixelBlock.h"

#include <cstdint>

namespace scale {

// Entry i = (i x sourceCount x 256) / targetCount, in 64 bits so that wide targets cannot
// overflow it; from the first entry that reaches the last source position on, every entry
// is exactly that position with fraction 0, so no interpolation reads past the source.
void buildBilinearTable(int* table, int sourceCount, int targetCount);

// Per byte (p x (255 - f) + q x f) >> 8 across, then the same down: a fraction of 0 copies.
// columns: target width entries; rows: target height entries; rowBuffer: target width pixels.
void scaleBilinear(const PixelBlock& target, const PixelBlock& picture, const pixel::Rect& source, int* columns,
    int* rows, uint32_t* rowBuffer, uint32_t cpuFeatures);

// Per byte ((t0 (255 - fx) + t1 fx) (255 - fy) + (b0 (255 - fx) + b1 fx) fy) >> 16. It reads the
// column right of the rectangle and the row below it unless the rectangle ends at the
// picture's edge there. columns: target width + 1 entries.
void scaleBilinearInteger(const PixelBlock& target, const PixelBlock& picture, const pixel::Rect& source,
    int* columns);

// The row steps of the MMX path.
namespace mmx {
// out[i]: source pixels columns[i] >> 8 and the next one at fraction columns[i] & 255.
void interpolateRow(uint32_t* out, const uint8_t* source, const int* columns, int width);
// out[i]: upper[i] towards the interpolation of `lower` at fraction `fraction`.
void interpolateBelow(uint8_t* out, const uint32_t* upper, const uint8_t* lower, const int* columns, int width,
    uint32_t fraction);
} // namespace mmx

} // namespace scale
