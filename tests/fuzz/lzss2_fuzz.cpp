// The format B decoder over any bytes, into a destination of a size the input chooses:
// nothing is written past it, a smaller one gets the first bytes of what a larger one gets,
// and the encoder's output of the input decodes back to it.
#include "core/Diagnostic.h"
#include "graphics/image/Lzss2.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kGuardBytes = 64;
constexpr uint8_t kUnwritten = 0xA5;

// Decodes into `capacity` bytes followed by a guard that must stay as it was.
std::vector<uint8_t> decoded(size_t capacity, const uint8_t* in, size_t length)
{
    std::vector<uint8_t> out(capacity + kGuardBytes, kUnwritten);
    const size_t written = lzss2::decode(out.data(), capacity, in, length);
    fuzzcheck::require(written <= capacity);
    for (size_t i = capacity; i < out.size(); ++i)
        fuzzcheck::require(out[i] == kUnwritten);
    out.resize(written);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t capacity = size_t(data[0]) << 8 | data[1];
    const uint8_t* in = data + 2;
    const size_t length = size - 2;
    try {
        const std::vector<uint8_t> whole = decoded(capacity, in, length);
        const std::vector<uint8_t> part = decoded(capacity / 2, in, length);
        fuzzcheck::require(part.size() == std::min(capacity / 2, whole.size()));
        fuzzcheck::require(std::memcmp(part.data(), whole.data(), part.size()) == 0);

        // The encoder's part on the first 16 KB (past the window's reach), so that long inputs still run fast.
        const size_t plain = std::min<size_t>(length, 16384);
        std::vector<uint8_t> packed(lzss2::Encoder::worstCase(plain));
        lzss2::Encoder encoder;
        packed.resize(encoder.encode(packed.data(), packed.size(), in, plain));
        fuzzcheck::require(!packed.empty() || plain == 0);
        if (!packed.empty()) {
            const std::vector<uint8_t> back = decoded(plain, packed.data(), packed.size());
            fuzzcheck::require(back.size() == plain && std::memcmp(back.data(), in, plain) == 0);
        }
    } catch (const Diagnostic&) {
        fuzzcheck::require(false);   // the decoder and the encoder take any bytes
    }
    return 0;
}
