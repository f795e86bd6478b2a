/*
 * Copies the first bytes into a zero-padded buffer and compares them with each format's signature
 * in turn, so a short or null input simply fails to match.
 */
#include "graphics/image/ImageSniffer.h"

#include "graphics/image/GyuFormat.h"
#include "graphics/image/McgFormat.h"

#include <algorithm>
#include <cstring>

namespace image {

int detectImageType(const uint8_t* data, size_t size)
{
    uint8_t b[kSniffBytes] = {};
    if (data != nullptr)
        std::memcpy(b, data, std::min(size, kSniffBytes));
    if (gyu::isGyu(b, kSniffBytes))
        return typeGyu;
    if (mcg::isMcg(b, kSniffBytes))
        return typeMcg;
    if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G')
        return typePng;
    // A fifth byte of 0x21 gives 2 and matches; 0x44 gives 4, so it stays unknown.
    if (b[0] == 0x00 && b[1] == 0x00 && b[2] == 0x01 && b[3] == 0xBA)
        return (b[4] >> 4) == 0x2 ? typeMpegProgram : typeUnknown;
    if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return typeJpeg;
    return typeUnknown;
}

} // namespace image
