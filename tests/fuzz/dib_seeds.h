#pragma once
// The shapes and packed DIBs of the DIB seeds, written by our own header writers: shared by the
// seed programs of the BMP, packed-DIB and serial-form targets.

#include "graphics/image/DibFormat.h"

#include <vector>

namespace dibseeds {

struct Shape {
    int width, height, bits, colors;
    uint32_t compression;
};

inline const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all = {{5, 3, 8, 256, dib::kRgb}, {3, -2, 8, 16, dib::kRgb}, {9, 4, 24, 0, dib::kRgb},
        {2, 2, 32, 3, dib::kBitFields}, {16, 3, 4, 16, dib::kRgb}, {33, 2, 1, 2, dib::kRgb}, {4, 4, 16, 0, dib::kRgb}};
    return all;
}

// Header, colours (or masks), rows.
inline std::vector<uint8_t> packed(const Shape& s)
{
    dib::InfoHeader h = dib::pictureHeader(s.width, s.height, s.bits);
    h.compression = s.compression;
    h.clrUsed = uint32_t(s.colors);
    std::vector<uint8_t> bytes(dib::kInfoHeaderBytes + 4 * size_t(s.colors) + size_t(dib::imageBytes(h)));
    dib::writeInfoHeader(h, bytes.data());
    for (size_t i = dib::kInfoHeaderBytes; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 31);
    return bytes;
}

} // namespace dibseeds
