#pragma once
// A 32-bit picture written out as 24 bits: the header its BMP files carry, and the packed
// DIB it puts on the clipboard (CF_DIB) for other programs to read: that header, then the
// rows packed to blue, green, red, bottom row first, each padded to 4 bytes with zeros.
// Pure code.

#include "graphics/image/DibFormat.h"

#include <cstdint>

namespace packed24 {

// The picture's stored header normalised to 24 bits, as 40 bytes.
void writeHeader(const dib::InfoHeader& stored, uint8_t* bytes);

// Bytes of the packed DIB of a picture of this size: the header and the rows.
int64_t dibBytes(int width, int height);
// The packed DIB (dibBytes of it) of a picture whose header is `stored` and whose 32-bit
// rows (width x height pixels, bottom row first) are bits32.
void writeDib(const dib::InfoHeader& stored, const uint8_t* bits32, int width, int height, uint8_t* out);

} // namespace packed24
