// The format B decoder over any bytes, into a destination of a size the input chooses.
#include "core/Diagnostic.h"
#include "graphics/image/Lzss2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t capacity = size_t(data[0]) << 8 | data[1];
    std::vector<uint8_t> out(capacity);
    try {
        lzss2::decode(out.data(), capacity, data + 2, size - 2);
    } catch (const Diagnostic&) {
    }
    return 0;
}
