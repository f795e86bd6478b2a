// The readers bound to open files: FCMcg over a range of a file, FCGyuImage with its keys,
// planes and extra block, FCDib's choice of reader, and the sniffer over a file.

#include "support/DebugOutputCapture.h"
#include "support/PictureTestFiles.h"
#include "support/SlotIndex.h"
#include "support/TestPaths.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"
#include "core/files/FCFile.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/gdi/FCGyuImage.h"
#include "graphics/gdi/FCMcg.h"
#include "graphics/gdi/ImageFileType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The string is built from the two iterators rather than from a char pointer, so zero bytes inside
// the data reach the file.
std::string writeScratch(const char* name, const Bytes& bytes)
{
    const std::string path = testsupport::scratchDir() + "\\" + name;
    testsupport::writeFileBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

// The path must exist already, because OPEN_EXISTING creates nothing; the tests therefore call
// writeScratch first. Access is read-only unless a test asks for more.
class OpenFile {
public:
    explicit OpenFile(const std::string& path, DWORD access = GENERIC_READ)
        : file(path.c_str(), OPEN_EXISTING, access, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL)
    {
    }
    FCFile file;
};

TEST(ImageReaders, McgSlots)
{
    // The numbers are fixed positions, so a slot that moves fails here even when the method itself
    // still works.
    EXPECT_EQ(slotIndex(&FCMcg::attach), 1);
    EXPECT_EQ(slotIndex(&FCMcg::canDecode), 2);
    EXPECT_EQ(slotIndex(&FCMcg::isMcg), 3);
    // The scenario DLLs call these two with the arguments of the class library they carry.
    void* (FCMcg::*decodeFile)() = &FCMcg::decodeFile;
    // A pointer of a written-out type can be initialised only from a method with exactly that
    // signature, so a changed parameter or return type stops the build here.
    void* (FCMcg::*decodeMemory)(const void*, int) = &FCMcg::decodeMemory;
    EXPECT_EQ(slotIndex(decodeFile), 4);
    EXPECT_EQ(slotIndex(decodeMemory), 5);
    EXPECT_EQ(slotIndex(&FCMcg::readPaletteFlags), 6);
    EXPECT_EQ(slotIndex(&FCMcg::writePalette), 9);
}

TEST(ImageReaders, McgOverARangeOfAFile)
{
    mcg::Picture picture = picturetest::mcgPicture(6, 3, 8, 4);
    // A colour is four bytes in the order blue, green, red, reserved. Byte 4 * 3 + 3 = 15 is the
    // reserved byte of colour 3, and it comes back below both as rgbReserved and as that colour's
    // flag.
    picture.colors[4 * 3 + 3] = 7;
    // Ten bytes of filler put the picture at offset 10, so a reader that counted its offsets from
    // the start of the file would fail.
    Bytes bytes(10, 'x');
    const Bytes mcgFile = mcg::write(picture);
    bytes.insert(bytes.end(), mcgFile.begin(), mcgFile.end());
    const std::string path = writeScratch("range.mcg", bytes);
    // Write access is for writePalette, which changes the table in this same file.
    OpenFile opened(path, GENERIC_READ | GENERIC_WRITE);
    FCMcg reader;
    EXPECT_EQ(reader.decodeFile(), nullptr) << "nothing attached";
    // The range starts where the file stands when attach is called, so the seek has to come first.
    opened.file.seek(10);
    reader.attach(&opened.file, -1);
    EXPECT_TRUE(reader.isMcg());
    EXPECT_EQ(opened.file.position(), 10);
    EXPECT_EQ(reader.colorCount(), 4);
    RGBQUAD table[4];
    reader.readPalette(table);
    EXPECT_EQ(table[3].rgbReserved, 7);
    // Left uninitialised: the 0 expected for flag 4, one past the four colours, has to be written
    // by readPaletteFlags.
    int flags[256];
    reader.readPaletteFlags(flags);
    EXPECT_EQ(flags[3], 7);
    EXPECT_EQ(flags[4], 0);

    // Writing more colours than the file holds would overwrite its rows: four are written.
    RGBQUAD replacement[6];
    // Blue is the first member of RGBQUAD, so entry 3 gets blue 103, the value looked for after
    // decoding.
    for (int i = 0; i < 6; ++i)
        replacement[i] = RGBQUAD{BYTE(100 + i), 0, 0, 0};
    reader.writePalette(replacement, 6);
    // The file is decoded again after the write, so the new colours are checked as they lie on
    // disk. The result is a block of the process heap that the caller has to free. It is freed
    // before the checks, which hold only if dib does not point into it.
    void* packed = reader.decodeFile();
    ASSERT_NE(packed, nullptr);
    FCDib dib;
    dib.create(static_cast<const BITMAPINFO*>(packed), HeapSize(GetProcessHeap(), 0, packed));
    FCHeap::free(packed, 0);
    EXPECT_EQ(dib.colorTable()[3].rgbBlue, 103);
    EXPECT_EQ(dib.width(), 6);
    // Byte 5 is the last pixel of the first row; finding it unchanged shows that the rows survived
    // a call that offered six colours.
    EXPECT_EQ(dib.pixelAddress(5, 0)[0], picture.rows[5]);
}

// The palette slots read the table whatever the rest of the header says, and only inside
// the range: a count above 256 that the decoder refuses, a range that ends in the table.
TEST(ImageReaders, McgPaletteSlotsOnHeadersTheDecoderRefuses)
{
    // The helper makes 299 colours and the next line adds one by hand, which gives the count of
    // 300.
    mcg::Picture picture = picturetest::mcgPicture(2, 2, 8, 300 - 1);
    picture.colors.insert(picture.colors.end(), {1, 2, 3, 9});   // colour 299
    picture.colors[4 * 3 + 3] = 7;
    const std::string path = writeScratch("many.mcg", mcg::write(picture));
    OpenFile opened(path);
    FCMcg reader;
    reader.attach(&opened.file, -1);
    EXPECT_EQ(reader.decodeFile(), nullptr) << "300 colours: refused";
    EXPECT_EQ(reader.colorCount(), 300);
    // One entry more than the count, all 0xEE, so a write past colour 299 would show. readPalette
    // does not stop at 256: a caller's table needs room for colorCount() entries.
    std::vector<RGBQUAD> table(301, RGBQUAD{0xEE, 0xEE, 0xEE, 0xEE});
    reader.readPalette(table.data());
    EXPECT_EQ(table[299].rgbRed, 3);
    EXPECT_EQ(table[299].rgbReserved, 9) << "as stored";
    EXPECT_EQ(table[300].rgbBlue, 0xEE) << "nothing past the count";
    // There are 256 flags although the file has 300 colours, so readPaletteFlags has to stop at
    // the end of this array whatever the count says.
    int flags[256];
    std::fill_n(flags, 256, -1);
    reader.readPaletteFlags(flags);
    EXPECT_EQ(flags[3], 7);
    // 255 is 28 * 9 + 3, so the last flag is 3.
    EXPECT_EQ(flags[255], 255 % 9);
    EXPECT_EQ(opened.file.position(), 0);

    // A range that ends inside colour 2: colour 1 is read, colour 2 is not, and its flag is 0.
    opened.file.seek(0);
    FCMcg cut;
    // The length takes in two whole colours, 8 bytes, and 2 bytes of the third: blue and green of
    // colour 2 are inside the range, red and reserved outside.
    cut.attach(&opened.file, int(mcg::kPaletteOffset) + 4 * 2 + 2);
    // The count comes from the header, so a range too short for the table does not lower it.
    EXPECT_EQ(cut.colorCount(), 300);
    std::fill(table.begin(), table.end(), RGBQUAD{0xEE, 0xEE, 0xEE, 0xEE});
    cut.readPalette(table.data());
    EXPECT_EQ(table[1].rgbGreen, 255 - 1);
    // A colour that is cut is still filled as far as the range goes: blue is stored, while red
    // keeps its 0xEE.
    EXPECT_EQ(table[2].rgbBlue, 2);
    EXPECT_EQ(table[2].rgbRed, 0xEE) << "past the range";
    cut.readPaletteFlags(flags);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 0);

    // Not MCG: nothing.
    OpenFile other(writeScratch("other.bin", Bytes(100, 'z')));
    FCMcg none;
    none.attach(&other.file, -1);
    EXPECT_EQ(none.colorCount(), 0);
    // Without an MCG header the array is left untouched, not set to 0, so a caller has to fill it
    // beforehand.
    std::fill_n(flags, 256, -1);
    none.readPaletteFlags(flags);
    EXPECT_EQ(flags[0], -1);
}

TEST(ImageReaders, DibTakesEachKindOfFile)
{
    mcg::Picture mcgPicture = picturetest::mcgPicture(3, 2, 8, 4);
    mcgPicture.colors[4 * 3 + 3] = 7;
    gyu::Picture gyuPicture = picturetest::gyuPicture(5, 4, 24, gyu::codingRing, gyu::kCallersKey);
    // The stored key is the one that stands for the caller's, so the picture is scrambled with the
    // same 55 that create is given below.
    gyuPicture.scrambleKey = 55;
    struct Case {
        const char* name;
        Bytes bytes;
        int width;
        int flag3;     // MCG files set the flags from their table
        int flag100;   // other readers leave them as a new DIB has them
    };
    // The two flags tell the readers apart. The MCG table has four colours, so flag 3 is its 7 and
    // flag 100, past the table, becomes 0; a DIB whose flags nobody set has 0 and 1 there.
    const Case cases[] = {
        {"picture.mcg", mcg::write(mcgPicture), 3, 7, 0},
        {"picture.gyu", gyu::write(gyuPicture), 5, 0, 1},
        {"picture.unknown", Bytes(100, 'z'), 0, 0, 1},
    };
    for (const Case& c : cases) {
        OpenFile opened(writeScratch(c.name, c.bytes));
        // A new DIB for each case, so that flags set by the MCG file cannot show up in the next
        // one.
        FCDib dib;
        dib.create(&opened.file, 55);
        EXPECT_EQ(dib.width(), c.width) << c.name;
        EXPECT_EQ(dib.paletteFlags()[3], c.flag3) << c.name;
        EXPECT_EQ(dib.paletteFlags()[100], c.flag100) << c.name;
    }
}

TEST(ImageReaders, SnifferOverAFilePutsThePositionBack)
{
    OpenFile png(writeScratch("sniff.png", Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0}));
    // The sniffer looks from the current position: one byte in, the PNG signature no longer
    // matches and the answer is 0.
    png.file.seek(1);
    EXPECT_EQ(detectImageFileType(png.file), 0);
    EXPECT_EQ(png.file.position(), 1);
    png.file.seek(0);
    EXPECT_EQ(detectImageFileType(png.file), 4);
    EXPECT_EQ(png.file.position(), 0);
    // Three bytes are enough for the JPEG answer. Going back by a fixed length instead of the
    // bytes read would aim before the start of so short a file.
    OpenFile shortFile(writeScratch("sniff.short", Bytes{0xFF, 0xD8, 0xFF}));
    EXPECT_EQ(detectImageFileType(shortFile.file), 5);
    EXPECT_EQ(shortFile.file.position(), 0) << "back by what was read";
    FCFile closed;
    EXPECT_EQ(detectImageFileType(closed), 0);
}

TEST(ImageReaders, GyuKeysPlanesAndExtraBlock)
{
    gyu::Picture picture = picturetest::gyuPicture(7, 3, 8, gyu::codingLzss2, gyu::kCallersKey);
    picture.scrambleKey = 4321;
    picture.alpha = picturetest::alphaRows(7, 3, false, false);
    picture.extraKind = 1;
    picture.extra.assign(1024, 3);
    Bytes bytes(4, 'p');
    const Bytes file = gyu::write(picture);
    bytes.insert(bytes.end(), file.begin(), file.end());
    OpenFile opened(writeScratch("keys.gyu", bytes));
    // The file still stands on the four filler bytes, so the magic is not found until the seek to
    // 4.
    EXPECT_FALSE(isGyuFile(opened.file));
    opened.file.seek(4);
    EXPECT_TRUE(isGyuFile(opened.file));
    EXPECT_EQ(opened.file.position(), 4);

    FCGyuImage image;
    image.load(opened.file, 4321);
    ASSERT_TRUE(image.isLoaded());
    EXPECT_EQ(image.key(), 4321) << "the file's key of 0 becomes the caller's";
    // Bit 0x1000 is set for this picture with an alpha plane; it is clear for the picture without
    // one and after releaseBuffers.
    EXPECT_NE(image.flags() & 0x1000, 0u);
    // Seven one-byte pixels are padded to a multiple of four.
    EXPECT_EQ(image.stride(), 8);
    EXPECT_EQ(image.extraBlockSize(), 1024);
    EXPECT_EQ(image.extraBlock()[1023], 3);
    EXPECT_EQ(opened.file.position(), int64_t(bytes.size()));

    FCDib first, second, alpha;
    ASSERT_TRUE(image.decodeToDib(first, 0));
    // Decoding again from the same image shows that the first pass did not leave the packed plane
    // unscrambled.
    ASSERT_TRUE(image.decodeToDib(second, 0));
    EXPECT_EQ(std::memcmp(first.bits(), second.bits(), picture.pixels.size()), 0) << "the same pixels twice";
    EXPECT_EQ(std::memcmp(first.bits(), picture.pixels.data(), picture.pixels.size()), 0);
    EXPECT_EQ(first.colorTable()[9].rgbGreen, 255 - 9);
    // Decoding the alpha plane replaces the image's own colour table, so a caller that needs the
    // picture's colours has to take them before this call.
    ASSERT_TRUE(image.decodeAlphaToDib(alpha));
    EXPECT_EQ(std::memcmp(alpha.bits(), picture.alpha.data(), picture.alpha.size()), 0);
    EXPECT_EQ(image.colorTable().count(), 256);
    EXPECT_EQ(image.colorTable().entries()[128].rgbRed, 128) << "the image's table became the grey ramp";

    image.releaseBuffers();
    EXPECT_EQ(image.flags() & 0x1000, 0u);
    EXPECT_EQ(image.decodePixels(0), nullptr);
}

TEST(ImageReaders, GyuWithoutAlphaAndCutShort)
{
    const Bytes file = gyu::write(picturetest::gyuPicture(4, 4, 24, gyu::codingRaw, gyu::kNotScrambled));
    OpenFile opened(writeScratch("plain.gyu", file));
    FCGyuImage image;
    image.load(opened.file, 9);
    // Only a stored key of 0 gives way to the caller's; the -1 of an unscrambled picture stays,
    // and the 9 is not taken.
    EXPECT_EQ(image.key(), -1);
    EXPECT_EQ(image.flags() & 0x1000, 0u);
    EXPECT_EQ(image.decodeAlphaPixels(), nullptr);
    FCDib colour, alpha;
    EXPECT_FALSE(image.decodeColorAndAlpha(colour, alpha, 0)) << "no alpha plane";
    // The colour DIB is filled even though the call returned false, so false does not mean that
    // nothing was written.
    EXPECT_EQ(colour.width(), 4);

    // Cut short, the file keeps what it holds: its rows but the last bytes.
    const Bytes cut(file.begin(), file.end() - 5);
    OpenFile cutFile(writeScratch("cut.gyu", cut));
    FCGyuImage shortened;
    shortened.load(cutFile.file, 0);
    ASSERT_TRUE(shortened.isLoaded());
    FCDib kept;
    ASSERT_TRUE(shortened.decodeToDib(kept, 0));
    // Four pixels of 3 bytes need no padding, so the rows are 48 bytes. The raw coding stores them
    // as they are at the end of the file: 43 bytes survive the cut, and the last byte of the DIB
    // is 0.
    const size_t rows = 12 * 4;
    EXPECT_EQ(std::memcmp(kept.bits(), file.data() + file.size() - rows, rows - 5), 0);
    EXPECT_EQ(kept.bits()[rows - 1], 0);

    // Cut in its header or its colours, it leaves the image empty and says why with its name.
    FCGyuImage refused;
    // The first size ends inside the header, the second one byte before the end of the 256
    // colours.
    for (size_t size : {size_t(20), gyu::kHeaderBytes + 4 * 256 - 1}) {
        const Bytes damaged = gyu::write(picturetest::gyuPicture(4, 4, 8, gyu::codingRaw, gyu::kNotScrambled));
        const std::string path = writeScratch("damaged.gyu", Bytes(damaged.begin(), damaged.begin() + long(size)));
        OpenFile opened(path);
        const DebugOutputCapture trace;
        refused.load(opened.file, 0);
        EXPECT_FALSE(refused.isLoaded()) << size;
        EXPECT_EQ(refused.decodePixels(0), nullptr) << size;
        // rfind from position 0 can match only at the start, so a result of 0 means that the text
        // begins with the path and the prefix.
        EXPECT_EQ(trace.text().rfind(path + ": FCGyuImage - load: ", 0), 0u) << trace.text();
    }
    OpenFile notGyu(writeScratch("not.gyu", Bytes(64, 1)));
    refused.load(notGyu.file, 0);
    EXPECT_FALSE(refused.isLoaded());
    EXPECT_EQ(notGyu.file.position(), 0);
}

} // namespace
