// Packed DIBs (resources, serial forms, plug-in results) over any bytes, and the header
// block and rows a DIB makes of them.
#include "core/Diagnostic.h"
#include "graphics/image/DibFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const dib::PackedDib packed = dib::readPacked(data, size, "packed_dib_fuzz");
        std::vector<uint8_t> header(dib::headerBlockBytes(packed.block));
        dib::writeHeaderBlock(packed.block, data, header.data());
        std::vector<uint8_t> rows(data + packed.rowsOffset, data + packed.rowsOffset + packed.rowsBytes);
    } catch (const Diagnostic&) {
    }
    return 0;
}
