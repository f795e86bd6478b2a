// The surfaces' files: the 8-bit and 24-bit BMP layouts, loading them back, the serial forms
// (round trips, a foreign tag, damaged headers), the scrambled BMPs and the clipboard DIB.

#include "support/TestPaths.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Tests share this directory and reuse some names, so a file must be written before it is read
// within the same test.
std::string scratch(const char* name) { return testsupport::scratchDir() + "\\" + name; }

// The value is copied out because header fields lie at offsets such as 2 and 10, which are not
// aligned for a 32-bit read. The four bytes must lie within the string, so callers check its size
// first.
uint32_t read32(const std::string& bytes, size_t at)
{
    uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// Values differ from pixel to pixel up to 16 columns: (12, 2) holds 45. Colour 1 has three
// different parts, so swapped channels show up.
FCVSurface pattern8(int width, int height)
{
    FCVSurface surface(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *surface.pixelAddress(x, y) = BYTE(16 * y + x + 1);
    surface.setPaletteEntry(1, 10, 20, 30);
    return surface;
}

// Blue, green and red follow x, y and their sum, so a flipped row or swapped channel changes the
// picture. The fourth byte stays as the constructor left it, and the later memcmp calls include
// it.
FCVSurface24 pattern32(int width, int height)
{
    FCVSurface24 surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = surface.pixelAddress(x, y);
            p[0] = BYTE(x);
            p[1] = BYTE(y);
            p[2] = BYTE(x + y + 100);
        }
    return surface;
}

// A longer file already there: a save writes over its start and leaves the rest, past the
// end that the new file header gives.
constexpr size_t kLongerFileBytes = 5000;
// The file object ends with the function, so the save that follows can open the name again. The
// filler 'x' is not 0, which makes padding that was skipped instead of written visible.
void leaveLongerFile(const std::string& name)
{
    FCFile old(name.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
    const std::string filler(kLongerFileBytes, 'x');
    old.write(filler.data(), DWORD(filler.size()));
}

TEST(SurfaceFiles, EightBitBmpLayoutAndLoad)
{
    const std::string name = scratch("picture8.bmp");
    leaveLongerFile(name);
    FCVSurface surface = pattern8(13, 3);
    surface.saveBmp(scratch("picture8.txt").c_str()); // the extension becomes .bmp
    const std::string bytes = testsupport::readFileBytes(name);
    ASSERT_EQ(bytes.size(), kLongerFileBytes);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // 14 + 40 header bytes and 256 colours of 4 bytes make 1078, where the pixels begin; 3 rows of
    // 16 bytes bring the end to 1126.
    EXPECT_EQ(read32(bytes, 2), 1126u);
    EXPECT_EQ(bytes[1125], 0) << "the top row's padding";
    EXPECT_EQ(bytes.substr(1126), std::string(kLongerFileBytes - 1126, 'x')) << "the old tail";
    EXPECT_EQ(read32(bytes, 10), 1078u);
    EXPECT_EQ(read32(bytes, 14), 40u);
    EXPECT_EQ(read32(bytes, 18), 13u);
    EXPECT_EQ(read32(bytes, 22), 3u);
    // Colours are stored blue, green, red, spare from byte 54 on, so colour 1 starts at 58 and its
    // red is at 60.
    EXPECT_EQ(uint8_t(bytes[54 + 4 + 2]), 10);          // entry 1's red
    EXPECT_EQ(uint8_t(bytes[1078]), 16 * 2 + 1);         // the bottom row first
    EXPECT_EQ(uint8_t(bytes[1078 + 13]), 0);             // row padding

    FCVSurface loaded(2, 2, 0);
    // The file is still 5000 bytes long here, so the load also has to cope with bytes after the
    // picture. The surface starts at 2 x 2 and takes the file's size.
    loaded.loadFile(name.c_str(), 0, 0);
    ASSERT_EQ(loaded.width(), 13);
    EXPECT_EQ(loaded.getPixel(12, 2), 16 * 2 + 13);
    EXPECT_EQ(loaded.colorTable()[1].rgbRed, 10);
}

// A BMP with a 108-byte header and a short colour count loads, and is written back with the
// normalised 40-byte header and all 256 colours; one whose rows are cut short shows the rows
// it holds and zeros after them.
TEST(SurfaceFiles, ForeignBmpHeadersAreNormalisedAndRowsCutShortAreZero)
{
    // The colours follow the long header at byte 122 and the pixels start at 130. Two rows of 3
    // pixels, padded to 4 bytes, make the last 8 bytes.
    const int headerBytes = 108, colors = 2, offset = 14 + headerBytes + 4 * colors;
    std::string file(offset + 8, '\0');
    file[0] = 'B';
    file[1] = 'M';
    const uint32_t size = uint32_t(file.size());
    std::memcpy(&file[2], &size, 4);
    std::memcpy(&file[10], &offset, 4);
    // The first 40 bytes of the longer header have this layout; the other 68 stay zero. biSize has
    // to say 108, because the place of the colour table follows from it.
    BITMAPINFOHEADER header{};
    header.biSize = headerBytes;
    header.biWidth = 3;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biClrUsed = colors;
    header.biSizeImage = 999; // wrong, and repaired
    std::memcpy(&file[14], &header, sizeof header);
    file[14 + headerBytes + 4 + 2] = char(200);   // colour 1: red 200
    file[offset] = 1;                             // the bottom row's first pixel
    const std::string name = scratch("v4.bmp");
    {
        // The block closes the file before loadFile opens the same name.
        FCFile out(name.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        out.write(file.data(), DWORD(file.size()));
    }
    FCVSurface surface(1, 1, 0);
    surface.loadFile(name.c_str(), 0, 0);
    ASSERT_EQ(surface.width(), 3);
    // Rows are stored bottom first, so the first pixel byte of the file is row 1 of this two-row
    // picture.
    EXPECT_EQ(surface.getPixel(0, 1), 1);
    EXPECT_EQ(surface.colorTable()[1].rgbRed, 200);
    surface.saveBmp(scratch("v4-saved.bmp").c_str());
    const std::string saved = testsupport::readFileBytes(scratch("v4-saved.bmp"));
    // Two colours came in and 256 go out: the full 1078 bytes before the pixels, then the two rows
    // of 4.
    ASSERT_EQ(saved.size(), 1078u + 8);
    EXPECT_EQ(read32(saved, 14), 40u);
    EXPECT_EQ(read32(saved, 14 + 32), 0u); // no colour count: all 256 follow

    file[offset + 4 + 1] = 1;                     // the top row's second pixel, then cut off
    {
        FCFile out(name.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        // Dropping 3 of 138 bytes leaves bytes 0 to 134. The bottom row survives with the first
        // byte of the top row, and the 1 just set at byte 135 is gone.
        out.write(file.data(), DWORD(file.size() - 3));
    }
    // Filled with 4, so the 0 expected at (1, 0) has to come from the load and not from the old
    // contents.
    FCVSurface cut(2, 2, 4);
    cut.loadFile(name.c_str(), 0, 0);
    ASSERT_EQ(cut.width(), 3);
    EXPECT_EQ(cut.getPixel(0, 1), 1);
    EXPECT_EQ(cut.getPixel(1, 0), 0);
    // The deep surface looks indices up in the file's colours. A missing pixel is index 0, so it
    // shows colour 0, which is black here because that entry was left zero.
    FCVSurface24 cutDeep(2, 2);
    cutDeep.loadFile(name.c_str(), 0, 0);
    ASSERT_EQ(cutDeep.height(), 2);
    EXPECT_EQ(cutDeep.pixelAddress(0, 1)[2], 200) << "colour 1";
    EXPECT_EQ(cutDeep.pixelAddress(1, 0)[2], 0) << "colour 0";
}

TEST(SurfaceFiles, TwentyFourBitBmpLayoutAndLoad)
{
    const std::string name = scratch("picture24.bmp");
    leaveLongerFile(name);
    FCVSurface24 surface = pattern32(5, 2);
    surface.saveBmp(name.c_str());
    const std::string bytes = testsupport::readFileBytes(name);
    ASSERT_EQ(bytes.size(), kLongerFileBytes);
    // Five pixels take 15 bytes and a row is padded to 16, so two rows end at 54 + 32 = 86. There
    // is no colour table, and the pixels start at 54.
    EXPECT_EQ(read32(bytes, 2), 86u);
    EXPECT_EQ(bytes.substr(86), std::string(kLongerFileBytes - 86, 'x')) << "the old tail";
    EXPECT_EQ(read32(bytes, 10), 54u);
    EXPECT_EQ(uint8_t(bytes[28]), 24);
    EXPECT_EQ(read32(bytes, 34), 32u);
    // The last byte of either row is padding and must be written as 0; skipped, it would still
    // hold the filler.
    EXPECT_EQ(uint8_t(bytes[54 + 15]), 0);
    EXPECT_EQ(uint8_t(bytes[54 + 16 + 15]), 0);
    EXPECT_EQ(uint8_t(bytes[54 + 3 * 4 + 2]), 4 + 1 + 100); // bottom row (y = 1), pixel 4, red

    FCVSurface24 loaded(false);
    loaded.loadFile(name.c_str(), 0, 0);
    ASSERT_EQ(loaded.width(), 5);
    // Four bytes a pixel in memory against three in the file: the fourth has to come back as it
    // was in the surface that was saved.
    EXPECT_EQ(std::memcmp(loaded.bits(), surface.bits(), 5 * 2 * 4), 0);
    EXPECT_EQ(loaded.loadResult(), 24u);
}

TEST(SurfaceFiles, SerialFormsRoundTripAtOddWidths)
{
    const std::string name = scratch("forms.dat");
    FCVSurface eight = pattern8(13, 3);
    FCVSurface24 thirtyTwo = pattern32(7, 3);
    {
        FCFile file(name.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        eight.write(file);
        thirtyTwo.write(file);
    }
    FCFile file(name.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    // The 8-bit form is a 15-byte tag, 40 header bytes with 1024 of colours, and 3 rows of 16. The
    // 32-bit form is a 17-byte tag, 40 header bytes and 7 x 3 pixels of 4 bytes.
    EXPECT_EQ(file.bytesLeft(), 15 + 1064 + 48 + 17 + 40 + 7 * 3 * 4);
    FCVSurface eightBack(1, 1, 0);
    // The forms lie back to back without an index, so they must be read in the order written, and
    // the first read has to stop exactly at its last byte for the second to find its tag.
    eightBack.read(file);
    FCVSurface24 thirtyTwoBack(false);
    thirtyTwoBack.read(file);
    ASSERT_EQ(eightBack.width(), 13);
    EXPECT_EQ(std::memcmp(eightBack.bits(), eight.bits(), 16 * 3), 0);
    EXPECT_EQ(eightBack.colorTable()[1].rgbGreen, 20);
    ASSERT_EQ(thirtyTwoBack.width(), 7);
    EXPECT_EQ(std::memcmp(thirtyTwoBack.bits(), thirtyTwo.bits(), 7 * 3 * 4), 0);
}

TEST(SurfaceFiles, AForeignTagLeavesSurfaceAndPosition)
{
    const std::string name = scratch("foreign.dat");
    {
        FCFile file(name.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        pattern32(3, 3).write(file);
    }
    FCFile file(name.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    FCVSurface surface(4, 4, 5);
    // The file holds the 32-bit form. The 8-bit reader finds another tag, changes nothing and puts
    // the position back to 0, so a caller can try a different reader on the same file.
    surface.read(file);
    EXPECT_EQ(surface.width(), 4);
    EXPECT_EQ(surface.getPixel(0, 0), 5);
    EXPECT_EQ(file.position(), 0);
}

// Writes a surface form whose header field at `offset` holds `value`, and reads it back.
template <class Surface>
void readDamaged(Surface& surface, const Surface& original, size_t headerOffset, uint32_t value, size_t cut)
{
    const std::string name = scratch("damaged.dat");
    {
        FCFile file(name.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        const_cast<Surface&>(original).write(file);
    }
    std::string bytes = testsupport::readFileBytes(name);
    // The tag comes first and its length depends on the form; the offsets of the damage table
    // count from the header behind it.
    const size_t tag = std::is_same<Surface, FCVSurface>::value ? 15 : 17;
    // Four bytes are replaced at once, so at offset 12 the two 16-bit fields for planes and bit
    // count change together.
    std::memcpy(&bytes[tag + headerOffset], &value, 4);
    bytes.resize(bytes.size() - cut);
    {
        FCFile file(name.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        file.write(bytes.data(), DWORD(bytes.size()));
    }
    FCFile file(name.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    // An exception from this read passes through to the caller, which expects it; the file object
    // is closed on the way out.
    surface.read(file);
}

TEST(SurfaceFiles, DamagedFormsThrowAndLeaveTheSurface)
{
    struct Damage {
        const char* what;
        size_t offset;
        uint32_t value;
        size_t cut;
    };
    // Offsets are those of BITMAPINFOHEADER: 0 size, 4 width, 8 height, 12 planes with the bit
    // count in the upper half, 16 compression. Thus 0x00080002 means 2 planes at 8 bits and
    // 0x00100001 one plane at 16. The last entry writes back the 40 already there, so the missing
    // 5 bytes are its sole damage.
    const Damage damages[] = {
        {"height beyond the bytes", 8, 1000, 0},
        {"negative width", 4, 0xFFFFFFF0u, 0},
        {"huge sides", 4, 0x40000000u, 0},
        {"two planes", 12, 0x00080002u, 0},
        {"compressed", 16, 1, 0},
        {"sixteen bits", 12, 0x00100001u, 0},
        {"short header", 0, 12, 0},
        {"rows cut short", 0, 40, 5},
    };
    const FCVSurface eight = pattern8(13, 3);
    const FCVSurface24 thirtyTwo = pattern32(5, 2);
    for (const Damage& d : damages) {
        // New surfaces for each damage, of a size and fill the files do not have, so a partial
        // load before the throw would show in the width or the last pixel.
        FCVSurface surface(4, 4, 5);
        EXPECT_THROW(readDamaged(surface, eight, d.offset, d.value, d.cut), CannotReadException) << d.what;
        EXPECT_EQ(surface.width(), 4) << d.what;
        EXPECT_EQ(surface.getPixel(3, 3), 5) << d.what;
        FCVSurface24 surface24(2, 2);
        EXPECT_THROW(readDamaged(surface24, thirtyTwo, d.offset, d.value, d.cut), CannotReadException) << d.what;
        EXPECT_EQ(surface24.width(), 2) << d.what;
    }
}

TEST(SurfaceFiles, ScrambledBmps)
{
    FCVSurface surface = pattern8(13, 5);
    surface.saveScrambled(scratch("plain.bmp").c_str(), 0x30000); // outside the ranges
    surface.saveBmp(scratch("reference.bmp").c_str());
    EXPECT_EQ(testsupport::readFileBytes(scratch("plain.bmp")), testsupport::readFileBytes(scratch("reference.bmp")));
    surface.saveScrambled(scratch("scrambled.bmp").c_str(), 0x2ABCD);
    const std::string scrambled = testsupport::readFileBytes(scratch("scrambled.bmp"));
    // Scrambling changes the contents but not the length: 5 rows of 16 bytes after the usual 1078.
    ASSERT_EQ(scrambled.size(), 1078u + 16 * 5);
    EXPECT_NE(scrambled, testsupport::readFileBytes(scratch("reference.bmp")));
    EXPECT_EQ(surface.getPixel(0, 0), 1); // the surface itself is unchanged

    FCVSurface24 colour = pattern32(5, 2);
    // The two surfaces accept different ranges: the 8-bit one scrambles with 0x2ABCD, while here
    // 0x10000 already gives the ordinary BMP.
    colour.saveScrambled(scratch("scrambled24.bmp").c_str(), 0x10000);   // beyond 16 bits
    colour.saveBmp(scratch("reference24.bmp").c_str());
    EXPECT_EQ(testsupport::readFileBytes(scratch("scrambled24.bmp")), testsupport::readFileBytes(scratch("reference24.bmp")));
}

TEST(SurfaceFiles, ClipboardDib)
{
    FCVSurface24 surface = pattern32(5, 2);
    uint8_t buffer[72 + 32] = {};
    // The packed form needs 40 header bytes and 2 rows of 16. One byte too few returns the 72
    // needed and leaves the buffer untouched; success returns 0.
    EXPECT_EQ(surface.toPackedDib(buffer, 71), 72);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(surface.toPackedDib(buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], 40);
    EXPECT_EQ(buffer[14], 24);
    EXPECT_EQ(buffer[40 + 2], 100 + 1); // bottom row, pixel 0, red
    EXPECT_EQ(buffer[40 + 15], 0);
    // The buffer is 32 bytes longer than the picture and starts as zeros, so a third row written
    // by mistake would show here.
    EXPECT_EQ(buffer[72], 0);
}

} // namespace
