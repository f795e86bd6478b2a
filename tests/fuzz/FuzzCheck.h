#pragma once
// What the fuzz targets share. A target includes only pure headers, feeds the input to the
// (pointer, size) form of one reader, takes a Diagnostic as the clean failure it is, and
// checks what the reader answered with require().

#include <cstddef>
#include <cstdint>

namespace fuzzcheck {

// A property that must hold for every input; a breach stops the run like a crash, and the
// input is kept.
inline void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// Whether [piece, piece + length) lies inside the input.
inline bool inside(const void* piece, size_t length, const uint8_t* data, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(piece);
    return p >= data && length <= size && p - data <= static_cast<ptrdiff_t>(size - length);
}

} // namespace fuzzcheck
