/*
 * Adapts int lengths and untyped pointers to the lzss2 coder, which takes size_t and byte
 * pointers. Decoding uses no member state; compression goes through the member encoder.
 */
#include "graphics/gdi/UxCompressLzss2.h"

#include "core/files/FCFile.h"

#include <vector>

UxCompressLzss2::UxCompressLzss2() = default;

UxCompressLzss2::~UxCompressLzss2() = default;

int UxCompressLzss2::decode(void* destination, int capacity, const void* source, int length)
{
    // Negative counts become 0 first, as -1 cast to size_t would be huge.
    return int(lzss2::decode(static_cast<uint8_t*>(destination), capacity > 0 ? size_t(capacity) : 0,
        static_cast<const uint8_t*>(source), length > 0 ? size_t(length) : 0));
}

int UxCompressLzss2::compress(const void* source, int length, void* destination, int capacity)
{
    if (length <= 0 || capacity <= 0)
        return 0;
    return int(m_encoder.encode(static_cast<uint8_t*>(destination), size_t(capacity), static_cast<const uint8_t*>(source),
        size_t(length)));
}

int UxCompressLzss2::compressToFile(FCFile& file, const void* source, int length)
{
    if (length <= 0)
        return 0;
    // Sized by the encoder's own worst case for this length. A result of 0 leaves the file
    // unwritten.
    std::vector<uint8_t> packed(lzss2::Encoder::worstCase(size_t(length)));
    const int bytes = compress(source, length, packed.data(), int(packed.size()));
    if (bytes > 0)
        file.writeAll(packed.data(), DWORD(bytes), "UxCompressLzss2 - compressToFile");
    return bytes;
}
