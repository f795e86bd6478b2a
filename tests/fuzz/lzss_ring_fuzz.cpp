// The ring LZSS decoders (format A with its three modes, and MCG's layout) over any bytes,
// into a destination of a size the input chooses: nothing is written past it, a smaller one
// gets the first bytes of what a larger one gets, and the encoder's output of the input in
// either layout decodes back to it.
#include "core/Diagnostic.h"
#include "graphics/image/LzssRing.h"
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
std::vector<uint8_t> decoded(int mode, size_t capacity, const uint8_t* in, size_t length)
{
    std::vector<uint8_t> out(capacity + kGuardBytes, kUnwritten);
    const size_t written = mode == 3 ? lzss::decodeMcg(out.data(), capacity, in, length)
                                     : lzss::decode(out.data(), capacity, in, length, lzss::Overlay(mode));
    fuzzcheck::require(written <= capacity);
    for (size_t i = capacity; i < out.size(); ++i)
        fuzzcheck::require(out[i] == kUnwritten);
    out.resize(written);
    return out;
}

void roundTrip(lzss::Pairs pairs, const uint8_t* in, size_t length)
{
    std::vector<uint8_t> packed(lzss::RingEncoder::worstCase(length));
    lzss::RingEncoder encoder;
    packed.resize(encoder.encode(pairs, packed.data(), packed.size(), in, length));
    fuzzcheck::require(!packed.empty() || length == 0);
    const std::vector<uint8_t> out = decoded(pairs == lzss::Pairs::mcg ? 3 : 0, length, packed.data(), packed.size());
    fuzzcheck::require(out.size() == length && std::memcmp(out.data(), in, length) == 0);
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
        const int mode = data[0] % 3;
        const std::vector<uint8_t> whole = decoded(mode, capacity, in, length);
        const std::vector<uint8_t> mcg = decoded(3, capacity, in, length);
        // A full destination ends the stream and keeps what was decoded.
        const size_t smaller = capacity / 2;
        if (mode == 0) {
            const std::vector<uint8_t> part = decoded(0, smaller, in, length);
            fuzzcheck::require(part.size() == std::min(smaller, whole.size()));
            fuzzcheck::require(std::memcmp(part.data(), whole.data(), part.size()) == 0);
        }
        const std::vector<uint8_t> mcgPart = decoded(3, smaller, in, length);
        fuzzcheck::require(mcgPart.size() == std::min(smaller, mcg.size()));
        fuzzcheck::require(std::memcmp(mcgPart.data(), mcg.data(), mcgPart.size()) == 0);
        // The encoders' part on the first 16 KB (past the ring's reach), so that long inputs still run fast.
        const size_t plain = std::min<size_t>(length, 16384);
        roundTrip(lzss::Pairs::formatA, in, plain);
        roundTrip(lzss::Pairs::mcg, in, plain);
    } catch (const Diagnostic&) {
        fuzzcheck::require(false);   // the decoders and the encoder take any bytes
    }
    return 0;
}
