#pragma once
// The vorbis_stream target's mutator: libFuzzer's own mutation, then every whole Ogg page of
// the stream gets the checksum its bytes call for. libogg drops a page whose checksum is
// wrong, so without this nearly every mutation inside a page is thrown away at the sync
// layer and the packets and the codec behind it are only reached by the seeds' own shapes.
// The checksums are of the stream as it is read: its first piece descrambled, as the input's
// last bytes ask (VorbisFuzzInput.h), and scrambled again afterwards.
// Included by the one target it serves: it defines libFuzzer's hook.

#include "tests/fuzz/VorbisFuzzInput.h"

#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace oggcrc {

enum : size_t { headerBytes = 27, segmentCountAt = 26 };

// Walks the bytes as the sync layer does, from one capture pattern to the next, and sets the
// checksum of every page that lies whole in them.
inline void setPageChecksums(uint8_t* data, size_t size)
{
    size_t at = 0;
    while (size - at >= headerBytes) {
        if (std::memcmp(data + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t segments = data[at + segmentCountAt];
        size_t bodyBytes = 0;
        if (size - at - headerBytes >= segments) {
            for (size_t i = 0; i < segments; ++i)
                bodyBytes += data[at + headerBytes + i];
        }
        const size_t pageBytes = headerBytes + segments + bodyBytes;
        if (size - at - headerBytes < segments || size - at < pageBytes) {
            ++at;
            continue;
        }
        ogg_page page;
        page.header = data + at;
        page.header_len = static_cast<long>(headerBytes + segments);
        page.body = data + at + headerBytes + segments;
        page.body_len = static_cast<long>(bodyBytes);
        ogg_page_checksum_set(&page);
        at += pageBytes;
    }
}

} // namespace oggcrc

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    const vorbisfuzz::Scramble scramble = vorbisfuzz::scrambleOf(data, size);
    char* first = reinterpret_cast<char*>(data);
    const size_t firstBytes = vorbisfuzz::firstPieceBytes(size);
    vorbisfuzz::descramblePiece(first, firstBytes, scramble);
    oggcrc::setPageChecksums(data, size);
    vorbisfuzz::scramblePiece(first, firstBytes, scramble);
    return size;
}
