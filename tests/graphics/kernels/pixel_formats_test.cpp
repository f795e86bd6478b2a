// Grey levels of true-colour pictures, 24-bit row packing and the bitmap header checks.

#include "graphics/image/DibFormat.h"
#include "graphics/kernels/PixelConvert.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Checks pixel conversion and bitmap headers against values worked out by hand. Grey levels are
// tried for single pixels and then through the row version, and packing is checked down to the
// padding bytes. Headers start from pictureHeader, have one field spoiled at a time to be refused,
// and are finally normalised, written as bytes and read back.
TEST(PixelConvert, GreyLevelsCutTheDarkestAndBrightest)
{
    struct Grey {
        uint8_t blue, green, red, level;
    };
    // Both limits are kept as they are: 16 stays 16 and 236 stays 236, while 15 drops to 0 and 237
    // jumps to 255.
    const Grey greys[] = {{15, 15, 15, 0}, {16, 16, 16, 16}, {236, 236, 236, 236}, {237, 237, 237, 255},
        {0, 0, 255, 76}, {255, 0, 0, 27}, {0, 255, 0, 150}};
    for (const Grey& g : greys)
        EXPECT_EQ(convert::greyLevel(g.blue, g.green, g.red), g.level) << int(g.blue) << "," << int(g.green) << "," << int(g.red);
    // The fourth byte of 9 must not change the level: pure red still gives 76.
    const uint8_t pixels[] = {0, 0, 255, 9, 16, 16, 16, 9};
    uint8_t out[2];
    convert::rowToGrey(pixels, 4, 2, out);
    EXPECT_EQ(out[0], 76);
    EXPECT_EQ(out[1], 16);
}

TEST(PixelConvert, PackedRowsArePaddedWithZeros)
{
    // A 5 x 2 picture: rows of 16 bytes, byte 15 of each 0.
    std::vector<uint8_t> bits(5 * 2 * 4, 0xAB);
    // 0xCC differs from both the pixels and the padding, so a padding byte left unwritten shows
    // up.
    std::vector<uint8_t> packed(32, 0xCC);
    ASSERT_EQ(convert::packedRowBytes(5), 16);
    convert::pack32To24(bits.data(), 5, 2, packed.data());
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(packed[row * 16 + i], i < 15 ? 0xAB : 0) << row << " " << i;
    }
}

TEST(DibFormat, OnlyPlainPicturesOfTheDepthPass)
{
    EXPECT_TRUE(dib::isPlainPicture(dib::pictureHeader(13, 3, 8), 8, true));
    // A negative height passes only when the last argument is false.
    EXPECT_TRUE(dib::isPlainPicture(dib::pictureHeader(13, -3, 8), 8, false));
    EXPECT_FALSE(dib::isPlainPicture(dib::pictureHeader(13, -3, 8), 8, true));
    EXPECT_FALSE(dib::isPlainPicture(dib::pictureHeader(13, 3, 24), 8, true));
    EXPECT_FALSE(dib::isPlainPicture(dib::pictureHeader(0, 3, 8), 8, true));
    EXPECT_FALSE(dib::isPlainPicture(dib::pictureHeader(40000, 3, 8), 8, true));
    // INT_MIN has no positive counterpart in an int, so it must be refused before its sign is
    // dropped.
    EXPECT_FALSE(dib::isPlainPicture(dib::pictureHeader(3, INT_MIN, 8), 8, false));
    dib::InfoHeader rle = dib::pictureHeader(13, 3, 8);
    rle.compression = 1;
    EXPECT_FALSE(dib::isPlainPicture(rle, 8, true));
    dib::InfoHeader planes = dib::pictureHeader(13, 3, 8);
    planes.planes = 2;
    EXPECT_FALSE(dib::isPlainPicture(planes, 8, true));
    dib::InfoHeader core = dib::pictureHeader(13, 3, 8);
    core.size = 12;
    EXPECT_FALSE(dib::isPlainPicture(core, 8, true));
    // 13 bytes a row round up to 16, times 3 rows whatever the sign of the height.
    EXPECT_EQ(dib::imageBytes(dib::pictureHeader(13, -3, 8)), 48);
    // 32768 x 4 x 32768 = 2^32, which needs the 64-bit result.
    EXPECT_EQ(dib::imageBytes(dib::pictureHeader(32768, 32768, 32)), int64_t(1) << 32);
}

TEST(DibFormat, NormalisedHeaderAndBytes)
{
    dib::InfoHeader odd = dib::pictureHeader(13, -3, 8);
    odd.size = 124;
    odd.compression = 2;
    odd.clrUsed = 16;
    odd.xPelsPerMeter = 2835;
    const dib::InfoHeader h = dib::normalised(odd, 8);
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.height, 3);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.clrUsed, 0u);
    EXPECT_EQ(h.sizeImage, 48u);
    EXPECT_EQ(h.xPelsPerMeter, 2835);
    uint8_t bytes[40];
    dib::writeInfoHeader(h, bytes);
    EXPECT_EQ(bytes[0], 40);
    EXPECT_EQ(bytes[4], 13);
    EXPECT_EQ(bytes[14], 8);
    const dib::InfoHeader back = dib::readInfoHeader(bytes);
    EXPECT_EQ(back.width, 13);
    EXPECT_EQ(back.sizeImage, 48u);
    uint8_t file[14];
    // 1078 = 14 + 40 + 256 x 4 is where the pixels start, and 48 bytes of them make 1126. Both are
    // stored low byte first: 1126 = 0x0466 gives 0x66, 0x04.
    dib::writeFileHeader(1126, 1078, file);
    EXPECT_EQ(std::vector<uint8_t>(file, file + 14),
        (std::vector<uint8_t>{'B', 'M', 0x66, 0x04, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0}));
}

} // namespace
