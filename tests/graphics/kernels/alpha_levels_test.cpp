// The two alpha scales, their conversions and the soft rim made from a colour key.

#include "support/KernelTestPictures.h"

#include "graphics/kernels/AlphaLevels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace kerneltest;

TEST(AlphaLevels, LevelAndByteTables)
{
    // A level becomes sixteen times its value, so 8 gives 128 and 15 gives 240. Level 16 would
    // overflow a byte at 256 and gives 255, and levels past 16 give 0.
    const int levels[] = {0, 1, 8, 15, 16, 17, 200};
    const int bytes[] = {0, 16, 128, 240, 255, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(alpha::alphaLevelToByte(levels[i]), bytes[i]) << levels[i];
    // The way back is no plain rounding: 8 already counts as level 1, yet 31 is still 1 and not 2.
    // The top step starts at 248, so 247 stays at 15.
    const int values[] = {0, 7, 8, 31, 32, 128, 247, 248, 255};
    const int toLevels[] = {0, 0, 1, 1, 2, 8, 15, 16, 16};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(alpha::alphaByteToLevel(uint8_t(values[i])), toLevels[i]) << values[i];
    // Levels up to 16 stay as they are, while 17 and 250 both drop to 16, which is \x10 in the
    // string.
    uint8_t plane[] = {16, 8, 17, 250};
    alpha::clampAlphaLevels(plane, 4);
    EXPECT_EQ(std::string(plane, plane + 4), std::string("\x10\x08\x10\x10", 4));
}

// The plane's rows from the top as text, one digit pair per byte.
std::string rows(Picture8& plane)
{
    std::string text;
    for (int y = 0; y < plane.height; ++y) {
        for (int x = 0; x < plane.width; ++x)
            text += (x ? " " : "") + std::to_string(plane.get(x, y));
        text += "\n";
    }
    return text;
}

std::string softRim(Picture8& picture, uint8_t key, uint8_t fill = 0)
{
    // The plane starts out filled, so a pixel the kernel leaves alone shows up as the fill value.
    // The scratch buffer has room for one extra pixel on every side.
    Picture8 plane(picture.width, picture.height, fill);
    std::vector<uint8_t> scratch(size_t(picture.width + 2) * (picture.height + 2));
    alpha::buildSoftRim(plane.bytes.data(), plane.pitch, picture.bytes.data(), picture.pitch, picture.width,
        picture.height, key, scratch.data());
    return rows(plane);
}

TEST(AlphaLevels, SoftRimOfABlockOnAKeyBackground)
{
    const std::string expected =
        "0 0 0 0 0 0 0\n"
        "0 4 8 8 8 4 0\n"
        "0 8 12 12 12 8 0\n"
        "0 8 12 16 12 8 0\n"
        "0 8 12 12 12 8 0\n"
        "0 4 8 8 8 4 0\n"
        "0 0 0 0 0 0 0\n";
    // A zero and a nonzero key must give the same rim; the block's 5 differs from both.
    for (uint8_t background : {0, 9}) {
        Picture8 picture(7, 7, background);
        for (int y = 1; y <= 5; ++y)
            for (int x = 1; x <= 5; ++x)
                *picture.at(x, y) = 5;
        EXPECT_EQ(softRim(picture, background), expected) << int(background);
    }
}

TEST(AlphaLevels, SoftRimAroundAKeyedCorner)
{
    // The keyed pixel keeps the fill value 3. Its neighbours rise through 8 and 12 to 16 with the
    // steps along rows and columns.
    Picture8 bottomRight(4, 4, 1);
    *bottomRight.at(3, 3) = 0;
    EXPECT_EQ(softRim(bottomRight, 0, 3),
        "16 16 16 16\n"
        "16 16 16 12\n"
        "16 16 12 8\n"
        "16 12 8 3\n");
    Picture8 topLeft(4, 4, 1);
    *topLeft.at(0, 0) = 0;
    EXPECT_EQ(softRim(topLeft, 0, 3),
        "3 8 12 16\n"
        "8 12 16 16\n"
        "12 16 16 16\n"
        "16 16 16 16\n");
    // The picture's own border does not count as key, so without a keyed pixel every level is 16.
    Picture8 noKey(3, 2, 1);
    EXPECT_EQ(softRim(noKey, 0), "16 16 16\n16 16 16\n");
}

} // namespace
