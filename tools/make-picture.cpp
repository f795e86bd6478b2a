// Writes a BMP or PNG picture as a GYU or MCG file, by the extension of OUTPUT:
//   make-picture INPUT.bmp|INPUT.png OUTPUT.gyu [--coding raw|ring|lzss2] [--key N]
//                [--alpha PLANE.bmp] [--levels 17|256]
//   make-picture INPUT.bmp|INPUT.png OUTPUT.mcg
// INPUT is an 8-, 24- or 32-bit BMP, or a PNG of any kind, which becomes a 24-bit picture.
// For GYU, --coding packs the colour plane (ring LZSS by default), --key stores the key (-1
// by default: not scrambled; 0 leaves it to the reader's caller and needs --scramble-key K
// for the packed plane), and the alpha plane comes from --alpha, an 8-bit BMP of the same
// size whose indexes are the levels (0..16, or 0..255 with --levels 256), or else from the
// PNG's alpha channel (kept in 256 levels, or rounded to 17 with --levels 17). An MCG has no
// alpha plane: a PNG whose alpha channel is not opaque throughout is refused for it. The
// sample game, the tests and a studio's build (game_picture) make their pictures with it.

#include "core/Diagnostic.h"
#include "graphics/image/BmpFormat.h"
#include "graphics/image/GyuFormat.h"
#include "graphics/image/McgFormat.h"
#include "graphics/image/PngReader.h"
#include "tools/ToolFiles.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

[[noreturn]] void fail(const std::string& text)
{
    std::fprintf(stderr, "make-picture: %s\n", text.c_str());
    std::exit(1);
}

Bytes readFile(const std::string& path)
{
    Bytes bytes;
    if (!toolfiles::readFile(path.c_str(), bytes))
        fail("cannot read " + path);
    return bytes;
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    if (!toolfiles::writeFile(path.c_str(), bytes))
        fail("cannot write " + path);
}

// A picture's colours and its rows, bottom row first, in DIB row length; a PNG's alpha
// channel, when it is not opaque throughout, in the same order, rows padded to 4.
struct Picture {
    int width = 0;
    int height = 0;
    int bits = 0;
    Bytes colors;   // 4 bytes per entry
    Bytes rows;
    size_t rowBytes = 0;
    Bytes alpha;
};

Picture readBmp(const std::string& path)
{
    const Bytes file = readFile(path);
    try {
        const bmp::File layout = bmp::read(file.data(), file.size());
        const dib::InfoHeader& h = layout.block.header;
        if (h.compression != dib::kRgb || (h.bitCount != 8 && h.bitCount != 24 && h.bitCount != 32))
            fail(path + ": an uncompressed BMP of 8, 24 or 32 bits is needed");
        if (int64_t(layout.rowsHeld) < dib::imageBytes(h))
            fail(path + ": the file ends before its rows");
        Picture p;
        p.width = h.width;
        p.height = h.height < 0 ? -h.height : h.height;
        p.bits = h.bitCount;
        p.rowBytes = size_t(dib::rowBytes(h.width, h.bitCount));
        Bytes block(dib::headerBlockBytes(layout.block));
        dib::writeHeaderBlock(layout.block, file.data(), block.data());
        p.colors.assign(block.begin() + dib::kInfoHeaderBytes, block.end());
        p.rows.resize(p.rowBytes * size_t(p.height));
        for (int stored = 0; stored < p.height; ++stored) {
            const int from = h.height < 0 ? p.height - 1 - stored : stored;   // top-down files turned
            std::memcpy(p.rows.data() + size_t(stored) * p.rowBytes,
                file.data() + layout.rowsOffset + size_t(from) * p.rowBytes, p.rowBytes);
        }
        return p;
    } catch (const Diagnostic& d) {
        fail(path + ": " + d.message());
    }
}

// Rows of blue, green and red; the alpha channel as its own plane.
Picture readPng(const std::string& path)
{
    const Bytes file = readFile(path);
    PngReader reader(file.data(), file.size());
    if (!reader.readHeader())
        fail(path + ": not a PNG picture, or a damaged one");
    Bytes pixels(reader.rowBytes() * reader.height());
    if (!reader.readRows(pixels.data()))
        fail(path + ": the PNG picture's rows are damaged");
    Picture p;
    p.width = int(reader.width());
    p.height = int(reader.height());
    p.bits = 24;
    p.rowBytes = size_t(dib::rowBytes(p.width, 24));
    const size_t alphaRow = (size_t(p.width) + 3) & ~size_t(3);
    p.rows.assign(p.rowBytes * size_t(p.height), 0);
    Bytes alpha(alphaRow * size_t(p.height), 0);
    bool opaque = true;
    for (size_t y = 0; y < size_t(p.height); ++y) {
        const uint8_t* from = pixels.data() + y * reader.rowBytes();
        for (size_t x = 0; x < size_t(p.width); ++x, from += 4) {
            std::memcpy(p.rows.data() + y * p.rowBytes + x * 3, from, 3);
            alpha[y * alphaRow + x] = from[3];
            opaque = opaque && from[3] == 255;
        }
    }
    if (reader.hasAlphaChannel() && !opaque)
        p.alpha = std::move(alpha);
    return p;
}

bool endsWith(const std::string& text, const char* ending)
{
    const size_t n = std::strlen(ending);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != ending[i])
            return false;
    return true;
}

Picture readPicture(const std::string& path)
{
    return endsWith(path, ".png") ? readPng(path) : readBmp(path);
}

// A PNG's 0..255 on the 17 levels 0..16, rounded.
Bytes seventeenLevels(Bytes alpha)
{
    for (uint8_t& a : alpha)
        a = uint8_t((a * 16 + 127) / 255);
    return alpha;
}

// levels: 17 or 256 as asked, 0 when not asked.
Bytes gyuOf(const Picture& p, uint32_t coding, int32_t key, uint32_t scrambleKey, const std::string& alphaPath, int levels)
{
    gyu::Picture out;
    out.bitsPerPixel = p.bits;
    out.width = p.width;
    out.height = p.height;
    out.colors = p.colors;
    out.pixels = p.rows;
    out.coding = coding;
    out.key = key;
    out.scrambleKey = scrambleKey;
    if (!alphaPath.empty()) {
        const Picture alpha = readBmp(alphaPath);
        if (alpha.bits != 8 || alpha.width != p.width || alpha.height != p.height)
            fail(alphaPath + ": the alpha plane must be an 8-bit BMP of the picture's size");
        out.alpha = alpha.rows;
        out.alpha256 = levels == 256;
    } else if (!p.alpha.empty()) {
        out.alpha256 = levels != 17;
        out.alpha = out.alpha256 ? p.alpha : seventeenLevels(p.alpha);
    }
    return gyu::write(out);
}

Bytes mcgOf(const Picture& p, const std::string& input)
{
    if (!p.alpha.empty())
        fail(input + ": an MCG has no alpha plane for the picture's alpha channel: write a GYU");
    mcg::Picture out;
    out.width = p.width;
    out.height = p.height;
    out.bitsPerPixel = uint16_t(p.bits);
    out.colors = p.colors;
    for (size_t i = 3; i < out.colors.size(); i += 4)
        out.colors[i] = 0;
    const mcg::Header h{p.width, p.height, uint16_t(p.bits), 0, uint32_t(out.colors.size() / 4), 0};
    const size_t row = size_t(mcg::rowBytes(h));
    out.rows.resize(row * size_t(p.height));
    for (int y = 0; y < p.height; ++y)   // top row first
        std::memcpy(out.rows.data() + size_t(y) * row, p.rows.data() + size_t(p.height - 1 - y) * p.rowBytes, row);
    return mcg::write(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        fail("usage: make-picture INPUT.bmp|INPUT.png OUTPUT.gyu|OUTPUT.mcg [--coding raw|ring|lzss2] [--key N] "
             "[--scramble-key K] [--alpha PLANE.bmp] [--levels 17|256]");
    const std::string input = argv[1], output = argv[2];
    uint32_t coding = gyu::codingRing;
    int32_t key = gyu::kNotScrambled;
    uint32_t scrambleKey = 0;
    std::string alphaPath;
    int levels = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            fail(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--coding" && value == "raw")
            coding = gyu::codingRaw;
        else if (option == "--coding" && value == "ring")
            coding = gyu::codingRing;
        else if (option == "--coding" && value == "lzss2")
            coding = gyu::codingLzss2;
        else if (option == "--key")
            key = int32_t(std::strtol(value.c_str(), nullptr, 0));
        else if (option == "--scramble-key")
            scrambleKey = uint32_t(std::strtoul(value.c_str(), nullptr, 0));
        else if (option == "--alpha")
            alphaPath = value;
        else if (option == "--levels" && (value == "17" || value == "256"))
            levels = value == "256" ? 256 : 17;
        else
            fail("unknown option " + option + " " + value);
    }
    const Picture picture = readPicture(input);
    if (endsWith(output, ".gyu"))
        writeFile(output, gyuOf(picture, coding, key, scrambleKey, alphaPath, levels));
    else if (endsWith(output, ".mcg"))
        writeFile(output, mcgOf(picture, input));
    else
        fail(output + ": the output's extension must be .gyu or .mcg");
    return 0;
}
