// Writes a 24-bit BMP test picture (uncompressed, bottom-up, rows padded to four bytes):
//   make-bmp OUTPUT WIDTH HEIGHT PATTERN
// PATTERN is one of
//   gradient  red rises from 0 at the left to 255 at the right, green from 0 at the top to
//             255 at the bottom, blue is 128 everywhere;
//   bars      eight upright bars of equal width, left to right white, yellow, cyan, green,
//             magenta, red, blue, black (bar x * 8 / WIDTH).
// Tests and the sample game make their pictures with it at build time, so that every
// picture they read is one of ours.

#include "tools/ToolFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Colour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

using Pattern = Colour (*)(int x, int y, int width, int height);

// 0 to 255 across n steps; a single step is 0.
uint8_t ramp(int i, int n)
{
    return static_cast<uint8_t>(n > 1 ? i * 255 / (n - 1) : 0);
}

Colour gradient(int x, int y, int width, int height)
{
    return {ramp(x, width), ramp(y, height), 128};
}

Colour bars(int x, int, int width, int)
{
    static const Colour colours[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
        {255, 0, 255}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0}};
    return colours[static_cast<long long>(x) * 8 / width];
}

void put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::string bmpBytes(int width, int height, Pattern pattern)
{
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    const uint32_t headerBytes = 14 + 40;
    std::string out;
    out.reserve(headerBytes + imageBytes);
    out += "BM";
    put32(out, headerBytes + imageBytes);
    put32(out, 0);             // reserved
    put32(out, headerBytes);   // offset of the bits
    put32(out, 40);            // BITMAPINFOHEADER
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));   // positive: bottom-up
    put16(out, 1);             // planes
    put16(out, 24);            // bits per pixel
    put32(out, 0);             // BI_RGB
    put32(out, imageBytes);
    put32(out, 2835);          // 72 dpi
    put32(out, 2835);
    put32(out, 0);             // colours used
    put32(out, 0);             // colours important
    for (int y = height - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            const Colour c = pattern(x, y, width, height);
            out += static_cast<char>(c.blue);
            out += static_cast<char>(c.green);
            out += static_cast<char>(c.red);
        }
        out.append(rowStart + rowBytes - out.size(), '\0');
    }
    return out;
}

int dimension(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= 1 && value <= 16384 ? static_cast<int>(value) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int width = argc == 5 ? dimension(argv[2]) : 0;
    const int height = argc == 5 ? dimension(argv[3]) : 0;
    Pattern pattern = nullptr;
    if (argc == 5 && std::strcmp(argv[4], "gradient") == 0)
        pattern = gradient;
    else if (argc == 5 && std::strcmp(argv[4], "bars") == 0)
        pattern = bars;
    if (width == 0 || height == 0 || pattern == nullptr) {
        std::fprintf(stderr, "usage: make-bmp OUTPUT WIDTH HEIGHT gradient|bars (sizes 1 to 16384)\n");
        return 2;
    }
    const std::string bytes = bmpBytes(width, height, pattern);
    if (!toolfiles::writeFile(argv[1], bytes)) {
        std::fprintf(stderr, "make-bmp: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
