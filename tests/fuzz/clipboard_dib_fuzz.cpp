// The packed 24-bit DIB that a copy of the screen puts on the clipboard for other programs:
// the first two bytes choose the picture's size, the next eight its resolution, the rest
// are its 32-bit pixels (repeated as needed). The DIB reads back, through the packed-DIB
// reader, as a plain 24-bit picture of that size whose pixels are the picture's own.

#include "core/Diagnostic.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/Packed24Dib.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 11)
        return 0;
    const int width = 1 + data[0] % 97;
    const int height = 1 + data[1] % 61;
    dib::InfoHeader picture{};
    picture.width = width;
    picture.height = height;
    picture.bitCount = 32;
    std::memcpy(&picture.xPelsPerMeter, data + 2, 4);
    std::memcpy(&picture.yPelsPerMeter, data + 6, 4);
    const dib::InfoHeader stored = dib::normalised(picture, 32);
    const uint8_t* pixels = data + 10;
    const size_t pixelBytes = size - 10;
    std::vector<uint8_t> bits(size_t(width) * height * 4);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = pixels[i % pixelBytes];

    std::vector<uint8_t> copy(static_cast<size_t>(packed24::dibBytes(width, height)));
    packed24::writeDib(stored, bits.data(), width, height, copy.data());
    try {
        const dib::PackedDib read = dib::readPacked(copy.data(), copy.size(), "clipboard_dib_fuzz");
        const dib::InfoHeader& header = read.block.header;
        fuzzcheck::require(dib::isPlainPicture(header, 24, true) && header.width == width && header.height == height);
        fuzzcheck::require(header.xPelsPerMeter == stored.xPelsPerMeter && header.yPelsPerMeter == stored.yPelsPerMeter);
        fuzzcheck::require(read.rowsOffset == size_t(dib::kInfoHeaderBytes) && read.rowsOffset + read.rowsBytes == copy.size());
        const size_t rowBytes = static_cast<size_t>(dib::rowBytes(width, 24));
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = copy.data() + read.rowsOffset + y * rowBytes;
            for (int x = 0; x < width; ++x)
                fuzzcheck::require(std::memcmp(row + 3 * x, bits.data() + (size_t(y) * width + x) * 4, 3) == 0);
            for (size_t pad = size_t(width) * 3; pad < rowBytes; ++pad)
                fuzzcheck::require(row[pad] == 0);
        }
    } catch (const Diagnostic&) {
        fuzzcheck::require(false);   // our own copy must always read
    }
    return 0;
}
