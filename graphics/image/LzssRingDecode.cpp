// The ring LZSS decoders. Without an overlay every ring byte is also an output byte: ring
// position q was last written by the output byte a fixed distance back (1..4096), or never
// (then it is 0), so references copy from the output itself and the ring is not kept.
#include "graphics/image/LzssRing.h"

#include "core/ByteReader.h"

#include <cstring>

namespace lzss {

namespace {

constexpr const char* kReader = "UxCompressLzssOrg - decode";
constexpr const char* kMcgReader = "FCMcg - decodeMemory";
constexpr size_t kGroupBytes = 1 + 2 * 8;          // a flag byte and eight references
constexpr size_t kGroupOutput = 8 * kMaxMatch;

struct Reference {
    int position;
    int length;
};

template <Pairs pairs> inline Reference referenceOf(uint8_t b0, uint8_t b1)
{
    if (pairs == Pairs::formatA)
        return {b0 | (b1 & 0xF0) << 4, (b1 & 0x0F) + kMinMatch};
    return {b0 | (b1 & 0x0F) << 8, (b1 >> 4) + kMinMatch};
}

// Copies a reference to output position k; the caller has room for its length.
inline void copyReference(uint8_t* out, size_t k, Reference ref)
{
    const int writePosition = int((kStartPosition + k) & (kRingBytes - 1));
    int distance = (writePosition - ref.position) & (kRingBytes - 1);
    if (distance == 0)
        distance = kRingBytes;
    uint8_t* to = out + k;
    if (k >= size_t(distance)) {
        const uint8_t* from = to - distance;
        int i = 0;
        // Eight bytes at a time while they do not overlap what they copy; the rest one by one,
        // which repeats the pattern of a reference over its own bytes.
        if (distance >= 8) {
            for (; i + 8 <= ref.length; i += 8)
                std::memcpy(to + i, from + i, 8);
        }
        for (; i < ref.length; ++i)
            to[i] = from[i];
        return;
    }
    // Part or all of it lies in the ring's zeros from before the first byte.
    for (int i = 0; i < ref.length; ++i) {
        const ptrdiff_t from = ptrdiff_t(k) + i - distance;
        to[i] = from >= 0 ? out[from] : 0;
    }
}

// Damaged input never passes the destination: a stream that would write beyond the capacity
// ends there with the bytes that fit, and a reference without its second byte ends it.
template <Pairs pairs> size_t decodeDirect(uint8_t* out, size_t capacity, ByteReader& in)
{
    size_t k = 0;
    while (in.remaining() >= 2) {
        if (in.remaining() >= kGroupBytes && capacity - k >= kGroupOutput) {
            // A whole group in one bounds check: 17 bytes less one per literal.
            const uint8_t flags = in.u8();
            const int literals = __builtin_popcount(flags);
            const uint8_t* p = in.bytes(size_t(16 - literals));
            for (int bit = 0; bit < 8; ++bit) {
                if (flags & (1 << bit)) {
                    out[k++] = *p++;
                } else {
                    const Reference ref = referenceOf<pairs>(p[0], p[1]);
                    p += 2;
                    copyReference(out, k, ref);
                    k += size_t(ref.length);
                }
            }
            continue;
        }
        const uint8_t flags = in.u8();
        for (int bit = 0; bit < 8 && !in.atEnd(); ++bit) {
            if (flags & (1 << bit)) {
                if (k == capacity)
                    return k;
                out[k++] = in.u8();
                continue;
            }
            if (in.remaining() < 2)
                return k;
            const uint8_t b0 = in.u8();
            Reference ref = referenceOf<pairs>(b0, in.u8());
            if (size_t(ref.length) > capacity - k) {
                ref.length = int(capacity - k);
                copyReference(out, k, ref);
                return capacity;
            }
            copyReference(out, k, ref);
            k += size_t(ref.length);
        }
    }
    return k;
}

// Modes 1 and 2 keep destination bytes, so the decoded bytes live in the ring alone.
size_t decodeOverlay(uint8_t* out, size_t capacity, ByteReader& in, uint8_t kept)
{
    uint8_t ring[kRingBytes] = {};
    int w = kStartPosition;
    size_t k = 0;
    auto put = [&](uint8_t c) {
        if (c != kept)
            out[k] = c;
        ++k;
        ring[w] = c;
        w = (w + 1) & (kRingBytes - 1);
    };
    while (in.remaining() >= 2) {
        const uint8_t flags = in.u8();
        for (int bit = 0; bit < 8 && !in.atEnd(); ++bit) {
            if (flags & (1 << bit)) {
                if (k == capacity)
                    return k;
                put(in.u8());
                continue;
            }
            if (in.remaining() < 2)
                return k;
            const uint8_t b0 = in.u8();
            const Reference ref = referenceOf<Pairs::formatA>(b0, in.u8());
            for (int i = 0; i < ref.length; ++i) {
                if (k == capacity)
                    return k;
                put(ring[(ref.position + i) & (kRingBytes - 1)]);
            }
        }
    }
    return k;
}

} // namespace

size_t decode(uint8_t* out, size_t capacity, const uint8_t* in, size_t length, Overlay overlay)
{
    ByteReader reader(in, length, kReader);
    switch (overlay) {
    case Overlay::keepUnderZero:
        return decodeOverlay(out, capacity, reader, 0x00);
    case Overlay::keepUnderFE:
        return decodeOverlay(out, capacity, reader, 0xFE);
    default:
        return decodeDirect<Pairs::formatA>(out, capacity, reader);
    }
}

size_t decodeMcg(uint8_t* out, size_t capacity, const uint8_t* in, size_t length)
{
    ByteReader reader(in, length, kMcgReader);
    return decodeDirect<Pairs::mcg>(out, capacity, reader);
}

} // namespace lzss
