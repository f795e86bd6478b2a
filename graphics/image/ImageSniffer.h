#pragma once
// Tells an image file's kind from its first bytes, as the 32-bit surface's loader chooses its
// reader. Pure code.

#include <cstddef>
#include <cstdint>

namespace image {

// What detectImageType answers; the numbers are the loader's own.
enum ImageType : int {
    typeUnknown = 0,
    typeMcg = 1,
    typeGyu = 3,
    typePng = 4,
    typeJpeg = 5,
    typeMpegProgram = 242,   // an MPEG-1 program stream (pack header with the 0010 marker)
};

// Bytes the sniffer looks at; fewer count as zeros.
constexpr size_t kSniffBytes = 8;

int detectImageType(const uint8_t* data, size_t size);

} // namespace image
