#pragma once
// The surfaces' serial form after its type tag: a 40-byte header, the colour table (8-bit
// surfaces) and the rows of a bottom-up picture. Pure code over (pointer, size).

#include <cstddef>
#include <cstdint>

namespace serialform {

// The bytes of the form whose header `data` begins with: the header, tableBytes and the
// rows. Refuses (CannotReadException named by `reader`) a header that is not an
// uncompressed, single-plane, bottom-up picture of bitCount with sides 1..32768, and a form
// longer than `available` bytes.
size_t formBytes(const uint8_t* data, size_t size, int bitCount, size_t tableBytes, uint64_t available,
    const char* reader);

// Rewrites the form's header as the surface keeps it (its own colour counts and image size
// are not trusted), so that the form is a packed DIB of formBytes.
void normalise(uint8_t* form, int bitCount);

} // namespace serialform
