#pragma once
// Row kernels of 8-bit pictures: opaque and keyed copies, integer zoom and fill.
// Pure code: the callers flush GDI before handing DIB-section memory to these.

#include "graphics/kernels/PixelRows.h"

#include <cstdint>

namespace rows8 {

// Row length of an 8-bit picture: width rounded up to whole 32-bit words.
inline int pitch(int width) { return (width + 3) & ~3; }

// Opaque copy, row by row with the library's copy on every processor: it is tuned for the
// processor it runs on and outruns a 16-byte vector loop. A target that overlaps the source
// is copied from the first image row on, each row as if through a temporary.
void copyRows(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width, int height,
    uint32_t cpuFeatures);

// Copies every byte that is not the key; the vector paths compare 16 bytes per step from a
// width of 16 on, in MMX or SSE2 registers. Same bytes.
void copyRowsKeyed(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width,
    int height, uint8_t key, uint32_t cpuFeatures);

// A zoom factor between -1 and 1 counts as 1.
inline int zoomFactor(int factor) { return (factor >= -1 && factor <= 1) ? 1 : factor; }

// Target extent of a zoomed copy, cut so that it stays inside the target (whose rows may be
// written up to their pitch) and reads only inside the source. Negative origins are refused.
// False when nothing is left to draw.
bool clipZoom(int dx, int dy, int sx, int sy, int width, int height, int zoomX, int zoomY,
    int targetPitch, int targetHeight, int sourceWidth, int sourceHeight,
    int& targetWidthOut, int& targetHeightOut);

// Integer zoom: a positive factor repeats each source pixel (or row), a negative one takes
// every |factor|-th. width and height are the target extent; every source row is read once.
void zoomRows(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width, int height,
    int zoomX, int zoomY);

// Fill of a bottom-up picture. A rectangle that is not the whole picture is clipped and only
// its bytes change; a whole fill also zeroes the padding after each row.
void fill(uint8_t* bits, int pitchBytes, int width, int height, uint8_t index, const pixel::Rect* rect);

namespace mmx {
void copyRowsKeyed(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width,
    int height, uint8_t key);
} // namespace mmx
namespace sse2 {
void copyRowsKeyed(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width, int height, uint8_t key);
} // namespace sse2

} // namespace rows8
