// The MCG reader over any bytes: the header checks, the unpacking into its packed DIB, the
// turning of the rows and the palette flags.
#include "core/Diagnostic.h"
#include "graphics/image/McgFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const mcg::Header header = mcg::readHeader(data, size);
        // The reader allows blocks up to 2 GB; the target keeps to what a fuzzer may allocate.
        if (mcg::packedDibBytes(header) > (64u << 20))
            return 0;
        std::vector<uint8_t> out(mcg::packedDibBytes(header));
        mcg::decode(data, size, header, out.data());
        int flags[256];
        mcg::readPaletteFlags(data, size, header, flags);
    } catch (const Diagnostic&) {
    }
    return 0;
}
