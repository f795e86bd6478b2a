#pragma once
// Pictures for the image reader tests, made by our own writers: GYU and MCG files of
// patterned pixels whose every byte can be predicted.

#include "graphics/image/GyuFormat.h"
#include "graphics/image/McgFormat.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace picturetest {

// The byte at (x, y) of a pattern: no two neighbouring bytes alike, and rows that differ.
inline uint8_t patternByte(int x, int y, int channel) { return uint8_t(x * 7 + y * 31 + channel * 85 + (x * y) % 5); }

// 4-byte colour entries: (i, 255 - i, i / 2, flag) with flag = i % 9.
inline std::vector<uint8_t> colorEntries(int count)
{
    std::vector<uint8_t> colors;
    for (int i = 0; i < count; ++i)
        colors.insert(colors.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), uint8_t(i % 9)});
    return colors;
}

// Rows of `rowBytes`, top row first when topFirst, else bottom row first; the bytes past
// the picture's width are 0.
inline std::vector<uint8_t> patternRows(int width, int height, int bitsPerPixel, size_t rowBytes, bool topFirst)
{
    std::vector<uint8_t> rows(rowBytes * size_t(height), 0);
    const size_t used = std::min(rowBytes, (size_t(bitsPerPixel) * size_t(width) + 7) / 8);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rows.data() + size_t(topFirst ? y : height - 1 - y) * rowBytes;
        for (size_t i = 0; i < used; ++i)
            row[i] = patternByte(int(i), y, 0);
    }
    return rows;
}

inline gyu::Picture gyuPicture(int width, int height, int bitsPerPixel, uint32_t coding, int32_t key)
{
    gyu::Picture p;
    p.bitsPerPixel = bitsPerPixel;
    p.width = width;
    p.height = height;
    if (bitsPerPixel == 8)
        p.colors = colorEntries(256);
    const size_t stride = (size_t(bitsPerPixel / 8) * size_t(width) + 3) & ~size_t(3);
    p.pixels = patternRows(width, height, bitsPerPixel, stride, false);
    p.coding = coding;
    p.key = key;
    return p;
}

// An alpha plane of levels 0..16 (or bytes), with some bytes above 16 in a 17-level plane
// where asked, to see them clamped.
inline std::vector<uint8_t> alphaRows(int width, int height, bool alpha256, bool withStrayLevels)
{
    const size_t stride = (size_t(width) + 3) & ~size_t(3);
    std::vector<uint8_t> rows(stride * size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[size_t(height - 1 - y) * stride + size_t(x)] = alpha256 ? uint8_t(x * 40 + y) : uint8_t((x + y) % 17);
    if (withStrayLevels && !alpha256)
        rows[size_t(height - 1) * stride] = 200;   // pixel (0, 0)
    return rows;
}

inline mcg::Picture mcgPicture(int width, int height, uint16_t bitsPerPixel, int colors)
{
    mcg::Picture p;
    p.width = width;
    p.height = height;
    p.bitsPerPixel = bitsPerPixel;
    p.colors = colorEntries(colors);
    const mcg::Header h{width, height, bitsPerPixel, 0, uint32_t(colors), 0};
    p.rows = patternRows(width, height, bitsPerPixel, size_t(mcg::rowBytes(h)), true);
    return p;
}

} // namespace picturetest
