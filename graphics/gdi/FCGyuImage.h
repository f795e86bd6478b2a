#pragma once
// The GYU reader: the header, colour table and packed planes of a GYU file read from an open
// file, decoded into packed DIBs (the colour picture, and the alpha plane as an 8-bit picture
// with a grey ramp) that FCDib takes over.

#include "core/LayoutCheck.h"
#include "core/values/UxStaticRandom.h"
#include "graphics/image/GyuFormat.h"

#include "core/Win32.h"

#include <cstddef>
#include <cstdint>

class FCDib;
class FCFile;

// The file begins with "GYU" 0x1A at its position; the position is put back.
bool isGyuFile(FCFile& file);

// A count and an owned array of that many colour entries.
class FCColorTable {
public:
    FCColorTable();
    ~FCColorTable();
    // n entries; mode 1 with n > 1 fills a grey ramp (i x 255 / (n - 1)). The count becomes 0
    // when the entries cannot be had.
    void create(int count, int mode);
    void clear();
    // The count, then its entries; a count above 256 or past the file's end throws
    // CannotReadException.
    void read(FCFile& file);
    void copyFrom(const void* entries, int count);   // count x 4 bytes; NotEnoughMemoryException
    void copyTo(void* out) const;   // count x 4 bytes

    int count() const { return m_count; }
    const RGBQUAD* entries() const { return m_entries; }

private:
    FCColorTable(const FCColorTable&) = delete;
    FCColorTable& operator=(const FCColorTable&) = delete;

    int m_count;
    RGBQUAD* m_entries;   // owned (FCHeap); null when empty
    friend struct LayoutCheck<FCColorTable>;
};
template<> struct LayoutCheck<FCColorTable> {
    LAYOUT_SIZE(FCColorTable, 8);
};

class FCGyuImage {
public:
    FCGyuImage();
    ~FCGyuImage();

    // Without the magic at the file's position nothing is read and the image stays empty.
    // Otherwise the header, colour table and planes; a file key of 0 becomes callerKey (with
    // the flag 0x1000). A file cut short keeps the parts it holds; a damaged header, or a
    // colour table past the file's end, leaves the image empty. Either fault, and a picture
    // the decoders cannot make, is traced to the debugger output with the file's name.
    void load(FCFile& file, int callerKey);
    void releaseBuffers();   // the planes freed, flag 0x1000 and both packed sizes cleared

    // Packed DIBs the caller frees with freeDib; null without an image or its plane, or for a
    // picture the decoders cannot make. A key of 0 means the header's key. A plane that ends
    // early leaves the rest of the rows zero.
    void* decodePixels(int key, size_t* packedBytes = nullptr);
    // Replaces the image's colour table by the 256-entry grey ramp of the plane.
    void* decodeAlphaPixels(size_t* packedBytes = nullptr);
    static void freeDib(void* block);

    bool decodeToDib(FCDib& dib, int key);
    bool decodeAlphaToDib(FCDib& dib);
    bool decodeColorAndAlpha(FCDib& colour, FCDib& alpha, int key);   // the alpha only after the colour

    int stride() const;           // of the colour rows; 0 without an image
    int extraBlockSize() const;   // 1024 or 0

    bool isLoaded() const;
    DWORD flags() const { return m_flags; }
    int key() const { return m_key; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasAlpha() const { return (m_flags & 0x1) != 0; }
    bool hasAlpha256() const { return (m_flags & 0x3) == 0x3; }
    const FCColorTable& colorTable() const { return m_colors; }
    const BYTE* extraBlock() const { return m_extra; }

private:
    FCGyuImage(const FCGyuImage&) = delete;
    gyu::Image heldImage() const;   // the held parts, borrowed
    FCGyuImage& operator=(const FCGyuImage&) = delete;

    DWORD m_magic;
    DWORD m_flags;
    int m_key;                // -1 not scrambled, 0 the caller's key applies, else the key
    int m_bitsPerPixel;
    int m_width;
    int m_height;
    DWORD m_packedBytes;      // of the colour plane
    DWORD m_alphaBytes;
    FCColorTable m_colors;
    BYTE* m_packed;           // owned (FCHeap); the colour plane as stored
    BYTE* m_alpha;            // owned (FCHeap)
    BYTE* m_extra;            // owned (FCHeap)
    UxStaticRandom m_random;  // the scramble's generator
    friend struct LayoutCheck<FCGyuImage>;
};
template<> struct LayoutCheck<FCGyuImage> {
    LAYOUT_SIZE(FCGyuImage, 5060);
    LAYOUT_OFFSET(FCGyuImage, m_colors, 32);
    LAYOUT_OFFSET(FCGyuImage, m_packed, 40);
    LAYOUT_OFFSET(FCGyuImage, m_random, 52);
};
