/*
 * Converts pixels in blue, green, red order without keeping state; pack32To24 alone walks a whole
 * picture, and it spaces its output rows by packedRowBytes, so the caller's buffer needs height
 * times that many bytes.
 */
#include "graphics/kernels/PixelConvert.h"

#include <cstring>

namespace convert {

uint8_t greyLevel(uint8_t blue, uint8_t green, uint8_t red)
{
    // The weights add up to 256, so white gives exactly 255 and the shifted sum always fits a
    // byte.
    const int y = (blue * 28 + green * 151 + red * 77) >> 8;
    if (y <= 15)
        return 0;
    if (y > 236)
        return 255;
    return static_cast<uint8_t>(y);
}

void rowToGrey(const uint8_t* src, int bytesPerPixel, int width, uint8_t* dst)
{
    for (int x = 0; x < width; ++x, src += bytesPerPixel)
        dst[x] = greyLevel(src[0], src[1], src[2]);
}

void indexedRowTo32(const uint8_t* src, const uint8_t* palette, int width, uint8_t* dst)
{
    for (int x = 0; x < width; ++x) {
        std::memcpy(dst + 4 * x, palette + 4 * src[x], 3);
        dst[4 * x + 3] = 0;
    }
}

void row24To32(const uint8_t* src, int width, uint8_t* dst)
{
    for (int x = 0; x < width; ++x) {
        // A four-byte copy would read past the end of the row at its last pixel.
        std::memcpy(dst + 4 * x, src + 3 * x, 3);
        dst[4 * x + 3] = 0;
    }
}

int packedRowBytes(int width) { return (width * 3 + 3) & ~3; }

void pack32To24(const uint8_t* bits32, int width, int height, uint8_t* out)
{
    const int rowBytes = packedRowBytes(width);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = out + y * rowBytes;
        const uint8_t* from = bits32 + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x)
            std::memcpy(row + 3 * x, from + 4 * x, 3);
        // Width 5 has 15 pixel bytes in a 16-byte row, so one byte is cleared; a width divisible
        // by 4 leaves none.
        std::memset(row + 3 * width, 0, rowBytes - 3 * width);
    }
}

} // namespace convert
