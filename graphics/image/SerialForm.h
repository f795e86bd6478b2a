#pragma once
// The surfaces' serial form after its type tag: a 40-byte header, the colour table (8-bit
// surfaces) and the rows of a bottom-up picture. Pure code over (pointer, size).

#include "graphics/image/DibFormat.h"

#include <cstddef>
#include <cstdint>

namespace serialform {

// The bytes of the form whose header `data` begins with: the header, tableBytes and the
// rows. Refuses (CannotReadException named by `reader`) a header that is not an
// uncompressed, single-plane, bottom-up picture of bitCount with sides 1..32768, and a form
// longer than `available` bytes.
size_t formBytes(const uint8_t* data, size_t size, int bitCount, size_t tableBytes, uint64_t available,
    const char* reader);

// The last step of reading a form of formBytes: its header rewritten as the surface keeps it
// (its own colour counts and image size are not trusted), then the packed DIB the surface is
// given, as the DIB reader finds it there.
dib::PackedDib take(uint8_t* form, size_t bytes, int bitCount, const char* reader);

} // namespace serialform
