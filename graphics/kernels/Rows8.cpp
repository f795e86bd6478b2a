/*
 * Copies, zooms and fills 8-bit pictures row by row. The keyed copy and the zoom subtract the
 * stride to reach the next row, whereas fill starts from the lowest address and derives each row
 * from the height. clipZoom turns a source extent into a target extent, the kind that zoomRows
 * takes as its width and height.
 */
#include "graphics/kernels/Rows8.h"

#include <algorithm>
#include <cstring>

namespace rows8 {

void copyRows(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width, int height,
    uint32_t cpuFeatures)
{
    (void)cpuFeatures;   // the library's copy outruns the vector loops on every processor
    // A negative width would become a huge size_t.
    if (width > 0)
        pixel::copyByteRows(dst, dstStride, src, srcStride, size_t(width), height);
}

void copyRowsKeyed(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width,
    int height, uint8_t key, uint32_t cpuFeatures)
{
    if (width <= 0 || height <= 0)
        return;
    const size_t rowBytes = size_t(width);
    pixel::walkUpward(dst, dstStride, rowBytes, src, srcStride, rowBytes, height);
    // The vector twins work in blocks of 16 bytes, so a narrower row would give them no block at
    // all.
    if (width > 15 && pixel::vectorPath(cpuFeatures) == pixel::Path::sse2) {
        sse2::copyRowsKeyed(dst, dstStride, src, srcStride, width, height, key);
        return;
    }
    if (width > 15 && pixel::hasMmx(cpuFeatures)) {
        mmx::copyRowsKeyed(dst, dstStride, src, srcStride, width, height, key);
        return;
    }
    const ptrdiff_t dstStep = dstStride, srcStep = srcStride;
    for (int y = 0; y < height; ++y, dst -= dstStep, src -= srcStep) {
        for (int x = 0; x < width; ++x) {
            if (src[x] != key)
                dst[x] = src[x];
        }
    }
}

namespace {

// Largest target extent along one axis whose source reads stay inside `available` pixels.
int64_t zoomLimit(int64_t available, int factor)
{
    if (factor > 0)
        return available * factor;
    // Target pixel j reads source pixel j * |factor|, which may be at most available - 1. With 10
    // available and factor -3, the limit is 4: pixels 0, 3, 6 and 9. A factor of 0 would divide by
    // zero; zoomFactor turns it into 1.
    return (available - 1) / -factor + 1;
}

int64_t zoomExtent(int length, int factor)
{
    return factor > 0 ? int64_t(length) * factor : int64_t(length) / -factor;
}

// One target row from one source row.
void zoomRow(uint8_t* dst, const uint8_t* src, int width, int zoomX)
{
    if (zoomX > 0) {
        // Only whole repeats are written: width 10 at zoom 3 fills 9 bytes and leaves the tenth as
        // it was.
        const int pixels = width / zoomX;
        for (int j = 0; j < pixels; ++j)
            std::memset(dst + j * zoomX, src[j], zoomX);
        return;
    }
    for (int j = 0; j < width; ++j)
        dst[j] = src[j * -zoomX];
}

} // namespace

bool clipZoom(int dx, int dy, int sx, int sy, int width, int height, int zoomX, int zoomY,
    int targetPitch, int targetHeight, int sourceWidth, int sourceHeight,
    int& targetWidthOut, int& targetHeightOut)
{
    if (width <= 0 || height <= 0 || dx < 0 || dy < 0 || sx < 0 || sy < 0)
        return false;
    if (dx >= targetPitch || dy >= targetHeight || sx >= sourceWidth || sy >= sourceHeight)
        return false;
    // The 64-bit products cannot overflow, and the result fits an int again because targetPitch -
    // dx bounds it.
    const int64_t w = std::min({zoomExtent(width, zoomX), int64_t(targetPitch) - dx,
        zoomLimit(int64_t(sourceWidth) - sx, zoomX)});
    const int64_t h = std::min({zoomExtent(height, zoomY), int64_t(targetHeight) - dy,
        zoomLimit(int64_t(sourceHeight) - sy, zoomY)});
    // Shrinking can leave nothing: width 2 at zoom -3 gives extent 0. The outputs are then not
    // set.
    if (w <= 0 || h <= 0)
        return false;
    targetWidthOut = static_cast<int>(w);
    targetHeightOut = static_cast<int>(h);
    return true;
}

void zoomRows(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width, int height,
    int zoomX, int zoomY)
{
    // Matches the bytes that zoomRow writes, so the repeated rows leave the same remainder
    // untouched.
    const int rowBytes = zoomX > 0 ? width / zoomX * zoomX : width;
    if (zoomY < 0) {
        for (int i = 0; i < height; ++i)
            zoomRow(dst - i * dstStride, src - i * -zoomY * srcStride, width, zoomX);
        return;
    }
    const int sourceRows = height / zoomY;
    for (int i = 0; i < sourceRows; ++i) {
        uint8_t* first = dst - i * zoomY * dstStride;
        zoomRow(first, src - i * srcStride, width, zoomX);
        // Row 0 of each group is already zoomed; the others are copies of it.
        for (int r = 1; r < zoomY; ++r)
            std::memcpy(first - r * dstStride, first, rowBytes);
    }
}

void fill(uint8_t* bits, int pitchBytes, int width, int height, uint8_t index, const pixel::Rect* rect)
{
    // A rectangle that reaches beyond the picture is not whole, even if it covers everything, so
    // it leaves the padding alone.
    const bool whole = rect == nullptr
        || (rect->left == 0 && rect->top == 0 && rect->right - rect->left == width
            && rect->bottom - rect->top == height);
    if (!whole) {
        const int left = std::max(rect->left, 0), right = std::min(rect->right, width);
        const int top = std::max(rect->top, 0), bottom = std::min(rect->bottom, height);
        if (left >= right || top >= bottom)
            return;
        for (int y = top; y < bottom; ++y)
            std::memset(bits + (height - 1 - y) * pitchBytes + left, index, right - left);
        return;
    }
    // At the pitch that pitch() gives, such a width has no padding, so one memset covers all rows.
    // Width 5 has pitch 8 and needs 3 bytes zeroed per row below.
    if ((width & 3) == 0) {
        std::memset(bits, index, size_t(pitchBytes) * height);
        return;
    }
    for (int y = 0; y < height; ++y) {
        std::memset(bits + y * pitchBytes, index, width);
        std::memset(bits + y * pitchBytes + width, 0, pitchBytes - width);
    }
}

} // namespace rows8
