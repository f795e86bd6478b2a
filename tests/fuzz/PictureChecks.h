#pragma once
// What the picture targets check of every decoder: it writes nothing past the block its
// header sizes, and the packed DIB it makes is one the DIB reader takes, with the sides and
// the rows its header gives.

#include "graphics/image/DibFormat.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace picturecheck {

// A zeroed block of `bytes` followed by a guard that a decoder must leave as it was.
class GuardedBlock {
public:
    explicit GuardedBlock(size_t bytes) : m_bytes(bytes), m_block(bytes + kGuardBytes, kUnwritten)
    {
        std::fill_n(m_block.begin(), bytes, uint8_t(0));
    }
    uint8_t* data() { return m_block.data(); }
    size_t size() const { return m_bytes; }
    void requireGuardKept() const
    {
        for (size_t i = m_bytes; i < m_block.size(); ++i)
            fuzzcheck::require(m_block[i] == kUnwritten);
    }

private:
    static constexpr size_t kGuardBytes = 64;
    static constexpr uint8_t kUnwritten = 0xA5;
    size_t m_bytes;
    std::vector<uint8_t> m_block;
};

// The packed DIB in `block` as FCDib takes it: the reader accepts it, its header has the
// picture's sides and depth, and its rows lie inside the block and, where asked, cover the
// picture (a GYU of a depth that is not a whole number of bytes keeps its stored rows).
inline dib::PackedDib requireDib(const uint8_t* block, size_t bytes, int32_t width, int32_t height, int bitCount,
    bool rowsCoverPicture = true)
{
    const dib::PackedDib packed = dib::readPacked(block, bytes, "picturecheck");
    const dib::InfoHeader& h = packed.block.header;
    fuzzcheck::require(h.width == width && h.height == height && h.bitCount == bitCount);
    fuzzcheck::require(packed.rowsOffset <= bytes && uint64_t(packed.rowsBytes) <= bytes - packed.rowsOffset);
    fuzzcheck::require(!rowsCoverPicture || packed.rowsBytes >= dib::imageBytes(h));
    return packed;
}

// The reader allows blocks up to 2 GB; the targets keep to what a fuzzer may allocate.
constexpr size_t kLargestBlock = 64u << 20;

} // namespace picturecheck
