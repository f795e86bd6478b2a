// The host tools run at build time and their files reach the tests: the 24-bit BMP pictures
// of make-bmp load into a 32-bit surface with their patterns in place.

#include "graphics/surface/FCVSurface24.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

uint32_t pixelAt(const FCVSurface24& surface, int x, int y)
{
    uint32_t value;
    std::memcpy(&value, surface.pixelAddress(x, y), 4);
    return value & 0xFFFFFF;   // blue in the low byte
}

TEST(HostTools, MadePicturesLoadWithTheirPatterns)
{
    struct Spot {
        const char* file;
        int width, height;
        int x, y;
        uint32_t colour;   // 0xRRGGBB
    } spots[] = {
        {"fixtures/pictures/gradient-33x17.bmp", 33, 17, 0, 0, 0x000080},
        {"fixtures/pictures/gradient-33x17.bmp", 33, 17, 32, 0, 0xFF0080},
        {"fixtures/pictures/gradient-33x17.bmp", 33, 17, 0, 16, 0x00FF80},
        {"fixtures/pictures/gradient-33x17.bmp", 33, 17, 16, 8, 0x7F7F80},
        {"fixtures/pictures/bars-16x4.bmp", 16, 4, 0, 0, 0xFFFFFF},
        {"fixtures/pictures/bars-16x4.bmp", 16, 4, 3, 3, 0xFFFF00},
        {"fixtures/pictures/bars-16x4.bmp", 16, 4, 10, 1, 0xFF0000},
        {"fixtures/pictures/bars-16x4.bmp", 16, 4, 15, 2, 0x000000},
    };
    for (const Spot& s : spots) {
        FCVSurface24 surface(false);
        surface.loadFile(s.file, 0, 0);
        ASSERT_EQ(surface.width(), s.width) << s.file;
        ASSERT_EQ(surface.height(), s.height) << s.file;
        EXPECT_EQ(surface.loadResult(), 24u) << s.file;
        EXPECT_EQ(pixelAt(surface, s.x, s.y), s.colour) << s.file << " at " << s.x << "," << s.y;
    }
}

} // namespace
