#pragma once
// BMP files: the 14-byte file header, the info header with its masks and colour table, and
// the rows, which are taken right after the table. Pure code over (pointer, size).

#include "graphics/image/DibFormat.h"

#include <cstddef>
#include <cstdint>

namespace bmp {

// The file begins with "BM".
bool isBmp(const uint8_t* data, size_t size);

// Where a BMP file's parts lie. The rows block is the file's pixel length, bfSize -
// bfOffBits, read from right after the colour table: a file that ends early gives the bytes
// it holds and zeros after them, as a colour table that the end cuts gives zeros (see
// dib::ShortTable). The block is no larger than the rows the header needs or the file holds.
struct File {
    dib::HeaderBlock block;
    size_t rowsOffset;   // past the data when the table runs past it
    int64_t rowsBytes;   // of the rows block
    size_t rowsHeld;     // of those, the bytes the file holds from rowsOffset on
};

// The file's header, colour table and rows as they stand, whatever picture they describe (a
// surface takes only a plain picture whose rows cover it). Refuses (CannotReadException
// naming the reader) what no DIB can hold: a header that passes the end, a table that passes
// it with more than 256 colours (see dib::readHeaderBlock), sides outside 1..32768, a pixel
// length that is not positive, and a rows block of 2 GB or more.
File read(const uint8_t* data, size_t size);

} // namespace bmp
