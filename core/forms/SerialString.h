#pragma once
// The serial form of a text, wherever one is stored (type tags, string registers, the
// surfaces' serial forms): an int32 n = length + 1, then n bytes, the text and its zero.
// A count of 0 stands for an empty text. Pure code.

#include "core/ByteReader.h"

#include <cstddef>
#include <cstdint>

namespace serialString {

struct Text {
    const char* text;   // borrowed from the stored bytes; zero-terminated there
    size_t length;      // bytes before the first zero
};

// Whether a stored count can be read at all: not negative and no more than the bytes that
// follow it.
bool countFits(int32_t stored, uint64_t bytesAfter);

// The text of the n stored bytes after a count of n > 0: false when the last byte is not
// the terminating zero. The text ends at the first zero.
bool textOf(const char* bytes, size_t n, Text& out);

// One stored text at the reader; a damaged one is refused (CannotReadException) with the
// reader where the fault was found.
Text read(ByteReader& reader);

} // namespace serialString
