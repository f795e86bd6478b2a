#pragma once
// libpng refuses a chunk whose CRC does not match its bytes, so inputs that libFuzzer's own
// mutations make never get past the first chunk they change. The png target mutates with
// LLVMFuzzerMutate and then gives every chunk that lies whole in the input the CRC of its
// type and data again (rewriteChunkCrcs).

#include <cstddef>
#include <cstdint>

namespace pngcrc {

// The CRC-32 of PNG chunks (the reflected polynomial 0xEDB88320, all bits inverted before and
// after), over `size` bytes.
inline uint32_t crc32(const uint8_t* bytes, size_t size)
{
    struct Table {
        uint32_t entries[256];
        constexpr Table() : entries()
        {
            for (uint32_t n = 0; n < 256; ++n) {
                uint32_t c = n;
                for (int k = 0; k < 8; ++k)
                    c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                entries[n] = c;
            }
        }
    };
    static constexpr Table table;
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table.entries[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// After the 8-byte signature, chunks of a 4-byte big-endian length, a 4-byte type, the data
// and a 4-byte big-endian CRC of type and data. Each chunk that ends inside the input gets its
// CRC written; the walk stops at the first that does not.
inline void rewriteChunkCrcs(uint8_t* data, size_t size)
{
    constexpr size_t kSignatureBytes = 8;
    size_t at = kSignatureBytes;
    while (size >= 12 && at <= size - 12) {
        const uint32_t length = uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
        if (length > size - 12 - at)
            return;
        const size_t crcAt = at + 8 + length;
        const uint32_t crc = crc32(data + at + 4, 4 + size_t(length));
        for (int i = 0; i < 4; ++i)
            data[crcAt + i] = uint8_t(crc >> (24 - 8 * i));
        at = crcAt + 4;
    }
}

} // namespace pngcrc
