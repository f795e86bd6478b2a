#pragma once
// The bit-packed LZ77 of GYU colour planes (format B): a 4-byte big-endian count of the
// unpacked bytes, the first byte raw, then tokens whose flag bits are read most significant
// first from flag bytes that stand between the tokens' data bytes:
//   1            a literal byte;
//   0 1 W        a match 1..8192 bytes back: W big-endian, distance 8192 - (W >> 3), length
//                (W & 7) + 2, or with W & 7 = 0 a byte n: 0 ends the stream, else length n + 1;
//   0 0 b1 b0 d  a match of 2..5 bytes, 256 - d (1..256) bytes back.
// Matches copy from the output already written, overlapping allowed. Pure code over
// (pointer, size); every read goes through ByteReader.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzss2 {

constexpr int kWindowBytes = 8192;
constexpr int kMaxMatch = 256;
constexpr size_t kCountBytes = 4;

// Into at most `capacity` bytes, to the end token; returns the bytes written. Damaged input
// ends the stream with what was written: an input that ends before its end token, a match
// from before the first byte, and a full destination.
size_t decode(uint8_t* out, size_t capacity, const uint8_t* in, size_t length);

// Hash chains over the last 8192 positions, newest first, find the longest match (the nearest
// among equals); runs of one byte are compared from where the shorter run ends.
class Encoder {
public:
    Encoder();
    // The bytes written, or 0 when the result would be 4 bytes or less (an empty input) or
    // the capacity runs out.
    size_t encode(uint8_t* out, size_t capacity, const uint8_t* in, size_t length);

    // A capacity that any input of `length` bytes fits into.
    static size_t worstCase(size_t length) { return length + length / 8 + 16; }

private:
    struct Match {
        int length;
        int distance;
    };
    Match longestMatch(const uint8_t* in, size_t length, size_t i);
    void insert(const uint8_t* in, size_t length, size_t i);
    uint8_t runAt(const uint8_t* in, size_t length, size_t i);

    // Made by the first encode.
    std::vector<int32_t> m_head;    // newest position per 2-byte hash, or -1
    std::vector<int32_t> m_older;   // the next older position of the same hash, per position mod 16384
    std::vector<uint8_t> m_run;     // bytes after each position equal to its own, up to 255
    size_t m_runEnd;                // first position after the run being walked
};

} // namespace lzss2
