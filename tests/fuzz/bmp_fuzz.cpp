// The BMP file reader over any bytes, and the DIB blocks made of what it accepts: the header
// lies inside the file, what it takes of the table and the rows lies inside it too (the rest
// is zero), the rows block is no larger than the picture needs or the file holds, the sides
// are ones a DIB holds, and a file written of the input's bytes by our header writers reads
// back as it was written.
#include "core/Diagnostic.h"
#include "graphics/image/BmpFormat.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void roundTrip(const uint8_t* data, size_t size)
{
    if (size < 3)
        return;
    dib::InfoHeader h = dib::pictureHeader(
        1 + data[0] % 40, data[1] & 1 ? -(1 + data[1] % 20) : 1 + data[1] % 20, data[2] % 2 == 0 ? 8 : 24);
    h.clrUsed = h.bitCount == 8 ? 1 + data[2] % 255 : 0;
    const size_t table = 4 * size_t(h.clrUsed), rows = size_t(dib::imageBytes(h));
    std::vector<uint8_t> file(dib::kFileHeaderBytes + dib::kInfoHeaderBytes + table + rows);
    dib::writeFileHeader(uint32_t(file.size()), uint32_t(file.size() - rows), file.data());
    dib::writeInfoHeader(h, file.data() + dib::kFileHeaderBytes);
    for (size_t i = dib::kFileHeaderBytes + dib::kInfoHeaderBytes; i < file.size(); ++i)
        file[i] = data[i % size];
    const bmp::File read = bmp::read(file.data(), file.size());
    fuzzcheck::require(read.rowsOffset == file.size() - rows && size_t(read.rowsBytes) == rows && read.rowsHeld == rows);
    fuzzcheck::require(read.block.header.width == h.width && read.block.header.height == h.height);
    std::vector<uint8_t> block(dib::headerBlockBytes(read.block));
    dib::writeHeaderBlock(read.block, file.data(), block.data());
    fuzzcheck::require(std::memcmp(block.data() + dib::kInfoHeaderBytes, file.data() + dib::kFileHeaderBytes + dib::kInfoHeaderBytes, table) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const bmp::File file = bmp::read(data, size);
        const dib::InfoHeader& h = file.block.header;
        fuzzcheck::require(h.width >= 1 && h.width <= dib::kMaxSide && h.height != 0
            && std::llabs(int64_t(h.height)) <= dib::kMaxSide);
        // The rows block is no larger than the rows need or the file holds, and what it takes
        // of the file lies inside it.
        fuzzcheck::require(file.rowsBytes > 0 && uint64_t(file.rowsBytes) >= file.rowsHeld);
        fuzzcheck::require(file.rowsBytes <= std::max<int64_t>({dib::correctedRowsBytes(h), int64_t(file.rowsHeld), 4}));
        fuzzcheck::require(file.rowsHeld == 0 || fuzzcheck::inside(data + file.rowsOffset, file.rowsHeld, data, size));
        fuzzcheck::require(file.block.endOffset == file.rowsOffset);
        fuzzcheck::require(file.block.sourceBytes == size);
        std::vector<uint8_t> header(dib::headerBlockBytes(file.block));
        dib::writeHeaderBlock(file.block, data, header.data());
        fuzzcheck::require(dib::readInfoHeader(header.data()).width == h.width);
    } catch (const Diagnostic&) {
    }
    try {
        roundTrip(data, size);
    } catch (const Diagnostic&) {
        fuzzcheck::require(false);   // what our writers make, the reader takes
    }
    return 0;
}
