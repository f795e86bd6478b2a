// The ring LZSS of GYU planes (format A) and of MCG pictures: hand-made streams, round trips
// through the encoder, a full destination, and the two overlay modes.

#include "support/PackTestData.h"

#include "graphics/image/LzssRing.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes decodeA(const Bytes& in, size_t capacity, lzss::Overlay overlay = lzss::Overlay::none, uint8_t fill = 0xCC)
{
    Bytes out(capacity, fill);
    out.resize(lzss::decode(out.data(), capacity, in.data(), in.size(), overlay));
    return out;
}

Bytes decodeMcg(const Bytes& in, size_t capacity)
{
    Bytes out(capacity, 0xCC);
    out.resize(lzss::decodeMcg(out.data(), capacity, in.data(), in.size()));
    return out;
}

Bytes encode(lzss::Pairs pairs, const Bytes& in)
{
    Bytes out(lzss::RingEncoder::worstCase(in.size()));
    lzss::RingEncoder encoder;
    out.resize(encoder.encode(pairs, out.data(), out.size(), in.data(), in.size()));
    return out;
}

TEST(LzssRing, HandMadeFormatAStreams)
{
    struct Case {
        const char* what;
        Bytes stream;
        Bytes expected;
    };
    const Case cases[] = {
        {"eight literals", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        // Position 4078 is where writing starts: the ring's zeros are there, not spaces.
        {"zeros of the ring", {0x00, 0xEE, 0xF0}, {0, 0, 0}},
        {"a reference over the bytes it makes", {0x01, 'x', 0xEE, 0xFF}, Bytes(19, 'x')},
        {"a reference two bytes back", {0x03, 'a', 'b', 0xEE, 0xF1}, {'a', 'b', 'a', 'b', 'a', 'b'}},
        {"a reference without its second byte", {0x01, 'x', 0xEE}, {'x'}},
        {"a lone flag byte", {0xFF}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeA(c.stream, 64), c.expected) << c.what;
}

TEST(LzssRing, HandMadeMcgStreams)
{
    const Bytes literals = {0xFF, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(decodeMcg(literals, 16), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    // MCG lays a reference out the other way round: offset 0xEE | 0x0F << 8 = 4078, length 3.
    Bytes withPair = literals;
    withPair.insert(withPair.end(), {0x00, 0xEE, 0x0F});
    EXPECT_EQ(decodeMcg(withPair, 16), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3}));
    EXPECT_EQ(decodeMcg(withPair, 9), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 1})) << "at most the capacity";
    withPair.pop_back();
    EXPECT_EQ(decodeMcg(withPair, 16), (Bytes{1, 2, 3, 4, 5, 6, 7, 8})) << "a lone last byte of a pair ends it";
}

TEST(LzssRing, RoundTripsInBothLayouts)
{
    using packtest::Kind;
    for (lzss::Pairs pairs : {lzss::Pairs::formatA, lzss::Pairs::mcg}) {
        for (Kind kind : {Kind::zeros, Kind::random, Kind::pattern, Kind::runs, Kind::picture}) {
            for (size_t size : {1u, 2u, 3u, 18u, 19u, 4095u, 4096u, 4097u, 4113u, 30000u}) {
                const Bytes in = packtest::bytesOf(kind, size);
                const Bytes packed = encode(pairs, in);
                ASSERT_FALSE(packed.empty()) << packtest::nameOf(kind) << " " << size;
                const Bytes out = pairs == lzss::Pairs::formatA ? decodeA(packed, size) : decodeMcg(packed, size);
                EXPECT_EQ(out, in) << packtest::nameOf(kind) << " " << size;
            }
        }
        // Repeats at distances around the ring's reach: the encoder looks 4078 bytes back, the
        // ring less its lookahead.
        for (size_t distance : {4000u, 4077u, 4078u, 4079u, 4095u, 4096u, 4097u, 5000u}) {
            const Bytes in = packtest::repeatAt(distance, 40);
            const Bytes packed = encode(pairs, in);
            const Bytes out = pairs == lzss::Pairs::formatA ? decodeA(packed, in.size()) : decodeMcg(packed, in.size());
            EXPECT_EQ(out, in) << "distance " << distance;
            const size_t alone = encode(pairs, packtest::repeatAt(distance, 0)).size();
            if (distance <= 4078) {
                EXPECT_LT(packed.size(), alone + 10) << "the repeat is found " << distance << " back";
            } else {
                EXPECT_GT(packed.size(), alone + 40) << "the repeat is out of reach " << distance << " back";
            }
        }
    }
    EXPECT_LT(encode(lzss::Pairs::formatA, Bytes(100000, 0)).size(), 100000u / 8 + 100);
    EXPECT_TRUE(encode(lzss::Pairs::formatA, Bytes()).empty());
}

// Streams of every kind of reference, near and far, short and long, from the first bytes on
// (where the ring's zeros show) to the end of the output (where the capacity leaves no slack),
// against a ring decoder written from the format's rule, one byte at a time.
struct RingStream {
    Bytes packed;
    Bytes expected;
};

// From item `longFrom` on, every item is a reference of the longest length from 8 bytes back
// or more; before it, `literalsInFour` in four items are literals.
RingStream randomRingStream(lzss::Pairs pairs, uint32_t seed, int items, int longFrom, int literalsInFour = 1)
{
    std::mt19937 random(seed);
    const int distances[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15, 16, 17, 18, 19, 24, 31, 64, 100, 2400, 4095, 4096};
    uint8_t ring[lzss::kRingBytes] = {};
    int w = lzss::kStartPosition;
    RingStream s;
    size_t flagAt = 0;
    for (int i = 0; i < items; ++i) {
        if (i % 8 == 0) {
            flagAt = s.packed.size();
            s.packed.push_back(0);
        }
        auto put = [&](uint8_t c) {
            s.expected.push_back(c);
            ring[w] = c;
            w = (w + 1) & (lzss::kRingBytes - 1);
        };
        const bool tail = i >= longFrom;
        if (!tail && int(random() % 4) < literalsInFour) {
            s.packed[flagAt] |= uint8_t(1 << (i % 8));
            const uint8_t literal = uint8_t(random());
            s.packed.push_back(literal);
            put(literal);
            continue;
        }
        const int distance = tail ? distances[7 + random() % (std::size(distances) - 7)] : distances[random() % std::size(distances)];
        const int length = tail ? lzss::kMaxMatch : lzss::kMinMatch + int(random() % 16);
        const int position = (w - distance) & (lzss::kRingBytes - 1);
        if (pairs == lzss::Pairs::formatA) {
            s.packed.push_back(uint8_t(position));
            s.packed.push_back(uint8_t(((position >> 4) & 0xF0) | (length - lzss::kMinMatch)));
        } else {
            s.packed.push_back(uint8_t(position));
            s.packed.push_back(uint8_t(((length - lzss::kMinMatch) << 4) | (position >> 8)));
        }
        for (int k = 0; k < length; ++k)
            put(ring[(position + k) & (lzss::kRingBytes - 1)]);
    }
    return s;
}

TEST(LzssRing, EveryDistanceAndLengthCopiesAsTheRingDoes)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const int items = seed <= 20 ? int(seed) * 3 : 400 + int(seed);
        // The last three groups long references: the output ends on whole groups of them.
        // Later seeds run literals together, up to whole groups of them.
        const RingStream a = randomRingStream(lzss::Pairs::formatA, seed, items, items - 24, seed > 30 ? 3 : 1);
        EXPECT_EQ(decodeA(a.packed, a.expected.size()), a.expected) << "format A, seed " << seed;
        // With room to spare, no byte past the output changes.
        Bytes roomy(a.expected.size() + 1024, 0xCC);
        ASSERT_EQ(lzss::decode(roomy.data(), roomy.size(), a.packed.data(), a.packed.size()), a.expected.size());
        EXPECT_EQ(Bytes(roomy.begin() + ptrdiff_t(a.expected.size()), roomy.end()), Bytes(1024, 0xCC)) << seed;
        const RingStream mcg = randomRingStream(lzss::Pairs::mcg, seed, items, items - 24);
        EXPECT_EQ(decodeMcg(mcg.packed, mcg.expected.size()), mcg.expected) << "MCG, seed " << seed;
        // MCG stops at any capacity, within a reference too.
        for (size_t cut : {size_t(1), mcg.expected.size() / 3, mcg.expected.size() - 1}) {
            if (cut == 0 || cut >= mcg.expected.size())
                continue;
            const Bytes head(mcg.expected.begin(), mcg.expected.begin() + ptrdiff_t(cut));
            EXPECT_EQ(decodeMcg(mcg.packed, cut), head) << "MCG, seed " << seed << ", cut at " << cut;
        }
    }
    // Groups that make their most output, cut at every length: no byte past the capacity.
    const RingStream longest = randomRingStream(lzss::Pairs::mcg, 7, 200, 0);
    for (size_t cut = 1; cut < 600; ++cut) {
        const Bytes head(longest.expected.begin(), longest.expected.begin() + ptrdiff_t(cut));
        ASSERT_EQ(decodeMcg(longest.packed, cut), head) << "cut at " << cut;
    }
}

// A stream that would write more than its destination holds ends there, with the bytes that
// fit, in every mode and both layouts.
TEST(LzssRing, AFullDestinationEndsTheStream)
{
    const Bytes in = packtest::bytesOf(packtest::Kind::pattern, 5000);
    const Bytes packed = encode(lzss::Pairs::formatA, in);
    const Bytes packedMcg = encode(lzss::Pairs::mcg, in);
    for (size_t capacity : {0u, 1u, 4999u}) {
        for (int mode = 0; mode < 4; ++mode) {
            Bytes out(capacity + 64, 0xCC);
            const size_t written = mode == 3
                ? lzss::decodeMcg(out.data(), capacity, packedMcg.data(), packedMcg.size())
                : lzss::decode(out.data(), capacity, packed.data(), packed.size(), lzss::Overlay(mode));
            EXPECT_EQ(written, capacity) << "mode " << mode;
            for (size_t i = 0; i < capacity; ++i) {
                const bool kept = (mode == 1 && in[i] == 0x00) || (mode == 2 && in[i] == 0xFE);
                ASSERT_EQ(out[i], kept ? 0xCC : in[i]) << "mode " << mode << " at " << i;
            }
            for (size_t i = capacity; i < out.size(); ++i)
                ASSERT_EQ(out[i], 0xCC) << "mode " << mode << ": written past a capacity of " << capacity;
        }
    }
    // The encoder answers 0 when its output would fill the whole capacity.
    Bytes out(packed.size());
    lzss::RingEncoder encoder;
    EXPECT_EQ(encoder.encode(lzss::Pairs::formatA, out.data(), out.size(), in.data(), in.size()), 0u);
    out.resize(packed.size() + 1);
    EXPECT_EQ(encoder.encode(lzss::Pairs::formatA, out.data(), out.size(), in.data(), in.size()), packed.size());
}

TEST(LzssRing, OverlaysKeepTheDestinationUnderTheirByte)
{
    Bytes in = packtest::bytesOf(packtest::Kind::pattern, 3000);
    for (size_t i = 0; i < in.size(); i += 5)
        in[i] = 0x00;
    for (size_t i = 2; i < in.size(); i += 7)
        in[i] = 0xFE;
    const Bytes packed = encode(lzss::Pairs::formatA, in);
    const Bytes underZero = decodeA(packed, in.size(), lzss::Overlay::keepUnderZero, 0x77);
    const Bytes underFE = decodeA(packed, in.size(), lzss::Overlay::keepUnderFE, 0x77);
    ASSERT_EQ(underZero.size(), in.size());
    ASSERT_EQ(underFE.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(underZero[i], in[i] == 0x00 ? 0x77 : in[i]) << i;
        ASSERT_EQ(underFE[i], in[i] == 0xFE ? 0x77 : in[i]) << i;
    }
}

} // namespace
