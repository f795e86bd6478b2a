#pragma once
// A packed device-independent bitmap held in two heap blocks (header with masks and colour
// table, and the pixel rows, bottom-up, each padded to 4 bytes) with 256 palette-entry
// flags: the exchange form between the image readers, the surfaces and the clipboard.

#include "core/text/FCString.h"
#include "core/LayoutCheck.h"
#include "graphics/image/DibFormat.h"

#include "core/Win32.h"

class FCFile;

class FCDib {
public:
    FCDib();
    virtual ~FCDib();

    void init();      // the palette-entry flags: 1 for entries 10..245, 0 for the others
    void release();   // frees both blocks; the flags stay

    // From a packed DIB of packedBytes (header, masks, colour table, rows), or from a header
    // block and separate rows, each with the bytes it holds: nothing is read outside them. A
    // 12-byte core header becomes a 40-byte one, a longer header is passed over, any other is
    // copied as 40 bytes with its biSize as stored. A picture
    // whose image size comes out 0 keeps its header without rows (after a message box). A
    // header, table or rows that pass their block throw CannotReadException; a shortage
    // NotEnoughMemoryException.
    void create(const BITMAPINFO* packed, size_t packedBytes);
    // From a packed DIB whose layout dib::readPacked has found.
    void create(const BITMAPINFO* packed, const dib::PackedDib& layout);
    void create(const BITMAPINFO* header, size_t headerBytes, const void* bits, size_t bitsBytes);
    // The same for blocks whose caller vouches for them, as long as their headers say: the
    // class library's forms for scenario code. The readers above never take a block unsized.
    void create(const BITMAPINFO* packed);
    void create(const BITMAPINFO* header, const void* bits);   // nothing when either is null
    // From an open file at its current position: a BMP file (recognised at the file's start),
    // an MCG or GYU picture (the key goes to the GYU reader), else the image plug-ins. A
    // picture whose bytes the reader refuses leaves the DIB empty, the refusal traced to the
    // debugger output with the file's name; the file's own failures are FCFile's.
    void create(FCFile* file, int key);
    // A pointer above 0xFFFF is a file name (loadFile); otherwise a bitmap or "QJD" resource
    // id of the module (null: the program).
    void load(const char* nameOrId, HMODULE module, int key);
    // An empty name asks the player through the installed PictureFileChooser; without one,
    // or when the player cancels, the DIB is emptied.
    void loadFile(const FCString& name, int key);

    // Repairs biSizeImage of an uncompressed header whose stored size disagrees with its rows
    // (traced to the debugger output); true when it did.
    static bool correctHeaderImageSize(BITMAPINFOHEADER* header);

    const BITMAPINFOHEADER* header() const { return m_header; }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(m_header); }
    const RGBQUAD* colorTable() const { return m_colorTable; }
    const BYTE* bits() const { return m_bits; }
    BYTE* bits() { return m_bits; }
    const int* paletteFlags() const { return m_paletteFlags; }

    int depth() const;            // biBitCount x biPlanes; 0 without a header
    int colorCount() const;       // colours of the table, never below 0
    int colorTableSize() const;   // 32-bit entries after the 40-byte header, masks included
    bool hasColorTable() const;
    int width() const;            // 0 unless header and rows exist
    int height() const;           // as stored
    int stride() const;           // bytes of a row
    const BYTE* pixelAddress(int x, int y) const;   // y from the top, either row order
    // What a kernel subtracts to go from one image row to the next one below it: the stride
    // for bottom-up rows, minus it for top-down ones.
    int downwardStride() const { return height() > 0 ? stride() : -stride(); }
    // Bytes of the rows block; 0 without one.
    size_t bitsBytes() const;
    // True for a picture a surface can take as it is: one plane, uncompressed (or 32-bit with
    // the usual masks), sides up to 32768 either way up, and rows that cover it.
    bool isPlainPicture() const;

private:
    FCDib(const FCDib&) = delete;
    FCDib& operator=(const FCDib&) = delete;

    // The header block as laid out by the readers, then the rows block of rowsBytes, zeroed,
    // with the first heldBytes of it from rows. failureTag names the box of an empty picture.
    void take(const dib::HeaderBlock& block, const uint8_t* source, const uint8_t* rows, int64_t rowsBytes,
        size_t heldBytes, const char* failureTag);
    void setColorTablePointer();
    void readBmp(FCFile& file);
    void readMcg(FCFile& file);
    // Takes over a packed DIB in an FCHeap block of its own length, and frees it; null does
    // nothing.
    void takePacked(void* block);

    BITMAPINFOHEADER* m_header;   // owned (FCHeap): header, masks, colour table; null when empty
    RGBQUAD* m_colorTable;        // into m_header; null without a colour table
    BYTE* m_bits;                 // owned (FCHeap): the rows; null when empty
    int m_paletteFlags[256];      // per-entry flags of the readers; the surfaces do not read them
    friend struct LayoutCheck<FCDib>;
};
template<> struct LayoutCheck<FCDib> {
    LAYOUT_SIZE(FCDib, 1040);
    LAYOUT_OFFSET(FCDib, m_header, 4);
    LAYOUT_OFFSET(FCDib, m_colorTable, 8);
    LAYOUT_OFFSET(FCDib, m_bits, 12);
    LAYOUT_OFFSET(FCDib, m_paletteFlags, 16);
};

// Entry i of count (0..count - 1) gets from[k] + i * (to[k] - from[k]) / count for blue, green
// and red, reserved 0: the last entry stops one step short of the end colour. Nothing for a
// count of 0 or less.
void fillColorGradient(RGBQUAD* out, int count, const BYTE* from, const BYTE to[3]);

// The 14-byte file header of a BMP file.
class FCBitmapFileHeader {
public:
    FCBitmapFileHeader();
    virtual ~FCBitmapFileHeader();

    // A new header "BM", size, 0, 0, offset; throws NotEnoughMemoryException.
    void create(int fileSize, int bitsOffset);
    // The first 14 bytes of an open file; dropped (null) unless they begin with "BM".
    void read(FCFile& file);
    const BITMAPFILEHEADER* header() const { return m_header; }

private:
    FCBitmapFileHeader(const FCBitmapFileHeader&) = delete;
    FCBitmapFileHeader& operator=(const FCBitmapFileHeader&) = delete;

    BITMAPFILEHEADER* m_header;   // owned (new); null when none
    friend struct LayoutCheck<FCBitmapFileHeader>;
};
template<> struct LayoutCheck<FCBitmapFileHeader> {
    LAYOUT_SIZE(FCBitmapFileHeader, 8);
    LAYOUT_OFFSET(FCBitmapFileHeader, m_header, 4);
};
