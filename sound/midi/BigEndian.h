#pragma once
// Standard MIDI files store their numbers most significant byte first; the byte reader
// reads little-endian, so these take the bytes through it and turn them round.
// No Windows header: pure code.

#include "core/ByteReader.h"

#include <cstddef>
#include <cstdint>

namespace bigendian {

// count is 1 to 4.
inline uint32_t at(const uint8_t* p, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = value << 8 | p[i];
    return value;
}

inline uint32_t read(ByteReader& in, size_t count)
{
    return at(in.bytes(count), count);
}

} // namespace bigendian
