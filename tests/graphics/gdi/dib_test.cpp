// FCDib from packed DIBs, header and rows, BMP files, the counting conventions, the colour
// gradient, and the file-open request through the installed chooser. Outside bytes lie in
// buffers that end at a guard page, so that any read past them faults.

#include "support/DialogDriver.h"
#include "support/GuardedBuffer.h"
#include "support/TestPaths.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/gdi/PictureFileChooser.h"
#include "graphics/image/BmpFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using testsupport::DialogDriver;

void put16(Bytes& b, size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); }
void put32(Bytes& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// A 40-byte header followed by `tableBytes` and rows of `rowBytes` x |height|.
Bytes packed(int width, int height, int bits, uint32_t compression, uint32_t clrUsed, size_t tableBytes, size_t rowsBytes)
{
    Bytes b(40 + tableBytes + rowsBytes, 0);
    put32(b, 0, 40);
    put32(b, 4, uint32_t(width));
    put32(b, 8, uint32_t(height));
    put16(b, 12, 1);
    put16(b, 14, uint16_t(bits));
    put32(b, 16, compression);
    put32(b, 32, clrUsed);
    for (size_t i = 0; i < rowsBytes; ++i)
        b[40 + tableBytes + i] = uint8_t(i + 1);
    return b;
}

Bytes withFileHeader(const Bytes& info, uint32_t rowsOffsetInInfo)
{
    Bytes file(14 + info.size(), 0);
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 2, uint32_t(file.size()));
    put32(file, 10, 14 + rowsOffsetInInfo);
    std::copy(info.begin(), info.end(), file.begin() + 14);
    return file;
}

const uint8_t* rowsOf(const FCDib& dib) { return dib.bits(); }

TEST(Dib, PackedDibsWithinTheirBlocks)
{
    {
        // A 16-colour picture without an image size: 3 rows of (4 x 10 + 31) / 32 x 4 bytes.
        const Bytes b = packed(10, 3, 4, BI_RGB, 0, 64, 24);
        const GuardedBuffer guarded(b);
        FCDib dib;
        dib.create(reinterpret_cast<const BITMAPINFO*>(guarded.begin()), guarded.size());
        ASSERT_NE(dib.bits(), nullptr);
        EXPECT_EQ(dib.bitsBytes(), 24u);
        EXPECT_EQ(dib.colorCount(), 16);
        EXPECT_EQ(rowsOf(dib)[23], 24);
    }
    {
        // An image size that disagrees with the rows is repaired: (8 / 8 x 10 + 3) & ~3 x 2.
        Bytes b = packed(10, 2, 8, BI_RGB, 0, 1024, 24);
        put32(b, 20, 30);
        const GuardedBuffer guarded(b);
        FCDib dib;
        dib.create(reinterpret_cast<const BITMAPINFO*>(guarded.begin()), guarded.size());
        EXPECT_EQ(dib.header()->biSizeImage, 24u);
        EXPECT_EQ(dib.bitsBytes(), 24u);
    }
    {
        // A core header: 256 triples become RGBQUADs after a 40-byte header.
        Bytes b(12 + 3 * 256 + 16, 0);
        put32(b, 0, 12);
        put16(b, 4, 5);
        put16(b, 6, 2);
        put16(b, 8, 1);
        put16(b, 10, 8);
        b[12 + 3 * 7 + 2] = 200;   // colour 7: red
        b[12 + 3 * 256] = 7;       // the first pixel of the bottom row
        const GuardedBuffer guarded(b);
        FCDib dib;
        dib.create(reinterpret_cast<const BITMAPINFO*>(guarded.begin()), guarded.size());
        ASSERT_NE(dib.bits(), nullptr);
        EXPECT_EQ(dib.header()->biSize, 40u);
        EXPECT_EQ(dib.width(), 5);
        EXPECT_EQ(dib.colorTableSize(), 256);
        EXPECT_EQ(dib.colorTable()[7].rgbRed, 200);
        EXPECT_EQ(dib.colorTable()[7].rgbReserved, 0);
        EXPECT_EQ(rowsOf(dib)[0], 7);
    }
}

TEST(Dib, BitFieldsBlocksHoldTheirMasks)
{
    // biClrUsed 1 or 2 counts fewer entries than the three masks: the block still holds them.
    for (uint32_t clrUsed : {1u, 2u}) {
        Bytes b = packed(2, 1, 32, BI_BITFIELDS, clrUsed, 12, 8);
        put32(b, 40, 0xFF0000);
        put32(b, 44, 0xFF00);
        put32(b, 48, 0xFF);
        const GuardedBuffer guarded(b);
        FCDib dib;
        dib.create(reinterpret_cast<const BITMAPINFO*>(guarded.begin()), guarded.size());
        EXPECT_EQ(dib.colorTableSize(), int(clrUsed));
        EXPECT_EQ(dib.colorCount(), 0) << "the masks are no colours";
        EXPECT_TRUE(dib.isPlainPicture()) << clrUsed;
        EXPECT_EQ(reinterpret_cast<const DWORD*>(dib.header() + 1)[2], 0xFFu);

        // The same as a file: the masks follow the header, the rows the masks.
        const Bytes file = withFileHeader(b, 52);
        const GuardedBuffer guardedFile(file);
        const bmp::File layout = bmp::read(guardedFile.begin(), guardedFile.size());
        EXPECT_EQ(layout.rowsOffset, 14u + 52);
        EXPECT_EQ(layout.rowsBytes, 8);
        const std::string name = testsupport::scratchDir() + "\\bitfields.bmp";
        testsupport::writeFileBytes(name, std::string(file.begin(), file.end()));
        FCFile opened(name.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
        FCDib fromFile;
        fromFile.create(&opened, 0);
        EXPECT_TRUE(fromFile.isPlainPicture());
        EXPECT_EQ(fromFile.bits()[0], 1);
    }
}

TEST(Dib, DamagedPackedDibsAreRefused)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes shortRows = packed(4, 2, 8, BI_RGB, 0, 1024, 7);
    Bytes hugeTable = packed(4, 2, 8, BI_RGB, 0x40000000, 0, 8);
    Bytes shortHeader = packed(4, 2, 8, BI_RGB, 0, 0, 0);
    put32(shortHeader, 0, 20);
    shortHeader.resize(39);
    Bytes core16(12 + 8, 0);
    put32(core16, 0, 12);
    put16(core16, 4, 2);
    put16(core16, 6, 2);
    put16(core16, 10, 16);
    Bytes longHeader = packed(4, 2, 8, BI_RGB, 0, 1024, 8);
    put32(longHeader, 0, 4000);
    const Case cases[] = {
        {"rows one byte short", shortRows},
        {"a colour count beyond the block", hugeTable},
        {"a 20-byte header in a block of 39", shortHeader},
        {"a 16-bit core header", core16},
        {"a header longer than the block", longHeader},
        {"three bytes", Bytes{40, 0, 0}},
    };
    for (const Case& c : cases) {
        const GuardedBuffer guarded(c.bytes);
        FCDib dib;
        EXPECT_THROW(dib.create(reinterpret_cast<const BITMAPINFO*>(guarded.begin()), guarded.size()), CannotReadException)
            << c.what;
        EXPECT_EQ(dib.header(), nullptr) << c.what;
    }
}

// A header that says it is neither 12 nor 40 bytes or more is copied as 40 bytes with its
// biSize as stored, which counts the colours as the counting conventions say for it.
TEST(Dib, HeadersOfOtherSizesAreTakenAsFortyBytes)
{
    struct Size {
        uint32_t biSize;
        int colors;   // biClrUsed 2 counts only above 35 bytes
    };
    for (const Size size : {Size{0, 256}, Size{20, 256}, Size{35, 256}, Size{36, 2}, Size{39, 2}}) {
        Bytes b = packed(4, 2, 8, BI_RGB, 2, 4 * size_t(size.colors), 8);
        put32(b, 0, size.biSize);
        b[40 + 4 * 1 + 2] = 99;   // colour 1: red
        const GuardedBuffer guarded(b);
        FCDib dib;
        dib.create(reinterpret_cast<const BITMAPINFO*>(guarded.begin()), guarded.size());
        ASSERT_NE(dib.bits(), nullptr) << size.biSize;
        EXPECT_EQ(dib.header()->biSize, size.biSize);
        EXPECT_EQ(dib.colorTableSize(), size.colors) << size.biSize;
        EXPECT_EQ(dib.colorTable()[1].rgbRed, 99) << size.biSize;
        EXPECT_EQ(dib.bits()[0], 1) << size.biSize << ": the rows follow the table";
        EXPECT_TRUE(dib.isPlainPicture()) << size.biSize;

        // The same header with its rows apart.
        const GuardedBuffer header(b.data(), 40 + 4 * size_t(size.colors));
        const GuardedBuffer rows(b.data() + header.size(), 8);
        FCDib apart;
        apart.create(reinterpret_cast<const BITMAPINFO*>(header.begin()), header.size(), rows.begin(), rows.size());
        ASSERT_NE(apart.bits(), nullptr) << size.biSize;
        EXPECT_EQ(apart.bits()[7], 8) << size.biSize;
    }
}

TEST(Dib, HeaderAndRowsFromTwoBlocks)
{
    Bytes header = packed(3, 2, 24, BI_RGB, 0, 0, 0);
    const Bytes rows(24, 9);
    const GuardedBuffer guardedHeader(header), guardedRows(rows);
    FCDib dib;
    dib.create(reinterpret_cast<const BITMAPINFO*>(guardedHeader.begin()), guardedHeader.size(), guardedRows.begin(),
        guardedRows.size());
    ASSERT_NE(dib.bits(), nullptr);
    EXPECT_EQ(dib.bits()[23], 9);
    const GuardedBuffer shortRows(rows.data(), 23);
    EXPECT_THROW(dib.create(reinterpret_cast<const BITMAPINFO*>(guardedHeader.begin()), guardedHeader.size(),
                     shortRows.begin(), shortRows.size()),
        CannotReadException);
}

// Scenario code hands its own blocks to the class library's unsized forms: each is read as
// far as its header says, and no further.
TEST(Dib, UnsizedBlocksAreReadAsFarAsTheirHeadersSay)
{
    const GuardedBuffer whole(packed(4, 2, 8, BI_RGB, 2, 8, 8));
    FCDib dib;
    dib.create(reinterpret_cast<const BITMAPINFO*>(whole.begin()));
    ASSERT_NE(dib.bits(), nullptr);
    EXPECT_EQ(dib.colorCount(), 2);
    EXPECT_EQ(dib.bits()[7], 8);

    const GuardedBuffer header(packed(3, 2, 24, BI_RGB, 0, 0, 0));
    const GuardedBuffer rows(Bytes(24, 9));
    dib.create(reinterpret_cast<const BITMAPINFO*>(header.begin()), rows.begin());
    ASSERT_NE(dib.bits(), nullptr);
    EXPECT_EQ(dib.width(), 3);
    EXPECT_EQ(dib.bits()[23], 9);
    dib.create(reinterpret_cast<const BITMAPINFO*>(header.begin()), nullptr);   // nothing without rows
    ASSERT_NE(dib.bits(), nullptr);
    EXPECT_EQ(dib.width(), 3);
}

TEST(Dib, APictureWithoutRowsSaysSoInABox)
{
    const Bytes b = packed(0, 2, 8, BI_RGB, 0, 1024, 0);
    DialogDriver driver(DialogDriver::press(IDOK));
    FCDib dib;
    dib.create(reinterpret_cast<const BITMAPINFO*>(b.data()), b.size());
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "FCString class");
    EXPECT_EQ(driver.text(), "FCDibの作成に失敗しました(A)\ncolor depth:8\nwidth:0\nheight:2");
    EXPECT_NE(dib.header(), nullptr);
    EXPECT_EQ(dib.bits(), nullptr);
}

// The reader takes a file's header, table and rows as they stand, whatever picture they
// describe (the surfaces decide what they take); what the file does not hold of its colour
// table and its rows is zero. It refuses what no DIB can hold.
TEST(Dib, BmpFilesTakenAndRefusedByTheReader)
{
    const Bytes good = withFileHeader(packed(4, 2, 8, BI_RGB, 2, 8, 8), 48);
    struct Change {
        const char* what;
        size_t offset;
        uint32_t value;
        size_t size;          // of the file, cut; 0: whole
        int64_t rowsBytes;    // taken; 0: refused
        size_t rowsHeld;
        size_t rowsOffset;
    };
    const size_t rowsAt = 14 + 48;
    const uint32_t fileBytes = uint32_t(good.size());   // as the file header has it
    const Change changes[] = {
        {"pixels before their offset", 2, 10, 0, 0, 0, 0},   // bfSize below bfOffBits
        {"more than 256 colours past the end", 14 + 32, 257, 0, 0, 0, 0},
        {"no width", 14 + 4, 0, 0, 0, 0, 0},
        {"a side beyond 32768", 14 + 8, 40000, 0, 0, 0, 0},
        {"a header past the end", 14, 124, 0, 0, 0, 0},
        {"a pixel length past the end", 2, 0x7FFFFFFF, 0, 8, 8, rowsAt},   // no more than the rows need
        {"run-length rows", 14 + 16, BI_RLE8, 0, 8, 8, rowsAt},
        {"seven bits", 14 + 14, 7, 0, 8, 8, rowsAt},
        {"rows the pixel length does not cover", 14 + 8, 3, 0, 8, 8, rowsAt},
        {"rows cut short", 2, fileBytes, rowsAt + 5, 8, 5, rowsAt},
        {"no rows", 2, fileBytes, rowsAt, 8, 0, rowsAt},
        {"256 colours past the end", 14 + 32, 256, 0, 8, 0, 14 + 40 + 1024},
        {"a header cut short", 2, fileBytes, 14 + 39, 0, 0, 0},
    };
    for (const Change& c : changes) {
        Bytes file = good;
        put32(file, c.offset, c.value);
        if (c.size != 0)
            file.resize(c.size);
        const GuardedBuffer guarded(file);
        if (c.rowsBytes == 0) {
            EXPECT_THROW(bmp::read(guarded.begin(), guarded.size()), CannotReadException) << c.what;
            continue;
        }
        const bmp::File layout = bmp::read(guarded.begin(), guarded.size());
        EXPECT_EQ(layout.rowsOffset, c.rowsOffset) << c.what;
        EXPECT_EQ(layout.rowsBytes, c.rowsBytes) << c.what;
        EXPECT_EQ(layout.rowsHeld, c.rowsHeld) << c.what;
    }
    Bytes core32(14 + 12 + 8, 0);
    core32[0] = 'B';
    core32[1] = 'M';
    put32(core32, 2, uint32_t(core32.size()));
    put32(core32, 14, 12);
    put16(core32, 18, 2);
    put16(core32, 20, 1);
    put16(core32, 24, 32);
    EXPECT_THROW(bmp::read(core32.data(), core32.size()), CannotReadException) << "a core header of 32 bits";
    // Top-down rows are a picture like any other.
    Bytes topDown = good;
    put32(topDown, 14 + 8, uint32_t(-2));
    EXPECT_NO_THROW(bmp::read(topDown.data(), topDown.size()));
}

// A file cut in its colour table or its rows gives the DIB of its header: the bytes it holds,
// zeros for the rest.
TEST(Dib, BmpFilesCutShortAreFilledWithZeros)
{
    Bytes full = withFileHeader(packed(4, 2, 8, BI_RGB, 2, 8, 8), 48);
    full[14 + 40 + 4 + 2] = 77;   // colour 1: red
    const std::string name = testsupport::scratchDir() + "\\cut.bmp";
    struct Cut {
        size_t size;
        int red1;       // colour 1's red
        size_t held;    // row bytes
    };
    for (const Cut cut : {Cut{14 + 48 + 5, 77, 5}, Cut{14 + 48, 77, 0}, Cut{14 + 40 + 6, 0, 0}}) {
        testsupport::writeFileBytes(name, std::string(full.begin(), full.begin() + long(cut.size)));
        FCFile opened(name.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
        FCDib dib;
        dib.create(&opened, 0);
        ASSERT_NE(dib.bits(), nullptr) << cut.size;
        EXPECT_EQ(dib.bitsBytes(), 8u) << cut.size;
        EXPECT_TRUE(dib.isPlainPicture()) << cut.size;
        EXPECT_EQ(dib.colorTable()[1].rgbRed, cut.red1) << cut.size;
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(dib.bits()[i], i < cut.held ? i + 1 : 0) << cut.size << ", byte " << i;
        EXPECT_EQ(opened.position(), int64_t(cut.size)) << "the file read to its end";
    }
}

TEST(Dib, CountingConventions)
{
    const Bytes b = packed(4, 2, 8, BI_RGB, 16, 64, 8);
    FCDib dib;
    dib.create(reinterpret_cast<const BITMAPINFO*>(b.data()), b.size());
    EXPECT_EQ(dib.colorCount(), 16);
    EXPECT_EQ(dib.colorTableSize(), 16);
    EXPECT_TRUE(dib.hasColorTable());
    EXPECT_EQ(dib.stride(), 4);
    EXPECT_EQ(dib.depth(), 8);
    const Bytes fields = packed(4, 2, 16, BI_BITFIELDS, 0, 12, 16);
    dib.create(reinterpret_cast<const BITMAPINFO*>(fields.data()), fields.size());
    EXPECT_EQ(dib.colorTableSize(), 3);
    EXPECT_EQ(dib.colorCount(), 0);
    EXPECT_FALSE(dib.hasColorTable());
    dib.release();
    EXPECT_EQ(dib.width(), 0);
}

TEST(Dib, ColourGradientStopsOneStepShort)
{
    RGBQUAD out[5] = {};
    const BYTE from[3] = {0, 0, 0};
    const BYTE to[3] = {255, 255, 255};
    fillColorGradient(out, 4, from, to);
    const BYTE expected[4] = {0, 63, 127, 191};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i].rgbBlue, expected[i]);
        EXPECT_EQ(out[i].rgbRed, expected[i]);
        EXPECT_EQ(out[i].rgbReserved, 0);
    }
    const BYTE down[3] = {100, 10, 0};
    fillColorGradient(out, 2, to, down);
    EXPECT_EQ(out[1].rgbBlue, 178);   // 255 + (100 - 255) / 2, truncated toward zero
    EXPECT_EQ(out[1].rgbGreen, 133);
    out[4].rgbBlue = 42;
    fillColorGradient(out + 4, 0, from, to);
    EXPECT_EQ(out[4].rgbBlue, 42);
}

class FixedChooser : public PictureFileChooser {
public:
    FixedChooser(const char* name, bool choose) : m_name(name), m_choose(choose) {}
    bool choosePictureFile(FCString& name) override
    {
        ++asked;
        if (m_choose)
            name = m_name;
        return m_choose;
    }
    int asked = 0;

private:
    const char* m_name;
    bool m_choose;
};

TEST(Dib, AnEmptyNameAsksTheInstalledChooser)
{
    const std::string name = testsupport::scratchDir() + "\\chosen.bmp";
    const Bytes file = withFileHeader(packed(4, 2, 8, BI_RGB, 2, 8, 8), 48);
    testsupport::writeFileBytes(name, std::string(file.begin(), file.end()));
    FCDib dib;
    dib.loadFile(FCString(""), 0);
    EXPECT_EQ(dib.header(), nullptr) << "no chooser: as if cancelled";

    FixedChooser chooser(name.c_str(), true);
    PictureFileChooser::install(&chooser);
    dib.loadFile(FCString(""), 0);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(dib.width(), 4);

    FixedChooser cancelling(name.c_str(), false);
    PictureFileChooser::install(&cancelling);
    dib.loadFile(FCString(""), 0);
    EXPECT_EQ(dib.header(), nullptr) << "cancelled: emptied";
    PictureFileChooser::install(nullptr);
}

} // namespace
