#pragma once
// Small pictures for the surface tests: packed DIBs built in memory, and the virtual slot a
// member function occupies (the layout that scenario DLLs call through).

#include "core/Win32.h"

#include <cstdint>
#include <cstring>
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

} // namespace surfacetest
