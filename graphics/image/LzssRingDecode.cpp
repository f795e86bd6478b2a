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
// What an item inside a group may write past its end. The group path runs only while
// the input holds this many more bytes after the group, which make at least 40 more output
// bytes: the bytes past the output's end are never changed.
constexpr size_t kSlackBytes = 32;
constexpr size_t kTailBytes = 3 * kGroupBytes;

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

// One load and one store of a fixed length.
template<size_t Bytes> inline void move(uint8_t* to, const uint8_t* from)
{
    uint8_t v[Bytes];
    std::memcpy(v, from, Bytes);
    std::memcpy(to, v, Bytes);
}

// A reference from at least 8 bytes back, in fixed-length moves that end at its last byte:
// each move reads only bytes before its own first one, which are final by then.
inline void copyApart(uint8_t* to, const uint8_t* from, int length)
{
    if (length >= 8) {
        move<8>(to, from);
        if (length > 16)
            move<8>(to + 8, from + 8);
        move<8>(to + length - 8, from + length - 8);
    } else if (length >= 4) {
        move<4>(to, from);
        move<4>(to + length - 4, from + length - 4);
    } else {
        for (int i = 0; i < length; ++i)
            to[i] = from[i];
    }
}

// The distance back of a reference at output position k: 1..4096.
inline int distanceOf(size_t k, Reference ref)
{
    const int distance = (int(kStartPosition + k) - ref.position) & (kRingBytes - 1);
    return distance == 0 ? kRingBytes : distance;
}

// Copies a reference to output position k; the caller has room for its length.
inline void copyReference(uint8_t* out, size_t k, Reference ref)
{
    const int distance = distanceOf(k, ref);
    uint8_t* to = out + k;
    if (k >= size_t(distance)) {
        const uint8_t* from = to - distance;
        if (distance >= 8) {
            copyApart(to, from, ref.length);
            return;
        }
        // Nearer, it repeats its own first bytes: one byte at a time.
        for (int i = 0; i < ref.length; ++i)
            to[i] = from[i];
        return;
    }
    // Part or all of it lies in the ring's zeros from before the first byte.
    for (int i = 0; i < ref.length; ++i) {
        const ptrdiff_t from = ptrdiff_t(k) + i - distance;
        to[i] = from >= 0 ? out[from] : 0;
    }
}

// Eight bytes that repeat the `period` bytes (1..7) at p, and the step of whole periods by
// which such eight bytes follow each other.
inline uint64_t patternOf(const uint8_t* p, int period)
{
    uint64_t first;
    std::memcpy(&first, p, 8);
    switch (period) {
    case 1:
        return (first & 0xFF) * 0x0101010101010101ull;
    case 2:
        return (first & 0xFFFF) * 0x0001000100010001ull;
    case 3:
        first &= 0xFFFFFF;
        return first | first << 24 | first << 48;
    case 4:
        first &= 0xFFFFFFFF;
        return first | first << 32;
    default:
        first &= (uint64_t(1) << (8 * period)) - 1;
        return first | first << (8 * period);
    }
}
constexpr int kPatternStep[8] = {0, 8, 8, 6, 8, 5, 6, 7};

// A reference inside a group, in moves of a fixed length whatever its own: from 8 bytes back
// or more three moves of 8, nearer four stores of its pattern (the reference repeats its
// first `distance` bytes). Up to kSlackBytes past its end take bytes the items after it
// make again.
inline void copyWithSlack(uint8_t* out, size_t k, Reference ref)
{
    const int distance = distanceOf(k, ref);
    if (k < size_t(distance)) {
        copyReference(out, k, ref);
        return;
    }
    uint8_t* to = out + k;
    const uint8_t* from = to - distance;
    if (distance >= 8) {
        move<8>(to, from);
        move<8>(to + 8, from + 8);
        move<8>(to + 16, from + 16);
        return;
    }
    const uint64_t pattern = patternOf(from, distance);
    const int step = kPatternStep[distance];
    for (int i = 0; i < 4; ++i)
        std::memcpy(to + i * step, &pattern, 8);
}

// Damaged input never passes the destination: a stream that would write beyond the capacity
// ends there with the bytes that fit, and a reference without its second byte ends it.
template <Pairs pairs> size_t decodeDirect(uint8_t* out, size_t capacity, ByteReader& in)
{
    size_t k = 0;
    while (in.remaining() >= 2) {
        if (in.remaining() >= kGroupBytes + kTailBytes && capacity - k >= kGroupOutput + kSlackBytes) {
            // A whole group in one bounds check: 17 bytes less one per literal.
            const uint8_t flags = in.u8();
            const int literals = __builtin_popcount(flags);
            const uint8_t* p = in.bytes(size_t(16 - literals));
            // Consecutive literals go in one move of eight, which the items after them
            // overwrite past the run; a near reference then reads its pattern from that one
            // store rather than from a store per byte.
            unsigned items = flags;
            for (int left = 8; left > 0;) {
                const int run = __builtin_ctz(~items);
                if (run != 0) {
                    move<8>(out + k, p);
                    k += size_t(run);
                    p += run;
                    items >>= run;
                    left -= run;
                    continue;
                }
                const Reference ref = referenceOf<pairs>(p[0], p[1]);
                p += 2;
                copyWithSlack(out, k, ref);
                k += size_t(ref.length);
                items >>= 1;
                --left;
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
