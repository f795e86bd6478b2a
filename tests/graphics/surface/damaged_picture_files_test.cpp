// Damaged and unsupported picture files into both surfaces: none ends the load. A file whose
// bytes a reader refuses gives the placeholder (blue 32 x 32 in 8 bits, red in 32) and a line
// on the debugger output with its name; a picture of a kind the surface does not take leaves
// the surface as it was; rows that end early or run over keep what the file holds; a picture
// without rows says so in a box before its placeholder.

#include "support/DebugOutputCapture.h"
#include "support/DialogDriver.h"
#include "support/PictureTestFiles.h"
#include "support/SurfaceTestHelpers.h"
#include "support/TestPaths.h"

#include "graphics/image/DibFormat.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

Bytes cutTo(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

Bytes changed(Bytes bytes, size_t at, uint32_t value)
{
    put32(bytes, at, value);
    return bytes;
}

// A BMP of 4 x 2 pixels whose file header gives 16 bytes of rows, all index 1, after a
// table of our two colours.
Bytes bmpFile(int bits, uint32_t compression, uint32_t colors)
{
    const uint32_t tableBytes = 4 * 2, rowsBytes = 16;
    Bytes file(14 + 40 + tableBytes + rowsBytes, 1);
    dib::writeFileHeader(uint32_t(file.size()), 14 + 40 + tableBytes, file.data());
    dib::writeInfoHeader(dib::InfoHeader{40, 4, 2, 1, uint16_t(bits), compression, 0, 0, 0, colors, 0}, file.data() + 14);
    const Bytes table = picturetest::colorEntries(2);
    std::copy(table.begin(), table.end(), file.begin() + 14 + 40);
    return file;
}

// 8-bit pictures of our pattern: pixel (x, y) is palette index patternByte(x, y, 0).
Bytes mcgFile(int width, int height, uint16_t bits = 8)
{
    return mcg::write(picturetest::mcgPicture(width, height, bits, bits == 8 ? 256 : 4));
}

gyu::Picture gyuPicture(int width, int height, int bits, uint32_t coding)
{
    gyu::Picture picture = picturetest::gyuPicture(width, height, bits, coding, gyu::kNotScrambled);
    if (bits != 8)
        picture.colors.clear();
    return picture;
}

Bytes gyuFile(int width, int height, int bits, uint32_t coding) { return gyu::write(gyuPicture(width, height, bits, coding)); }

size_t gyuPlaneStart(const Bytes& file) { return gyu::kHeaderBytes + 4 * size_t(file[32] | file[33] << 8); }

enum class Outcome {
    unchanged,     // a picture the surface does not take
    placeholder,   // bytes the reader refuses
    decoded,       // what was decoded, at the header's size
};

struct Spot {
    int x, y;
    uint8_t index;   // the palette index; its colour is colorEntries' (index, 255 - index, index / 2)
};

struct Damaged {
    const char* what;
    Bytes file;
    Outcome outcome;
    int width, height;
    std::vector<Spot> spots;
};

std::vector<Damaged> damagedFiles()
{
    const auto pattern = [](int x, int y) { return picturetest::patternByte(x, y, 0); };
    const Bytes mcg = mcgFile(16, 8);
    const size_t mcgRows = mcg::kHeaderBytes + 4 * 256;
    const Bytes ring = gyuFile(16, 8, 8, gyu::codingRing);
    const Bytes lzss2 = gyuFile(16, 8, 8, gyu::codingLzss2);
    gyu::Picture withAlpha = gyuPicture(4, 2, 8, gyu::codingRaw);
    withAlpha.alpha = picturetest::alphaRows(4, 2, true, false);
    withAlpha.alpha256 = true;
    const size_t bmpRows = 14 + 40 + 8;
    return {
        {"a run-length BMP", bmpFile(8, dib::kRle8, 2), Outcome::unchanged, 0, 0, {}},
        {"a 16-bit BMP", bmpFile(16, dib::kRgb, 0), Outcome::unchanged, 0, 0, {}},
        // Rows are stored bottom row first: the bottom one is there, the top one from its second pixel is 0.
        {"a BMP cut in its rows", cutTo(bmpFile(8, dib::kRgb, 2), bmpRows + 5), Outcome::decoded, 4, 2,
            {{3, 1, 1}, {0, 0, 1}, {1, 0, 0}, {3, 0, 0}}},
        {"a BMP without rows", cutTo(bmpFile(8, dib::kRgb, 2), bmpRows), Outcome::decoded, 4, 2, {{0, 1, 0}, {3, 0, 0}}},
        {"a BMP whose 256 colours pass its end", bmpFile(8, dib::kRgb, 256), Outcome::decoded, 4, 2, {{0, 1, 0}, {3, 0, 0}}},
        {"a BMP whose colours pass its end", bmpFile(8, dib::kRgb, 0x1000), Outcome::placeholder, 0, 0, {}},
        {"an MCG of 257 colours", changed(mcg, 44, 257), Outcome::placeholder, 0, 0, {}},
        {"an MCG of two bits", mcgFile(8, 2, 2), Outcome::unchanged, 0, 0, {}},
        // Rows are packed top row first: the top one stays, the bottom one is never reached.
        {"an MCG cut in its rows", cutTo(mcg, mcgRows + (mcg.size() - mcgRows) / 2), Outcome::decoded, 16, 8,
            {{0, 0, pattern(0, 0)}, {15, 7, 0}}},
        {"an MCG short of its last byte", cutTo(mcg, mcg.size() - 1), Outcome::decoded, 16, 8, {{0, 0, pattern(0, 0)}}},
        {"a GYU cut in its header", cutTo(ring, 20), Outcome::placeholder, 0, 0, {}},
        {"a GYU cut in its colours", cutTo(ring, gyu::kHeaderBytes + 512), Outcome::placeholder, 0, 0, {}},
        {"a GYU of four bits", changed(ring, 12, 4), Outcome::unchanged, 0, 0, {}},
        {"a GYU of four bits with an alpha plane", changed(gyu::write(withAlpha), 12, 4), Outcome::unchanged, 0, 0, {}},
        {"a GYU of a depth no DIB holds", changed(ring, 12, 0x10008), Outcome::placeholder, 0, 0, {}},
        {"a GYU of 16 bits", gyuFile(4, 2, 16, gyu::codingRaw), Outcome::unchanged, 0, 0, {}},
        // Rows are stored bottom row first: the bottom one stays, the top one is never reached.
        {"a GYU cut in its packed rows", cutTo(ring, gyuPlaneStart(ring) + (ring.size() - gyuPlaneStart(ring)) / 2),
            Outcome::decoded, 16, 8, {{0, 7, pattern(0, 7)}, {15, 0, 0}}},
        // Eight rows packed, four in the header: the four stored first are the picture.
        {"a GYU whose packed rows run over", changed(ring, 20, 4), Outcome::decoded, 16, 4,
            {{0, 0, pattern(0, 4)}, {15, 3, pattern(15, 7)}}},
        {"a GYU of format B without its end", cutTo(lzss2, lzss2.size() - 3), Outcome::decoded, 16, 8,
            {{15, 0, pattern(15, 0)}, {0, 7, pattern(0, 7)}}},
        {"a raw GYU cut in its rows", cutTo(gyuFile(4, 2, 8, gyu::codingRaw), gyu::kHeaderBytes + 1024 + 6),
            Outcome::decoded, 4, 2, {{1, 1, pattern(1, 1)}, {2, 0, 0}}},
    };
}

DWORD colourOf(uint8_t index) { return DWORD(index / 2) << 16 | DWORD(255 - index) << 8 | index; }

// Blue 32 x 32 in 8 bits, red in 32, neither with an alpha plane.
void expectPlaceholders(const FCVSurface& indexed, const FCVSurface24& deep, const std::string& what)
{
    ASSERT_EQ(indexed.width(), 32) << what;
    EXPECT_EQ(indexed.height(), 32) << what;
    EXPECT_EQ(indexed.getPixel(31, 31), 0) << what;
    EXPECT_EQ(indexed.colorTable()[0].rgbBlue, 255) << what;
    EXPECT_EQ(indexed.colorTable()[0].rgbRed, 0) << what;
    EXPECT_EQ(indexed.alphaSurface(), nullptr) << what;
    ASSERT_EQ(deep.width(), 32) << what;
    EXPECT_EQ(surfacetest::pixelOf(deep, 31, 31), 0x00FF0000u) << what;
    EXPECT_EQ(deep.alphaSurface(), nullptr) << what;
}

TEST(DamagedPictureFiles, NoneEndsTheLoad)
{
    const std::string name = testsupport::scratchDir() + "\\damaged.pic";
    for (const Damaged& d : damagedFiles()) {
        testsupport::writeFileBytes(name, std::string(d.file.begin(), d.file.end()));
        const DebugOutputCapture trace;
        FCVSurface indexed(3, 2, 4);
        FCVSurface24 deep(3, 2);
        surfacetest::setPixel(deep, 2, 1, 0x123456);
        EXPECT_NO_THROW(indexed.loadFile(name.c_str(), 0, 0)) << d.what;
        EXPECT_NO_THROW(deep.loadFile(name.c_str(), 0, 0)) << d.what;
        switch (d.outcome) {
        case Outcome::unchanged:
            EXPECT_EQ(indexed.width(), 3) << d.what;
            EXPECT_EQ(indexed.getPixel(2, 1), 4) << d.what;
            EXPECT_EQ(deep.width(), 3) << d.what;
            EXPECT_EQ(surfacetest::pixelOf(deep, 2, 1), 0x123456u) << d.what;
            break;
        case Outcome::placeholder:
            expectPlaceholders(indexed, deep, d.what);
            EXPECT_NE(trace.text().find(name + ": "), std::string::npos) << d.what << ": " << trace.text();
            break;
        case Outcome::decoded:
            ASSERT_EQ(indexed.width(), d.width) << d.what;
            ASSERT_EQ(indexed.height(), d.height) << d.what;
            ASSERT_EQ(deep.width(), d.width) << d.what;
            ASSERT_EQ(deep.height(), d.height) << d.what;
            for (const Spot& spot : d.spots) {
                EXPECT_EQ(indexed.getPixel(spot.x, spot.y), spot.index) << d.what << " at " << spot.x << ", " << spot.y;
                EXPECT_EQ(surfacetest::pixelOf(deep, spot.x, spot.y) & 0xFFFFFF, colourOf(spot.index))
                    << d.what << " at " << spot.x << ", " << spot.y;
            }
            break;
        }
    }
}

// An MCG or GYU header with a side of 0, or an MCG of no depth, is a DIB without rows: one
// box says so, then the placeholder shows.
TEST(DamagedPictureFiles, PicturesWithoutRowsSayItInABoxBeforeThePlaceholder)
{
    const Bytes mcg = mcgFile(16, 8);
    gyu::Picture withAlpha = gyuPicture(4, 2, 8, gyu::codingRing);
    withAlpha.alpha = picturetest::alphaRows(4, 2, false, false);
    struct Empty {
        const char* what;
        Bytes file;
        const char* sides;   // the box's last lines
    };
    const Empty empties[] = {
        {"an MCG of no width", changed(mcg, 28, 0), "color depth:8\nwidth:0\nheight:8"},
        {"an MCG of no height", changed(mcg, 32, 0), "color depth:8\nwidth:16\nheight:0"},
        {"an MCG of no depth", changed(mcg, 36, 0), "color depth:0\nwidth:16\nheight:8"},
        {"a GYU of no width", changed(gyuFile(16, 8, 8, gyu::codingRing), 16, 0), "color depth:8\nwidth:0\nheight:8"},
        {"a GYU of no height with an alpha plane", changed(gyu::write(withAlpha), 20, 0), "color depth:8\nwidth:4\nheight:0"},
    };
    const std::string name = testsupport::scratchDir() + "\\empty.pic";
    for (const Empty& e : empties) {
        testsupport::writeFileBytes(name, std::string(e.file.begin(), e.file.end()));
        const std::string text = std::string("FCDibの作成に失敗しました(A)\n") + e.sides;
        FCVSurface indexed(3, 2, 4);
        {
            testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
            indexed.loadFile(name.c_str(), 0, 0);
            EXPECT_TRUE(driver.sawDialog()) << e.what;
            EXPECT_EQ(driver.title(), "FCString class") << e.what;
            EXPECT_EQ(driver.text(), text) << e.what;
        }
        FCVSurface24 deep(3, 2);
        {
            testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
            deep.loadFile(name.c_str(), 0, 0);
            EXPECT_TRUE(driver.sawDialog()) << e.what;
            EXPECT_EQ(driver.text(), text) << e.what;
        }
        expectPlaceholders(indexed, deep, e.what);
    }
}

} // namespace
