#pragma once
// The ring-buffer LZSS of GYU colour and alpha planes (format A) and of MCG pictures: a
// 4096-byte ring, zero at the start, written from position 4078; groups of a flag byte and
// eight items taken from its least significant bit up, a set bit for a literal byte and a
// clear one for a two-byte reference of 3 to 18 bytes into the ring. The two formats lay out
// a reference's bytes differently. Pure code over (pointer, size); every read goes through
// ByteReader.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lzss {

constexpr int kRingBytes = 4096;
constexpr int kMaxMatch = 18;
constexpr int kMinMatch = 3;
constexpr int kStartPosition = kRingBytes - kMaxMatch;   // 4078

// The two layouts of a reference b0, b1.
enum class Pairs {
    formatA,   // position b0 | (b1 & 0xF0) << 4, length (b1 & 0x0F) + 3
    mcg,       // position b0 | (b1 & 0x0F) << 8, length (b1 >> 4) + 3
};

// What format A's decoder does with each output byte.
enum class Overlay {
    none,           // stores it
    keepUnderZero,  // a 0x00 leaves the destination byte (the position still advances)
    keepUnderFE,    // a 0xFE leaves it
};

// Format A into at most `capacity` bytes; returns the bytes written (kept bytes count). A
// flag byte is taken only when a byte follows it; the end of the input, a reference whose
// second byte is missing and a full destination each end the stream, with what was written
// kept: damaged input never passes the capacity.
size_t decode(uint8_t* out, size_t capacity, const uint8_t* in, size_t length, Overlay overlay = Overlay::none);

// MCG's packing, stopping the same ways.
size_t decodeMcg(uint8_t* out, size_t capacity, const uint8_t* in, size_t length);

// The encoder: a binary search tree over the ring positions finds the longest match (the
// first found among equals); matches of 2 bytes or less go out as literals.
class RingEncoder {
public:
    RingEncoder();
    ~RingEncoder();
    RingEncoder(const RingEncoder&) = delete;
    RingEncoder& operator=(const RingEncoder&) = delete;

    // Returns the bytes written, or 0 when the input is empty or the output would fill the
    // whole capacity.
    size_t encode(Pairs pairs, uint8_t* out, size_t capacity, const uint8_t* in, size_t length);

    // A capacity that any input of `length` bytes fits into.
    static size_t worstCase(size_t length) { return length + length / 8 + 2; }

private:
    struct Tree;
    void insert(int r);
    void remove(int p);

    std::unique_ptr<Tree> m_tree;   // owned; made by the first encode
};

} // namespace lzss
