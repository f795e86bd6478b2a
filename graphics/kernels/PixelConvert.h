#pragma once
// Row conversions between DIB pixels and surface pixels: true colour to the grey levels of an
// 8-bit surface, indexed and 24-bit pixels to 32-bit ones, and 32-bit rows packed into the
// 24-bit rows of BMP files and clipboard pictures. Pure code; pictures bottom-up.

#include <cstdint>

namespace convert {

// y = (blue * 28 + green * 151 + red * 77) >> 8, with 0..15 taken to 0 and 237..255 to 255.
uint8_t greyLevel(uint8_t blue, uint8_t green, uint8_t red);

// One row of `width` pixels of 3 or 4 bytes (blue, green, red[, fourth]) into grey levels.
void rowToGrey(const uint8_t* src, int bytesPerPixel, int width, uint8_t* dst);

// One row of palette indices into 32-bit pixels (blue, green, red, 0).
void indexedRowTo32(const uint8_t* src, const uint8_t* palette, int width, uint8_t* dst);

// One row of 24-bit pixels into 32-bit pixels (blue, green, red, 0).
void row24To32(const uint8_t* src, int width, uint8_t* dst);

// Rows of 24-bit pixels with rows padded to 4 bytes (the padding 0), from a 32-bit picture,
// in stored order (bottom row first).
int packedRowBytes(int width);
void pack32To24(const uint8_t* bits32, int width, int height, uint8_t* out);

} // namespace convert
