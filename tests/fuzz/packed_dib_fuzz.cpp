// Packed DIBs (resources, serial forms, plug-in results) over any bytes, and the header
// block and rows a DIB makes of them: the table and the rows lie inside the block, and the
// made header block holds every entry the header counts.
#include "core/Diagnostic.h"
#include "graphics/image/DibFormat.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const dib::PackedDib packed = dib::readPacked(data, size, "packed_dib_fuzz");
        fuzzcheck::require(packed.block.endOffset == packed.rowsOffset && packed.rowsOffset <= size);
        fuzzcheck::require(fuzzcheck::inside(data + packed.rowsOffset, size_t(packed.rowsBytes), data, size));
        const dib::InfoHeader& h = packed.block.header;
        fuzzcheck::require(int64_t(packed.block.blockEntries) >= dib::colorTableSize(h));
        std::vector<uint8_t> header(dib::headerBlockBytes(packed.block));
        dib::writeHeaderBlock(packed.block, data, header.data());
        // 40 bytes, or a shorter size as stored (a core header becomes 40).
        const uint32_t made = dib::readInfoHeader(header.data()).size;
        fuzzcheck::require(made == h.size && made <= uint32_t(dib::kInfoHeaderBytes) && made != uint32_t(dib::kCoreHeaderBytes));
    } catch (const Diagnostic&) {
    }
    return 0;
}
