// MCG pictures through our writer and the reader: the packed DIB they give, the palette and
// its flags, and the headers the reader refuses.

#include "support/PictureTestFiles.h"

#include "core/Diagnostic.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/McgFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Sizes the output from the header before unpacking, so the header has to be read first. A refusal
// in any of the three calls leaves as an exception, which the tests of damaged files rely on.
Bytes decode(const Bytes& file)
{
    const mcg::Header header = mcg::readHeader(file.data(), file.size());
    Bytes out(mcg::packedDibBytes(header), 0);
    mcg::decode(file.data(), file.size(), header, out.data());
    return out;
}

// Writes in the host's byte order and checks no bounds: `at + 4` must not exceed the size of
// `bytes`.
void put32(Bytes& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

// A header field of a file set to another value.
struct HeaderWord {
    const char* what;
    // Counted in bytes from the start of the file. The cases below use 28 for the width, 32 for
    // the height, 36 for the depth, 40 for the unpacked size and 44 for the colour count.
    size_t offset;
    uint32_t value;
};

// Works on a copy, so one good file serves all cases and each differs from it in a single field.
Bytes withWord(const Bytes& file, const HeaderWord& word)
{
    Bytes changed = file;
    put32(changed, word.offset, word.value);
    return changed;
}

TEST(McgFormat, RoundTripsGiveBottomUpPackedDibs)
{
    struct Case {
        int width, height;
        uint16_t bits;
        int colors;
    };
    // Most of these widths leave rows that need padding to a multiple of 4 bytes: 7 pixels of 24
    // bits are 21 bytes, stored as 24, and 13 pixels of 4 bits are 7, stored as 8. 64 pixels of 1
    // bit fill their 8 bytes exactly.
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
            // A colour takes four bytes, blue, green, red and the flag, so red is at offset 2.
            EXPECT_EQ(table[4 * i + 2], uint8_t(i / 2)) << "red of colour " << i;
            EXPECT_EQ(table[4 * i + 3], 0) << "the flag byte is cleared in the DIB";
        }
        const size_t row = size_t(mcg::rowBytes(mcg::readHeader(file.data(), file.size())));
        const uint8_t* rows = table + 4 * c.colors;
        // The picture holds its rows top first and the DIB bottom first: of 3 rows, image row 0 is
        // compared with stored row 2.
        for (int y = 0; y < c.height; ++y)
            ASSERT_EQ(std::memcmp(rows + size_t(c.height - 1 - y) * row, picture.rows.data() + size_t(y) * row, row), 0)
                << c.width << "x" << c.height << "x" << c.bits << ": image row " << y;
    }
}

TEST(McgFormat, RowsTurnAroundTheMiddle)
{
    // An even height has every row change place; an odd one also has a middle row that must stay
    // where it is. For 3 rows the stored values are 12, 11, 10.
    for (int height : {2, 3}) {
        mcg::Picture picture = picturetest::mcgPicture(4, height, 8, 2);
        for (int y = 0; y < height; ++y)
            std::fill_n(picture.rows.begin() + 4 * y, 4, uint8_t(10 + y));
        const Bytes dib = decode(mcg::write(picture));
        // The rows follow the 40-byte header and two colours of 4 bytes. Four 8-bit pixels make a
        // row without padding, hence the steps of 4.
        const uint8_t* rows = dib.data() + 40 + 8;
        for (int stored = 0; stored < height; ++stored)
            EXPECT_EQ(rows[4 * stored], 10 + height - 1 - stored) << height << " rows, stored row " << stored;
    }
}

// The row length is taken whole: a 16-bit one would turn rows of 65600 bytes as rows of 64.
TEST(McgFormat, RowsLongerThan65535BytesTurnWhole)
{
    const mcg::Picture picture = picturetest::mcgPicture(16400, 3, 32, 0);
    const size_t row = 16400 * 4;
    // The comparisons below read three whole rows from the picture, so a shorter one must stop the
    // test here.
    ASSERT_EQ(picture.rows.size(), 3 * row);
    const Bytes dib = decode(mcg::write(picture));
    const uint8_t* rows = dib.data() + 40;
    for (int stored = 0; stored < 3; ++stored)
        EXPECT_TRUE(std::equal(rows + stored * row, rows + (stored + 1) * row, picture.rows.begin() + (2 - stored) * row))
            << "stored row " << stored;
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
    // Three masks of 4 bytes put the rows at 40 + 12 = 52. A row is 3 * 4 = 12 bytes, so
    // `rows[12]` begins the second and bottom image row.
    EXPECT_EQ(dib[52], picture.rows[12]) << "the rows follow the masks, bottom row first";
}

TEST(McgFormat, ThePaletteComesFromTheFileWhateverItsRows)
{
    mcg::Picture picture = picturetest::mcgPicture(2, 2, 8, 10);
    picture.colors[4 * 3 + 3] = 7;
    Bytes file = mcg::write(picture);
    int flags[256];
    // -1 is no byte value, so the zeros expected beyond the colours prove that those entries were
    // written, not left alone.
    std::fill_n(flags, 256, -1);
    mcg::readPaletteFlags(file.data(), file.size(), flags);
    EXPECT_EQ(flags[3], 7);
    EXPECT_EQ(flags[5], 5);
    EXPECT_EQ(flags[10], 0) << "beyond the file's colours";
    EXPECT_EQ(flags[255], 0);
    EXPECT_EQ(decode(file)[40 + 4 * 3 + 3], 0);

    // The palette is read whatever the header says, as far as the data hold it: a header the
    // decoder refuses, more than 256 colours, a table that the end cuts.
    put32(file, 32, 0xFFFFFFFE);
    EXPECT_THROW(decode(file), CannotReadException);
    EXPECT_EQ(mcg::storedColors(file.data(), file.size()), 10u);
    EXPECT_EQ(mcg::heldPaletteBytes(10, file.size()), 40u);
    Bytes many = file;
    put32(many, 44, 257);
    // The data now hold 1200 bytes from the table's start at 64, enough for the 4 * 257 = 1028 the
    // count asks for. The flag of entry 255 lies at 64 + 1023, within the 0x33 filler.
    many.resize(64 + 4 * 300, 0x33);
    EXPECT_EQ(mcg::storedColors(many.data(), many.size()), 257u);
    EXPECT_EQ(mcg::heldPaletteBytes(257, many.size()), 4u * 257);
    mcg::readPaletteFlags(many.data(), many.size(), flags);
    EXPECT_EQ(flags[3], 7);
    EXPECT_EQ(flags[255], 0x33) << "the table as stored runs over the rows";
    // One byte short of the table: the missing byte is the flag of colour 9, while colour 8 is
    // still whole.
    const Bytes cut(file.begin(), file.begin() + 64 + 4 * 10 - 1);
    EXPECT_EQ(mcg::heldPaletteBytes(10, cut.size()), 39u);
    mcg::readPaletteFlags(cut.data(), cut.size(), flags);
    EXPECT_EQ(flags[8], 8);
    EXPECT_EQ(flags[9], 0) << "past the end";
    // The count occupies bytes 44 to 47, so 48 bytes are the fewest that hold it.
    EXPECT_EQ(mcg::storedColors(file.data(), 48), 10u);
    EXPECT_EQ(mcg::storedColors(file.data(), 47), 0u) << "a count cut short";
}

// A side or a depth of 0 is a picture without rows: its header and colours, for the DIB
// reader to say so.
TEST(McgFormat, NoSideOrNoDepthGivesAHeaderWithoutRows)
{
    const Bytes good = mcg::write(picturetest::mcgPicture(6, 4, 8, 16));
    // Zero is accepted here, unlike the negative sides in the test of damaged headers.
    const HeaderWord empties[] = {{"no width", 28, 0}, {"no height", 32, 0}, {"no bits per pixel", 36, 0}};
    for (const HeaderWord& e : empties) {
        const Bytes dib = decode(withWord(good, e));
        const dib::PackedDib packed = dib::readPacked(dib.data(), dib.size(), "test");
        EXPECT_EQ(packed.rowsBytes, 0) << e.what;
        EXPECT_EQ(packed.rowsOffset, 40u + 4 * 16) << e.what;
        EXPECT_EQ(dib[40 + 4 * 5], 5) << e.what << ": the colours are there";
    }
}

TEST(McgFormat, DamagedHeadersAreRefused)
{
    const Bytes good = mcg::write(picturetest::mcgPicture(6, 4, 8, 16));
    // The good file has rows of 8 bytes, 6 padded to 8, so its four rows need 32 unpacked bytes
    // and 31 is one too few. A table of 200 colours would need 800 bytes after the first 64, far
    // more than this file holds.
    const HeaderWord damages[] = {
        {"no magic", 0, 0x0047434Du},   // "MCG" without its blank
        {"a negative width", 28, 0xFFFFFFFFu},
        {"a negative height", 32, 0xFFFFFFFEu},
        {"a side beyond 32768", 28, 40000},
        {"257 colours", 44, 257},
        {"no colours at 8 bits", 44, 0},
        {"an unpacked size short of the rows", 40, 4 * 8 - 1},
        {"an unpacked size the rows do not fill beyond 2 GB", 40, 0xFFFFFFF0u},
        {"a table past the end", 44, 200},
    };
    for (const HeaderWord& d : damages)
        EXPECT_THROW(decode(withWord(good, d)), CannotReadException) << d.what;
}

} // namespace
