// The image sniffer's answers for the first bytes of a file.

#include "graphics/image/ImageSniffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ImageSniffer, FirstBytesGiveTheType)
{
    struct Case {
        std::vector<uint8_t> bytes;
        int type;
    };
    const Case cases[] = {
        {{0x47, 0x59, 0x55, 0x1A, 0, 0, 0, 0}, image::typeGyu},
        {{'M', 'C', 'G', ' ', 1, 2, 3, 4}, image::typeMcg},
        {{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, image::typePng},
        {{0x89, 0x50, 0x4E, 0x47}, image::typePng},                 // the signature's start is enough
        {{0x00, 0x00, 0x01, 0xBA, 0x21, 0, 0, 0}, image::typeMpegProgram},
        {{0x00, 0x00, 0x01, 0xBA, 0x44, 0, 0, 0}, image::typeUnknown},   // an MPEG-2 pack header
        {{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F'}, image::typeJpeg},
        {{0xFF, 0xD8, 0xFF, 0xDB}, image::typeJpeg},
        {{0xFF, 0xD8, 0xFE, 0xE0}, image::typeUnknown},
        {{'B', 'M', 0, 0, 0, 0, 0, 0}, image::typeUnknown},       // BMP is told by the DIB reader
        {{'M', 'C', 'G'}, image::typeUnknown},
        {{}, image::typeUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image::detectImageType(c.bytes.data(), c.bytes.size()), c.type) << "case of " << c.bytes.size() << " bytes";
    EXPECT_EQ(image::detectImageType(nullptr, 8), image::typeUnknown);
}

} // namespace
