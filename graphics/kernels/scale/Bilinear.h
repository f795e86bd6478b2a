#pragma once
// The two bilinear scalers of a 32-bit picture with 8-bit fractions: the MMX one with its
// plain and SSE2 twins (the same bytes), and the integer one used without MMX. Both scale a
// rectangle inside the picture into the whole target, all four bytes of each pixel alike.
// Pure code.

#include "graphics/kernels/PixelRows.h"
#include "graphics/kernels/scale/PixelBlock.h"

#include <cstdint>

namespace scale {

// Entry i = (i x sourceCount x 256) / targetCount, in 64 bits so that wide targets cannot
// overflow it; from the first entry that reaches the last source position on, every entry
// is exactly that position with fraction 0, so no interpolation reads past the source.
void buildBilinearTable(int* table, int sourceCount, int targetCount);

// Per byte (p x (255 - f) + q x f) >> 8 across, then the same down: a fraction of 0 copies.
// columns: target width entries; rows: target height entries; rowBuffers: two rows of
// target width pixels, which hold the two source rows that the current target row lies
// between, each interpolated across once however many target rows it serves.
void scaleBilinear(const PixelBlock& target, const PixelBlock& picture, const pixel::Rect& source, int* columns,
    int* rows, uint32_t* rowBuffers, uint32_t cpuFeatures);

// Per byte ((t0 (255 - fx) + t1 fx) (255 - fy) + (b0 (255 - fx) + b1 fx) fy) >> 16. It reads the
// column right of the rectangle and the row below it unless the rectangle ends at the
// picture's edge there. columns: target width + 1 entries.
void scaleBilinearInteger(const PixelBlock& target, const PixelBlock& picture, const pixel::Rect& source,
    int* columns);

// The row steps of each path. interpolateRow makes out[i] from source pixel columns[i] >> 8
// and the one right of it at fraction columns[i] & 255, for columns that all have a pixel
// right of theirs; blendRows makes each pixel of a target row from upper[i] towards lower[i]
// at a fraction of 1..255.
struct BilinearSteps {
    void (*interpolateRow)(uint32_t* out, const uint8_t* source, const int* columns, int width);
    void (*blendRows)(uint8_t* out, const uint32_t* upper, const uint32_t* lower, int width, uint32_t fraction);
};

extern const BilinearSteps kBilinearPlain;
extern const BilinearSteps kBilinearMmx;    // one pixel a step across, two down
extern const BilinearSteps kBilinearSse2;   // four pixels a step

} // namespace scale
