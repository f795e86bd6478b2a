#pragma once
// Row kernels that draw one 32-bit picture into another: opaque copy, constant-level blend,
// blends through the source's 0..255 alpha plane and a mask plane, fill and the
// nearest-neighbour stretch. Pure code; the surface wrappers flush GDI first.

#include "graphics/kernels/PixelRows.h"

#include <cstdint>

namespace blend32 {

// Opaque copy of whole pixels. Rows of 64 pixels or more of a picture too large for the
// cache are written with non-temporal stores where the processor has SSE; the same bytes.
// A target that overlaps the source is copied row by row from the first image row, each row
// as if through a temporary.
void copyRows(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width, int height,
    uint32_t cpuFeatures);

// Level 0..16. B16 of the colour; the vector paths blend the fourth byte too, the plain path
// writes 0 there.
void blendLevel(const pixel::Rows& rows, int level, uint32_t cpuFeatures);

// Through the alpha plane (rows.alpha, rows.alphaStride) scaled by an opacity 0..255. One rule
// on every path; a written pixel's fourth byte becomes 0.
void blendAlpha256Level(const pixel::Rows& rows, int opacity, uint32_t cpuFeatures);

// Through the alpha plane and the mask plane (rows.mask over the target); as above.
void blendAlpha256MaskLevel(const pixel::Rows& rows, int opacity, uint32_t cpuFeatures);

// The mask-and-level dispatcher; rows.alpha and rows.mask may each be null.
void blendMaskLevel(const pixel::Rows& rows, int level, uint32_t cpuFeatures);

// Sets pixels of a bottom-up picture to a 32-bit value: all of them, or the part of the
// rectangle inside the picture.
void fill(uint8_t* bits, int width, int height, uint32_t value, const pixel::Rect* rect);

// A whole 32-bit picture for the stretch below: bottom-up, pitch width * 4.
struct Picture {
    uint8_t* bits;
    int width;
    int height;
};

// Nearest neighbour from the source rectangle onto the target rectangle in 20.12 fixed point.
// A source rectangle that leaves the source, or an empty size, draws nothing; target pixels
// outside the target are left out with the mapping of the others unchanged.
void stretchNearest(const Picture& target, int dx, int dy, int dw, int dh, const Picture& source,
    int sx, int sy, int sw, int sh);

} // namespace blend32
