#include "graphics/kernels/scale/Bilinear.h"

#include <cstring>

namespace scale {

namespace {

using pixel::load32;

// (p x (255 - f) + q x f) >> 8 in each of the four bytes; each 16-bit field stays below 65536.
inline uint32_t lerp255(uint32_t p, uint32_t q, uint32_t f)
{
    const uint32_t g = 255 - f;
    const uint32_t blueRed = ((((p & 0xFF00FF) * g + (q & 0xFF00FF) * f) >> 8) & 0xFF00FF);
    const uint32_t greenFourth = (((p >> 8) & 0xFF00FF) * g + ((q >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
    return blueRed | greenFourth;
}

inline uint32_t sampleAcross(const uint8_t* source, int entry)
{
    const uint8_t* p = source + 4 * (entry >> 8);
    const uint32_t fraction = uint32_t(entry) & 255;
    return fraction == 0 ? load32(p) : lerp255(load32(p), load32(p + 4), fraction);
}

void plainInterpolateRow(uint32_t* out, const uint8_t* source, const int* columns, int width)
{
    for (int i = 0; i < width; ++i)
        out[i] = sampleAcross(source, columns[i]);
}

void plainInterpolateBelow(uint8_t* out, const uint32_t* upper, const uint8_t* lower, const int* columns, int width,
    uint32_t fraction)
{
    for (int i = 0; i < width; ++i)
        pixel::store32(out + 4 * i, lerp255(upper[i], sampleAcross(lower, columns[i]), fraction));
}

} // namespace

void buildBilinearTable(int* table, int sourceCount, int targetCount)
{
    const int last = (sourceCount - 1) * 256;
    for (int i = 0; i < targetCount; ++i) {
        const int entry = static_cast<int>(int64_t(i) * sourceCount * 256 / targetCount);
        table[i] = (entry >> 8) >= sourceCount - 1 ? last : entry;
    }
}

void scaleBilinear(const PixelBlock& target, const PixelBlock& picture, const pixel::Rect& source, int* columns,
    int* rows, uint32_t* rowBuffer, uint32_t cpuFeatures)
{
    const bool mmx = pixel::hasMmx(cpuFeatures);
    auto interpolateRow = mmx ? mmx::interpolateRow : plainInterpolateRow;
    auto interpolateBelow = mmx ? mmx::interpolateBelow : plainInterpolateBelow;
    buildBilinearTable(columns, source.right - source.left, target.width);
    buildBilinearTable(rows, source.bottom - source.top, target.height);
    // The row buffer keeps source row `buffered` across; enlarging reuses it for several rows.
    int buffered = -1;
    for (int j = 0; j < target.height; ++j) {
        const int iy = rows[j] >> 8;
        const uint32_t fy = uint32_t(rows[j]) & 255;
        if (iy != buffered) {
            interpolateRow(rowBuffer, picture.imageRow(source.top + iy) + 4 * source.left, columns, target.width);
            buffered = iy;
        }
        uint8_t* out = target.imageRow(j);
        if (fy == 0)
            std::memcpy(out, rowBuffer, size_t(target.width) * 4);
        else
            interpolateBelow(out, rowBuffer, picture.imageRow(source.top + iy + 1) + 4 * source.left, columns,
                target.width, fy);
    }
}

namespace {

// One target row of the integer filter between the source rows `top` and `bottom`.
void integerRow(uint8_t* out, const uint8_t* top, const uint8_t* bottom, const int* columns, int width, uint32_t fy)
{
    for (int i = 0; i < width; ++i) {
        const uint32_t fx = uint32_t(columns[i]) & 255;
        const int x0 = 4 * (columns[i] >> 8);
        const int x1 = 4 * (columns[i + 1] >> 8);
        for (int c = 0; c < 4; ++c) {
            const uint32_t upper = top[x0 + c] * (255 - fx) + top[x1 + c] * fx;
            const uint32_t lower = bottom[x0 + c] * (255 - fx) + bottom[x1 + c] * fx;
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
