// The MCG reader over any bytes as the game walks them: the palette as FCMcg's slots read it
// (its count, its flags and the bytes of its table inside the data), then the header checks and the unpacking
// into the packed DIB that FCDib takes, which must hold the picture its header gives and
// write nothing past its block. A picture our writer makes of the input decodes back to it.
#include "core/Diagnostic.h"
#include "graphics/image/McgFormat.h"
#include "tests/fuzz/PictureChecks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void palette(const uint8_t* data, size_t size)
{
    if (!mcg::isMcg(data, size))
        return;
    const uint32_t colors = mcg::storedColors(data, size);
    const size_t held = mcg::heldPaletteBytes(colors, size);
    fuzzcheck::require(held <= 4 * uint64_t(colors));
    fuzzcheck::require(held == 0 || fuzzcheck::inside(data + mcg::kPaletteOffset, held, data, size));
    int flags[256];
    mcg::readPaletteFlags(data, size, flags);
    for (uint32_t i = 0; i < 256; ++i) {
        const size_t flag = mcg::kPaletteOffset + 4 * size_t(i) + 3;
        fuzzcheck::require(flags[i] == (i < colors && flag < size ? data[flag] : 0));
    }
}

void picture(const uint8_t* data, size_t size)
{
    try {
        const mcg::Header header = mcg::readHeader(data, size);
        if (mcg::packedDibBytes(header) > picturecheck::kLargestBlock)
            return;
        picturecheck::GuardedBlock out(mcg::packedDibBytes(header));
        mcg::decode(data, size, header, out.data());
        out.requireGuardKept();
        picturecheck::requireDib(out.data(), out.size(), header.width, header.height, header.bitsPerPixel);
    } catch (const Diagnostic&) {
    }
}

// A picture of the input's bytes, its shape from the first two: the DIB holds them, turned.
void roundTrip(const uint8_t* data, size_t size)
{
    if (size < 3)
        return;
    mcg::Picture p;
    p.width = 1 + data[0] % 64;
    p.height = 1 + data[1] % 16;
    p.bitsPerPixel = data[2] % 2 == 0 ? 8 : 24;
    if (p.bitsPerPixel == 8)
        p.colors.assign(data, data + std::min<size_t>(size, 1024));
    p.colors.resize(p.bitsPerPixel == 8 ? 1024 : 0);
    const mcg::Header shape{p.width, p.height, p.bitsPerPixel, 0, uint32_t(p.colors.size() / 4), 0};
    const size_t row = size_t(mcg::rowBytes(shape));
    p.rows.resize(row * size_t(p.height));
    for (size_t i = 0; i < p.rows.size(); ++i)
        p.rows[i] = data[i % size];
    const std::vector<uint8_t> file = mcg::write(p);
    const mcg::Header header = mcg::readHeader(file.data(), file.size());
    picturecheck::GuardedBlock out(mcg::packedDibBytes(header));
    mcg::decode(file.data(), file.size(), header, out.data());
    out.requireGuardKept();
    const dib::PackedDib dib = picturecheck::requireDib(out.data(), out.size(), p.width, p.height, p.bitsPerPixel);
    for (int y = 0; y < p.height; ++y)
        fuzzcheck::require(std::memcmp(out.data() + dib.rowsOffset + size_t(p.height - 1 - y) * row,
                               p.rows.data() + size_t(y) * row, row)
            == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    palette(data, size);
    picture(data, size);
    try {
        roundTrip(data, size);
    } catch (const Diagnostic&) {
        fuzzcheck::require(false);   // what our writer makes, the reader takes
    }
    return 0;
}
