#pragma once
// Small pictures for the surface tests: packed DIBs built in memory, and the pixels of
// 32-bit surfaces read, written and filled with random colours.

#include "graphics/surface/FCVSurface24.h"

#include "core/Win32.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace surfacetest {

// A packed DIB: header, `colors` table entries, rows (bottom-up for a positive height).
inline std::vector<uint8_t> packedDib(int width, int height, int bitCount, int colors, uint32_t compression = BI_RGB)
{
    const int stride = ((width * bitCount + 31) / 32) * 4;
    const int rows = height < 0 ? -height : height;
    std::vector<uint8_t> bytes(sizeof(BITMAPINFOHEADER) + 4 * size_t(colors) + size_t(stride) * rows);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitCount);
    header.biCompression = compression;
    header.biClrUsed = DWORD(colors == (1 << bitCount) ? 0 : colors);
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

inline BITMAPINFO* asInfo(std::vector<uint8_t>& bytes) { return reinterpret_cast<BITMAPINFO*>(bytes.data()); }
inline RGBQUAD* tableOf(std::vector<uint8_t>& bytes) { return reinterpret_cast<RGBQUAD*>(bytes.data() + sizeof(BITMAPINFOHEADER)); }
inline uint8_t* rowsOf(std::vector<uint8_t>& bytes, int colors) { return bytes.data() + sizeof(BITMAPINFOHEADER) + 4 * colors; }

// A pixel's four bytes: blue, green, red and the fourth.
inline DWORD pixelOf(const FCVSurface24& surface, int x, int y)
{
    DWORD value;
    std::memcpy(&value, surface.pixelAddress(x, y), 4);
    return value;
}

inline void setPixel(FCVSurface24& surface, int x, int y, DWORD value)
{
    std::memcpy(surface.pixelAddress(x, y), &value, 4);
}

// Every pixel a random colour of the seed's sequence, row by row, its fourth byte 0.
inline void fillRandom(FCVSurface24& surface, uint32_t seed)
{
    std::mt19937 random(seed);
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            setPixel(surface, x, y, random() & 0xFFFFFF);
}

} // namespace surfacetest
