// MCG pictures through our writer and the reader: the packed DIB they give, the palette and
// its flags, and the headers the reader refuses.

#include "support/PictureTestFiles.h"

#include "core/Diagnostic.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/McgFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes decode(const Bytes& file)
{
    const mcg::Header header = mcg::readHeader(file.data(), file.size());
    Bytes out(mcg::packedDibBytes(header), 0);
    mcg::decode(file.data(), file.size(), header, out.data());
    return out;
}

void put32(Bytes& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

TEST(McgFormat, RoundTripsGiveBottomUpPackedDibs)
{
    struct Case {
        int width, height;
        uint16_t bits;
        int colors;
    };
    const Case cases[] = {{5, 3, 8, 256}, {1, 1, 8, 16}, {7, 4, 24, 0}, {3, 2, 32, 0}, {9, 5, 16, 0}, {13, 2, 4, 16},
        {64, 3, 1, 2}, {300, 200, 8, 256}};
    for (const Case& c : cases) {
        const mcg::Picture picture = picturetest::mcgPicture(c.width, c.height, c.bits, c.colors);
        const Bytes file = mcg::write(picture);
        const Bytes dib = decode(file);
        const dib::InfoHeader h = dib::readInfoHeader(dib.data());
        EXPECT_EQ(h.size, 40u);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
        EXPECT_EQ(h.bitCount, c.bits);
        EXPECT_EQ(h.clrUsed, uint32_t(c.colors));
        const uint8_t* table = dib.data() + 40;
        for (int i = 0; i < c.colors; ++i) {
            EXPECT_EQ(table[4 * i + 2], uint8_t(i / 2)) << "red of colour " << i;
            EXPECT_EQ(table[4 * i + 3], 0) << "the flag byte is cleared in the DIB";
        }
        const size_t row = size_t(mcg::rowBytes(mcg::readHeader(file.data(), file.size())));
        const uint8_t* rows = table + 4 * c.colors;
        for (int y = 0; y < c.height; ++y)
            ASSERT_EQ(std::memcmp(rows + size_t(c.height - 1 - y) * row, picture.rows.data() + size_t(y) * row, row), 0)
                << c.width << "x" << c.height << "x" << c.bits << ": image row " << y;
    }
}

TEST(McgFormat, RowsTurnAroundTheMiddle)
{
    for (int height : {2, 3}) {
        mcg::Picture picture = picturetest::mcgPicture(4, height, 8, 2);
        for (int y = 0; y < height; ++y)
            std::fill_n(picture.rows.begin() + 4 * y, 4, uint8_t(10 + y));
        const Bytes dib = decode(mcg::write(picture));
        const uint8_t* rows = dib.data() + 40 + 8;
        for (int stored = 0; stored < height; ++stored)
            EXPECT_EQ(rows[4 * stored], 10 + height - 1 - stored) << height << " rows, stored row " << stored;
    }
}

TEST(McgFormat, BitFieldsKeepTheirMasks)
{
    mcg::Picture picture = picturetest::mcgPicture(3, 2, 32, 0);
    picture.compression = 3;
    picture.masks[0] = 0xFF0000;
    picture.masks[1] = 0xFF00;
    picture.masks[2] = 0xFF;
    const Bytes dib = decode(mcg::write(picture));
    EXPECT_EQ(dib::readInfoHeader(dib.data()).compression, 3u);
    uint32_t masks[3];
    std::memcpy(masks, dib.data() + 40, sizeof masks);
    EXPECT_EQ(masks[0], 0xFF0000u);
    EXPECT_EQ(masks[2], 0xFFu);
    EXPECT_EQ(dib[52], picture.rows[12]) << "the rows follow the masks, bottom row first";
}

TEST(McgFormat, ThePaletteComesFromTheFileWhateverItsRows)
{
    mcg::Picture picture = picturetest::mcgPicture(2, 2, 8, 10);
    picture.colors[4 * 3 + 3] = 7;
    Bytes file = mcg::write(picture);
    int flags[256];
    std::fill_n(flags, 256, -1);
    mcg::readPaletteFlags(file.data(), file.size(), flags);
    EXPECT_EQ(flags[3], 7);
    EXPECT_EQ(flags[5], 5);
    EXPECT_EQ(flags[10], 0) << "beyond the file's colours";
    EXPECT_EQ(flags[255], 0);
    EXPECT_EQ(decode(file)[40 + 4 * 3 + 3], 0);

    // Rows the decoder refuses leave the table readable.
    put32(file, 28, 0);
    EXPECT_THROW(decode(file), CannotReadException);
    uint8_t table[4 * 256];
    ASSERT_EQ(mcg::readPalette(file.data(), file.size(), table), 10u);
    EXPECT_EQ(std::memcmp(table, picture.colors.data(), 40), 0);

    Bytes many = file;
    put32(many, 44, 257);
    EXPECT_THROW(mcg::paletteColors(many.data(), many.size()), CannotReadException) << "257 colours";
    const Bytes cut(file.begin(), file.begin() + 64 + 4 * 10 - 1);
    EXPECT_THROW(mcg::paletteColors(cut.data(), cut.size()), CannotReadException) << "a table past the end";
}

TEST(McgFormat, DamagedHeadersAreRefused)
{
    const Bytes good = mcg::write(picturetest::mcgPicture(6, 4, 8, 16));
    struct Damage {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    const Damage damages[] = {
        {"no magic", 0, 0x0047434Du},   // "MCG" without its blank
        {"no width", 28, 0},
        {"a negative height", 32, 0xFFFFFFFEu},
        {"a side beyond 32768", 28, 40000},
        {"no bits per pixel", 36, 0},
        {"257 colours", 44, 257},
        {"no colours at 8 bits", 44, 0},
        {"an unpacked size short of the rows", 40, 4 * 8 - 1},
        {"an unpacked size the rows do not fill beyond 2 GB", 40, 0xFFFFFFF0u},
        {"a table past the end", 44, 200},
    };
    for (const Damage& d : damages) {
        Bytes file = good;
        put32(file, d.offset, d.value);
        EXPECT_THROW(decode(file), CannotReadException) << d.what;
    }
}

} // namespace
