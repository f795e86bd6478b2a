// Format B of GYU colour planes: hand-made streams, round trips through the encoder with
// matches near both reaches, and damaged streams, which stop where they are damaged.

#include "support/PackTestData.h"

#include "graphics/image/Lzss2.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes decode(const Bytes& in, size_t capacity)
{
    Bytes out(capacity, 0xCC);
    out.resize(lzss2::decode(out.data(), capacity, in.data(), in.size()));
    return out;
}

Bytes encode(const Bytes& in)
{
    Bytes out(lzss2::Encoder::worstCase(in.size()));
    lzss2::Encoder encoder;
    out.resize(encoder.encode(out.data(), out.size(), in.data(), in.size()));
    return out;
}

TEST(Lzss2, HandMadeStreams)
{
    struct Case {
        const char* what;
        Bytes stream;
        Bytes expected;
    };
    const Case cases[] = {
        // The raw first byte, then the flag bits 0 1: a long match whose zero word and zero
        // byte end the stream.
        {"one byte", {0, 0, 0, 1, 0x41, 0x40, 0, 0, 0}, {0x41}},
        // 0 1 and FF F9: 8192 - 8191 = 1 back, length 1 + 2; then 0 1 and the end.
        {"a long match one back", {0, 0, 0, 4, 0x41, 0x50, 0xFF, 0xF9, 0, 0, 0}, {0x41, 0x41, 0x41, 0x41}},
        // 1 literal, then 0 0 1 1: a short match of 5, 256 - 0xFE = 2 back; then 0 1 end.
        {"a short match", {0, 0, 0, 7, 'a', 0x9A, 'b', 0xFE, 0, 0, 0}, {'a', 'b', 'a', 'b', 'a', 'b', 'a'}},
        // 0 1, W = (8192 - 1) << 3 with L = 0, n = 9: ten bytes one back.
        {"a long match with its count byte", {0, 0, 0, 11, 'z', 0x50, 0xFF, 0xF8, 9, 0, 0, 0}, Bytes(11, 'z')},
        // The flag byte runs out inside a token: the next one stands before its data bytes.
        {"flag bits across bytes", {0, 0, 0, 11, 'q', 0xFE, 1, 2, 3, 4, 5, 6, 7, 0xA0, 0xFF, 0xF9, 0, 0, 0},
            {'q', 1, 2, 3, 4, 5, 6, 7, 7, 7, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.stream, 64), c.expected) << c.what;
}

// Damaged input ends the stream where it is damaged, and the bytes decoded before stay.
TEST(Lzss2, DamagedStreamsStopWithWhatWasDecoded)
{
    struct Case {
        const char* what;
        Bytes stream;
        size_t capacity;
        Bytes expected;
    };
    const Case cases[] = {
        {"no first byte", {0, 0, 0, 1}, 8, {}},
        {"no end token", {0, 0, 0, 2, 0x41, 0x80, 0x42}, 8, {0x41, 0x42}},
        {"a long match cut short", {0, 0, 0, 2, 0x41, 0x40, 0xFF}, 8, {0x41}},
        {"a match before the first byte", {0, 0, 0, 3, 0x41, 0x40, 0xFF, 0xF1, 0, 0, 0, 0}, 8, {0x41}},   // 2 back
        {"a short match before the first byte", {0, 0, 0, 3, 0x41, 0x00, 0xF0, 0, 0, 0}, 8, {0x41}},
        {"more than the capacity", {0, 0, 0, 4, 0x41, 0x50, 0xFF, 0xF9, 0, 0, 0}, 3, {0x41, 0x41, 0x41}},
        {"a literal beyond the capacity", {0, 0, 0, 2, 0x41, 0x90, 0x42, 0, 0, 0}, 1, {0x41}},
        {"no room at all", {0, 0, 0, 1, 0x41, 0x40, 0, 0, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        Bytes out(c.capacity + 16, 0xCC);
        const size_t written = lzss2::decode(out.data(), c.capacity, c.stream.data(), c.stream.size());
        EXPECT_EQ(Bytes(out.begin(), out.begin() + written), c.expected) << c.what;
        for (size_t i = c.capacity; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0xCC) << c.what << ": written past the capacity";
    }
}

TEST(Lzss2, RoundTrips)
{
    using packtest::Kind;
    for (Kind kind : {Kind::zeros, Kind::random, Kind::pattern, Kind::runs, Kind::picture}) {
        for (size_t size : {1u, 2u, 3u, 9u, 10u, 256u, 257u, 8192u, 8193u, 20000u, 70000u}) {
            const Bytes in = packtest::bytesOf(kind, size);
            const Bytes packed = encode(in);
            ASSERT_GT(packed.size(), 4u) << packtest::nameOf(kind) << " " << size;
            EXPECT_EQ(packed[3], uint8_t(size)) << "the count, big-endian";
            EXPECT_EQ(decode(packed, size), in) << packtest::nameOf(kind) << " " << size;
        }
    }
    // Repeats around both reaches of a match: 256 for the short form, 8192 for the long one.
    for (size_t distance : {255u, 256u, 257u, 8191u, 8192u, 8193u}) {
        for (size_t span : {2u, 5u, 9u, 10u, 300u}) {
            const Bytes in = packtest::repeatAt(distance, span);
            EXPECT_EQ(decode(encode(in), in.size()), in) << "distance " << distance << " span " << span;
        }
        const size_t alone = encode(packtest::repeatAt(distance, 0)).size();
        if (distance <= 8192) {
            EXPECT_LT(encode(packtest::repeatAt(distance, 300)).size(), alone + 12) << "found " << distance << " back";
        } else {
            EXPECT_GT(encode(packtest::repeatAt(distance, 300)).size(), alone + 300) << "not found " << distance << " back";
        }
    }
    EXPECT_LT(encode(Bytes(100000, 7)).size(), 100000u / 64) << "matches of 256 bytes at most";
    EXPECT_TRUE(encode(Bytes()).empty());
}

TEST(Lzss2, EncoderCapacity)
{
    const Bytes in = packtest::bytesOf(packtest::Kind::picture, 5000);
    const Bytes packed = encode(in);
    lzss2::Encoder encoder;
    Bytes out(packed.size() - 1);
    EXPECT_EQ(encoder.encode(out.data(), out.size(), in.data(), in.size()), 0u);
    out.resize(packed.size());
    EXPECT_EQ(encoder.encode(out.data(), out.size(), in.data(), in.size()), packed.size());
    EXPECT_EQ(out, packed);
}

} // namespace
