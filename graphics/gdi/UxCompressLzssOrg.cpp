/*
 * Maps an integer mode to the ring codec (0 to 2) or the embedded format B codec (3), for blocks
 * in memory and for an FCFile. Encoding treats modes 0 to 2 alike; they part only in decoding,
 * where the mode picks the overlay rule. For the ring modes a file is handled by way of memory:
 * the packed bytes pass through a temporary buffer and the memory method does the coding. A mode
 * outside 0 to 3 gives 0.
 */
#include "graphics/gdi/UxCompressLzssOrg.h"

#include "core/FCHeap.h"
#include "core/files/FCFile.h"

#include <vector>

namespace {

enum Mode { ringMode = 0, keepUnderZeroMode = 1, keepUnderFEMode = 2, lzss2Mode = 3 };

// Without this a length of -1 would convert to the largest size_t and pass as a huge buffer.
size_t sizeOf(int bytes) { return bytes > 0 ? size_t(bytes) : 0; }

} // namespace

UxCompressAlgorithm::~UxCompressAlgorithm() = default;

UxCompressLzssOrg::UxCompressLzssOrg() = default;

UxCompressLzssOrg::~UxCompressLzssOrg() = default;

int UxCompressLzssOrg::decode(void* destination, int capacity, const void* source, int length)
{
    return int(lzss::decode(static_cast<uint8_t*>(destination), sizeOf(capacity), static_cast<const uint8_t*>(source),
        sizeOf(length)));
}

int UxCompressLzssOrg::decodeSkipZero(void* destination, int capacity, const void* source, int length)
{
    return int(lzss::decode(static_cast<uint8_t*>(destination), sizeOf(capacity), static_cast<const uint8_t*>(source),
        sizeOf(length), lzss::Overlay::keepUnderZero));
}

int UxCompressLzssOrg::decodeSkipFE(void* destination, int capacity, const void* source, int length)
{
    return int(lzss::decode(static_cast<uint8_t*>(destination), sizeOf(capacity), static_cast<const uint8_t*>(source),
        sizeOf(length), lzss::Overlay::keepUnderFE));
}

int UxCompressLzssOrg::decompress(void* destination, int capacity, const void* source, int length, int mode)
{
    switch (mode) {
    case ringMode:
        return decode(destination, capacity, source, length);
    case keepUnderZeroMode:
        return decodeSkipZero(destination, capacity, source, length);
    case keepUnderFEMode:
        return decodeSkipFE(destination, capacity, source, length);
    case lzss2Mode:
        return m_lzss2.decode(destination, capacity, source, length);
    default:
        return 0;
    }
}

int UxCompressLzssOrg::decompressFromFile(FCFile& file, void* destination, int capacity, int length, int mode)
{
    // A negative length stands for the rest of the file.
    const int64_t bytes = length < 0 ? file.bytesLeft() : length;
    // The range test keeps bytes + 1 and the int cast below within 31 bits. The extra byte makes a
    // length of 0 still ask for a block of one byte.
    FCHeapBlock block(bytes >= 0 && bytes < 0x7FFFFFFF ? FCHeap::malloc(size_t(bytes) + 1, 0) : nullptr);
    if (block.get() == nullptr)
        return 0;
    file.readExactly(block.get(), DWORD(bytes), "UxCompressLzssOrg - decompressFromFile");
    return decompress(destination, capacity, block.get(), int(bytes), mode);
}

int UxCompressLzssOrg::encodeToMemory(void* destination, int capacity, const void* source, int length)
{
    return int(m_encoder.encode(lzss::Pairs::formatA, static_cast<uint8_t*>(destination), sizeOf(capacity),
        static_cast<const uint8_t*>(source), sizeOf(length)));
}

int UxCompressLzssOrg::encodeToFile(FCFile& file, const void* source, int length)
{
    // The encoder gives 0 when its output would fill the buffer, hence the worst-case size.
    std::vector<uint8_t> packed(lzss::RingEncoder::worstCase(sizeOf(length)));
    const int bytes = encodeToMemory(packed.data(), int(packed.size()), source, length);
    // A result of 0 leaves the file untouched.
    if (bytes > 0)
        file.writeAll(packed.data(), DWORD(bytes), "UxCompressLzssOrg - encodeToFile");
    return bytes;
}

int UxCompressLzssOrg::compress(void* destination, int capacity, const void* source, int length, int mode)
{
    switch (mode) {
    case ringMode:
    case keepUnderZeroMode:
    case keepUnderFEMode:
        return encodeToMemory(destination, capacity, source, length);
    case lzss2Mode:
        // The source pair comes first here, the reverse of m_lzss2.decode.
        return m_lzss2.compress(source, length, destination, capacity);
    default:
        return 0;
    }
}

int UxCompressLzssOrg::compressToFile(FCFile& file, const void* source, int length, int mode)
{
    switch (mode) {
    case ringMode:
    case keepUnderZeroMode:
    case keepUnderFEMode:
        return encodeToFile(file, source, length);
    case lzss2Mode:
        return m_lzss2.compressToFile(file, source, length);
    default:
        return 0;
    }
}
