/*
 * Scales a rectangle of 32-bit pixels into a whole target by two separate routes. In the
 * table-driven route, fixed-point column and row tables are built first, source rows are then
 * interpolated across into two cached buffers, and each target row is copied or blended from those
 * buffers through the step functions chosen for the CPU. The integer route keeps no row buffers
 * and weighs four source pixels per target pixel directly. Both routes write into work arrays
 * supplied by the caller.
 */
#include "graphics/kernels/scale/Bilinear.h"

#include <algorithm>
#include <cstring>

namespace scale {

namespace {

using pixel::load32;

// (p x (255 - f) + q x f) >> 8 in each of the four bytes; each 16-bit field stays below 65536.
inline uint32_t lerp255(uint32_t p, uint32_t q, uint32_t f)
{
    const uint32_t g = 255 - f;
    const uint32_t blueRed = ((((p & 0xFF00FF) * g + (q & 0xFF00FF) * f) >> 8) & 0xFF00FF);
    // These two bytes are shifted down before multiplying, so their products land one byte higher,
    // already in place; masking replaces the shift used for the other pair.
    const uint32_t greenFourth = (((p >> 8) & 0xFF00FF) * g + ((q >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
    return blueRed | greenFourth;
}

inline uint32_t sampleAcross(const uint8_t* source, int entry)
{
    const uint8_t* p = source + 4 * (entry >> 8);
    const uint32_t fraction = uint32_t(entry) & 255;
    // Fraction 0 needs its own case: weight 255 followed by the shift would turn 255 into 65025 >>
    // 8 = 254. It also avoids reading the pixel to the right.
    return fraction == 0 ? load32(p) : lerp255(load32(p), load32(p + 4), fraction);
}

void plainInterpolateRow(uint32_t* out, const uint8_t* source, const int* columns, int width)
{
    for (int i = 0; i < width; ++i)
        out[i] = sampleAcross(source, columns[i]);
}

void plainBlendRows(uint8_t* out, const uint32_t* upper, const uint32_t* lower, int width, uint32_t fraction)
{
    for (int i = 0; i < width; ++i)
        pixel::store32(out + 4 * i, lerp255(upper[i], lower[i], fraction));
}

const BilinearSteps& stepsOf(uint32_t cpuFeatures)
{
    switch (pixel::vectorPath(cpuFeatures)) {
    case pixel::Path::sse2:
        return kBilinearSse2;
    case pixel::Path::mmx:
        return kBilinearMmx;
    default:
        return kBilinearPlain;
    }
}

} // namespace

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const is otherwise local to its file.
const BilinearSteps kBilinearPlain = {plainInterpolateRow, plainBlendRows};

void buildBilinearTable(int* table, int sourceCount, int targetCount)
{
    const int last = (sourceCount - 1) * 256;
    for (int i = 0; i < targetCount; ++i) {
        const int entry = static_cast<int>(int64_t(i) * sourceCount * 256 / targetCount);
        // With 4 source and 8 target positions, entry 7 is 896, whose index 3 is the last, so it
        // becomes 768. Entries never decrease, which the binary search in scaleBilinear relies on.
        table[i] = (entry >> 8) >= sourceCount - 1 ? last : entry;
    }
}

void scaleBilinear(const PixelBlock& target, const PixelBlock& picture, const pixel::Rect& source, int* columns,
    int* rows, uint32_t* rowBuffers, uint32_t cpuFeatures)
{
    const BilinearSteps& steps = stepsOf(cpuFeatures);
    const int sw = source.right - source.left;
    const int width = target.width;
    buildBilinearTable(columns, sw, width);
    buildBilinearTable(rows, source.bottom - source.top, target.height);
    // From the first column on the last source pixel on, every column copies that pixel.
    const int paired = int(std::lower_bound(columns, columns + width, (sw - 1) * 256) - columns);
    uint32_t* buffers[2] = {rowBuffers, rowBuffers + width};
    int held[2] = {-1, -1};   // the source row each buffer holds
    // The buffer with source row y across, made in the buffer that does not hold row `keep`.
    auto rowAcross = [&](int y, int keep) -> const uint32_t* {
        for (int b = 0; b < 2; ++b) {
            if (held[b] == y)
                return buffers[b];
        }
        // Going from row 0 to row 1, the buffers hold rows 0 and 1; row 1 is reused as upper, and
        // row 2 replaces row 0. The initial -1 matches no row.
        const int b = held[0] == keep ? 1 : 0;
        const uint8_t* row = picture.imageRow(source.top + y) + 4 * source.left;
        steps.interpolateRow(buffers[b], row, columns, paired);
        std::fill(buffers[b] + paired, buffers[b] + width, pixel::load32(row + 4 * (sw - 1)));
        held[b] = y;
        return buffers[b];
    };
    for (int j = 0; j < target.height; ++j) {
        const int iy = rows[j] >> 8;
        const uint32_t fy = uint32_t(rows[j]) & 255;
        const uint32_t* upper = rowAcross(iy, iy + 1);
        uint8_t* out = target.imageRow(j);
        // A nonzero fraction implies that row iy + 1 lies inside the rectangle, because the table
        // gives the last row fraction 0.
        if (fy == 0)
            std::memcpy(out, upper, size_t(width) * 4);
        else
            steps.blendRows(out, upper, rowAcross(iy + 1, iy), width, fy);
    }
}

namespace {

// One target row of the integer filter between the source rows `top` and `bottom`.
void integerRow(uint8_t* out, const uint8_t* top, const uint8_t* bottom, const int* columns, int width, uint32_t fy)
{
    for (int i = 0; i < width; ++i) {
        const uint32_t fx = uint32_t(columns[i]) & 255;
        const int x0 = 4 * (columns[i] >> 8);
        // The second sample is the next target column's source pixel, so it can equal the first
        // when enlarging and lie several pixels away when reducing.
        const int x1 = 4 * (columns[i + 1] >> 8);
        for (int c = 0; c < 4; ++c) {
            const uint32_t upper = top[x0 + c] * (255 - fx) + top[x1 + c] * fx;
            const uint32_t lower = bottom[x0 + c] * (255 - fx) + bottom[x1 + c] * fx;
            // The largest sum is 255 x 255 x 255 = 16581375, which fits 32 bits; shifted, it gives
            // 253, even at zero fractions.
            out[4 * i + c] = static_cast<uint8_t>((upper * (255 - fy) + lower * fy) >> 16);
        }
    }
}

} // namespace

void scaleBilinearInteger(const PixelBlock& target, const PixelBlock& picture, const pixel::Rect& source,
    int* columns)
{
    const int sw = source.right - source.left;
    const int sh = source.bottom - source.top;
    const int tw = target.width;
    const int th = target.height;
    const bool edgeX = source.right == picture.width;
    const bool edgeY = source.bottom == picture.height;
    for (int i = 0; i < tw; ++i)
        columns[i] = static_cast<int>(int64_t(sw) * 256 * i / tw);
    // The extra entry serves as right neighbour of the last target column: at the picture's edge
    // it repeats that column, elsewhere it selects the pixel just past the rectangle.
    columns[tw] = edgeX ? columns[tw - 1] : sw * 256;
    auto sourceRow = [&](int64_t row) { return picture.imageRow(source.top + int(row)) + 4 * source.left; };
    auto fraction = [&](int j) { return uint32_t(int64_t(sh) * 256 * j / th) & 255; };
    // At the picture's bottom edge the last row has no row below it: it is blended with itself.
    const int blendedRows = edgeY ? th - 1 : th;
    for (int j = 0; j < blendedRows; ++j)
        integerRow(target.imageRow(j), sourceRow(int64_t(j) * sh / th), sourceRow(int64_t(j + 1) * sh / th), columns,
            tw, fraction(j));
    if (edgeY) {
        const int j = th - 1;
        const uint8_t* row = sourceRow(int64_t(j) * sh / th);
        integerRow(target.imageRow(j), row, row, columns, tw, fraction(j));
    }
}

} // namespace scale
