#pragma once
// BMP files: the 14-byte file header, the info header with its masks and colour table, and
// the rows, which are taken right after the table. Pure code over (pointer, size).

#include "graphics/image/DibFormat.h"

#include <cstddef>
#include <cstdint>

namespace bmp {

// The file begins with "BM".
bool isBmp(const uint8_t* data, size_t size);

// Where a BMP file's parts lie. `rowsBytes` is the file's pixel length, bfSize - bfOffBits.
struct File {
    dib::HeaderBlock block;
    size_t rowsOffset;
    int64_t rowsBytes;
};

// Refuses (CannotReadException naming the reader) a file that is not a plain picture the
// DIBs hold: sides outside 1..32768, depths other than 1, 4, 8, 16, 24 and 32, compression
// other than none and bit fields (run-length rows included), a pixel length that is not
// positive or passes the file's end, and rows that the pixel length does not cover.
File read(const uint8_t* data, size_t size);

} // namespace bmp
