#pragma once
// BMP files: the 14-byte file header, the info header with its masks and colour table, and
// the rows, which are taken right after the table. Pure code over (pointer, size).

#include "graphics/image/DibFormat.h"

#include <cstddef>
#include <cstdint>

namespace bmp {

// The file begins with "BM".
bool isBmp(const uint8_t* data, size_t size);

// Where a BMP file's parts lie. `rowsBytes` is the file's pixel length, bfSize - bfOffBits,
// cut where the file ends.
struct File {
    dib::HeaderBlock block;
    size_t rowsOffset;
    int64_t rowsBytes;
};

// The file's header, colour table and rows as they stand, whatever picture they describe (a
// surface takes only a plain picture whose rows cover it). Refuses (CannotReadException
// naming the reader) what no DIB can hold: a header or table past the end (see
// dib::readHeaderBlock), sides outside 1..32768, a pixel length that is not positive, and a
// file that ends before its rows.
File read(const uint8_t* data, size_t size);

} // namespace bmp
