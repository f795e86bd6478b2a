// The BMP file reader over any bytes, and the DIB blocks made of what it accepts.
#include "core/Diagnostic.h"
#include "graphics/image/BmpFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const bmp::File file = bmp::read(data, size);
        std::vector<uint8_t> header(dib::headerBlockBytes(file.block));
        dib::writeHeaderBlock(file.block, data, header.data());
        std::vector<uint8_t> rows(data + file.rowsOffset, data + file.rowsOffset + file.rowsBytes);
    } catch (const Diagnostic&) {
    }
    return 0;
}
