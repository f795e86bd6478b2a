/*
 * Draws 32-bit pictures into one another, choosing a kernel from the level, the planes present and
 * the processor's features. The blends return early when nothing would show, turn the level or
 * opacity into weights, and pass the rows to a vector table or, without MMX, to a plain per-pixel
 * loop. blendMaskLevel sits on top and forwards to the other blends unless the mask is the sole
 * plane. fill and stretchNearest address the bottom-up rows themselves.
 */
#include "graphics/kernels/Blend32.h"

#include "graphics/kernels/AlphaLevels.h"
#include "graphics/kernels/Blend32Vector.h"

#include <algorithm>
#include <cstring>

namespace blend32 {

using pixel::Rows;
using pixel::Sample;

namespace {

constexpr unsigned kPixelAlpha = pixel::kSourcePixel32 | pixel::kAlphaPlane;
constexpr unsigned kPixelMask = pixel::kSourcePixel32 | pixel::kMaskPlane;
constexpr unsigned kPixelAlphaMask = kPixelAlpha | pixel::kMaskPlane;

// The plain rule of every plane blend: B256 of the weight, fourth byte 0, weight 0 skipped.
template<unsigned Planes, class Weight> void blendPlain(const Rows& rows, Weight weight)
{
    pixel::eachPixel<Planes>(rows, [weight](uint8_t* d, Sample p) {
        const uint32_t w = weight(p);
        if (w != 0)
            pixel::store32(d, pixel::blend256(p.pixel, pixel::load32(d), w));
    });
}

} // namespace

void copyRows(uint8_t* dst, int dstStride, const uint8_t* src, int srcStride, int width, int height,
    uint32_t cpuFeatures)
{
    if (width <= 0 || height <= 0)
        return;
    const size_t rowBytes = size_t(width) * 4;
    const bool streams =
        width >= 64 && pixel::worthStreaming(width, height, 4) && (cpuFeatures & (cpuFeatureSse | cpuFeatureSse2)) != 0;
    // The streaming kernels load a whole block before storing it and use no temporary, so
    // overlapping rows take the ordinary copy.
    if (streams && !pixel::overlaps({dst, dstStride, rowBytes}, {src, srcStride, rowBytes}, height)) {
        // eachCopyRun, under both streaming kernels, steps with dst -= dstStride and joins the
        // rows into one run only at a stride of -4 * width; the cursors are set for that walk
        // before either kernel is called.
        pixel::walkUpward(dst, dstStride, rowBytes, src, srcStride, rowBytes, height);
        if ((cpuFeatures & cpuFeatureSse2) != 0)
            copyRowsStreamingSse2(dst, dstStride, src, srcStride, width, height);
        else
            copyRowsStreamingSse(dst, dstStride, src, srcStride, width, height);
        return;
    }
    pixel::copyByteRows(dst, dstStride, src, srcStride, rowBytes, height);
}

void blendLevel(const Rows& rows, int level, uint32_t cpuFeatures)
{
    level = std::clamp(level, 0, 16);
    if (level == 0)
        return;
    // The vector tables take levels 1..15 only. As a copy, level 16 also carries over the source's
    // fourth byte.
    if (level == 16) {
        copyRows(rows.dst, rows.dstStride, rows.src, rows.srcStride, rows.width, rows.height, cpuFeatures);
        return;
    }
    if (pixel::hasMmx(cpuFeatures)) {
        vectorKernels(cpuFeatures).blendLevel(rows, level);
        return;
    }
    const uint32_t w = static_cast<uint32_t>(level);
    pixel::eachPixel<pixel::kSourcePixel32>(rows, [w](uint8_t* d, Sample p) {
        pixel::store32(d, pixel::blend16(p.pixel, pixel::load32(d), w));
    });
}

void blendAlpha256Level(const Rows& rows, int opacity, uint32_t cpuFeatures)
{
    if (opacity <= 0)
        return;
    // Example at opacity 128: byte 200 gives (200 * 129) >> 8 = 100 and weight 101, while byte 1
    // gives 0 and its pixel is skipped. The weight functors only borrow this table, so it must
    // outlive the kernel call.
    const weights::PlaneWeights planeWeights(opacity);
    if (pixel::hasMmx(cpuFeatures)) {
        vectorKernels(cpuFeatures).blendAlphaPlane(rows, planeWeights);
        return;
    }
    blendPlain<kPixelAlpha>(rows, weights::AlphaByte{&planeWeights});
}

void blendAlpha256MaskLevel(const Rows& rows, int opacity, uint32_t cpuFeatures)
{
    if (opacity <= 0)
        return;
    // The cap keeps the factor at 256 or less. With mask 255 and alpha 200, opacity 128 gives (256
    // * 129 * 200) >> 16 = 100.
    const uint32_t op = static_cast<uint32_t>(std::min(opacity, 255)) + 1;
    if (pixel::hasMmx(cpuFeatures)) {
        vectorKernels(cpuFeatures).blendAlphaMask(rows, op);
        return;
    }
    blendPlain<kPixelAlphaMask>(rows, weights::AlphaMask{op});
}

void blendMaskLevel(const Rows& rows, int level, uint32_t cpuFeatures)
{
    level = std::clamp(level, 0, 16);
    if (level == 0)
        return;
    // Level 8 becomes opacity 128 and level 16 becomes 255, which the plane blends treat as full.
    // blendLevel below still gets the level itself, as it works in sixteenths.
    const int opacity = alpha::alphaLevelToByte(level);
    if (rows.mask == nullptr) {
        if (rows.alpha != nullptr)
            blendAlpha256Level(rows, opacity, cpuFeatures);
        else
            blendLevel(rows, level, cpuFeatures);
        return;
    }
    if (rows.alpha != nullptr) {
        blendAlpha256MaskLevel(rows, opacity, cpuFeatures);
        return;
    }
    const weights::PlaneWeights planeWeights(opacity);
    if (pixel::hasMmx(cpuFeatures)) {
        vectorKernels(cpuFeatures).blendMaskPlane(rows, planeWeights);
        return;
    }
    blendPlain<kPixelMask>(rows, weights::MaskByte{&planeWeights});
}

void fill(uint8_t* bits, int width, int height, uint32_t value, const pixel::Rect* rect)
{
    // A rectangle wholly outside the picture ends with left >= right or top >= bottom, so the
    // loops write nothing.
    int left = 0, top = 0, right = width, bottom = height;
    if (rect != nullptr) {
        left = std::max(rect->left, 0);
        top = std::max(rect->top, 0);
        right = std::min(rect->right, width);
        bottom = std::min(rect->bottom, height);
    }
    for (int y = top; y < bottom; ++y) {
        uint8_t* row = bits + size_t(height - 1 - y) * width * 4;
        for (int x = left; x < right; ++x)
            pixel::store32(row + 4 * x, value);
    }
}

void stretchNearest(const Picture& target, int dx, int dy, int dw, int dh, const Picture& source,
    int sx, int sy, int sw, int sh)
{
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    // Added in 64 bits so that a large offset plus size cannot wrap and pass the test.
    if (sx < 0 || sy < 0 || int64_t(sx) + sw > source.width || int64_t(sy) + sh > source.height)
        return;
    // Going from 3 pixels to 2 gives a step of 6144, so target columns 0 and 1 read source columns
    // 0 and 1. The step rounds down, so the last column stays below sw.
    const int64_t stepX = int64_t(sw) * 4096 / dw;
    const int64_t stepY = int64_t(sh) * 4096 / dh;
    // Clipping moves the loop bounds, not the origin: with dx = -5 the loop starts at j = 5 and
    // still reads the source at 5 * stepX.
    const int firstColumn = std::max(0, -dx), endColumn = int(std::min<int64_t>(dw, int64_t(target.width) - dx));
    const int firstRow = std::max(0, -dy), endRow = int(std::min<int64_t>(dh, int64_t(target.height) - dy));
    if (firstColumn >= endColumn || firstRow >= endRow)
        return;
    // Column offsets once per call; the same pixels as computing them per row.
    static constexpr int kMaxTableColumns = 4095;
    int columns[kMaxTableColumns];
    // The table is indexed by the unclipped j, so dw, not the visible width, must fit it. Shorter
    // targets of 16 rows or fewer compute each column directly.
    const bool useTable = dw <= kMaxTableColumns && dh > 16;
    if (useTable) {
        for (int j = firstColumn; j < endColumn; ++j)
            columns[j] = sx + int((j * stepX) >> 12);
    }
    for (int i = firstRow; i < endRow; ++i) {
        const int sourceRow = sy + int((i * stepY) >> 12);
        const uint8_t* from = source.bits + size_t(source.height - 1 - sourceRow) * source.width * 4;
        uint8_t* to = target.bits + size_t(target.height - 1 - (dy + i)) * target.width * 4;
        for (int j = firstColumn; j < endColumn; ++j) {
            const int column = useTable ? columns[j] : sx + int((j * stepX) >> 12);
            std::memcpy(to + size_t(dx + j) * 4, from + size_t(column) * 4, 4);
        }
    }
}

} // namespace blend32
