// The ring LZSS decoders (format A with its three modes, and MCG's layout) over any bytes,
// into a destination of a size the input chooses.
#include "core/Diagnostic.h"
#include "graphics/image/LzssRing.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t capacity = size_t(data[0]) << 8 | data[1];
    std::vector<uint8_t> out(capacity);
    const uint8_t* in = data + 2;
    const size_t length = size - 2;
    try {
        lzss::decode(out.data(), capacity, in, length, lzss::Overlay(data[0] % 3));
    } catch (const Diagnostic&) {
    }
    try {
        lzss::decodeMcg(out.data(), capacity, in, length);
    } catch (const Diagnostic&) {
    }
    return 0;
}
