#pragma once
// PNG pictures decoded by libpng from a file's bytes held in memory: the signature, the read
// callback over the bytes and the transformations to rows of four bytes, blue, green, red
// and a fourth, bottom row first as a surface keeps them. The fourth byte is the alpha of a
// picture with an alpha channel, the tRNS transparency of a palette or grey picture (which
// libpng's expansion turns into an alpha the filler does not replace), else the filler 0.
// Pure code over (pointer, size); libpng's errors come back through longjmp as false.

#include <png.h>

#include <cstddef>
#include <cstdint>

// The read cursor over the file's bytes.
struct PngCursor {
    const uint8_t* next;
    const uint8_t* end;
};

// n bytes from the cursor (the read structure's I/O pointer) to out, the cursor moved on; a
// read past the bytes' end is libpng's error.
void pngReadCallback(png_structp png, png_bytep out, png_size_t n);

class PngReader {
public:
    PngReader(const uint8_t* data, size_t size);   // borrows the bytes
    ~PngReader();                                  // destroys libpng's read and info structures
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // False for bytes without the PNG signature, a damaged header, sides above 32768, rows
    // that would not come out four bytes a pixel, a picture of 2 GB or more, or a shortage of
    // memory.
    bool readHeader();
    png_uint_32 width() const { return m_width; }
    png_uint_32 height() const { return m_height; }
    // The fourth bytes are an alpha channel (colour types 4 and 6).
    bool hasAlphaChannel() const { return (m_colorType & PNG_COLOR_MASK_ALPHA) != 0; }
    size_t rowBytes() const { return size_t(m_width) * 4; }
    // After readHeader: the rows into `pixels`, rowBytes() x height() bytes, image row i (from
    // the top) at (height - 1 - i) x rowBytes(); false for damaged rows or a shortage of memory.
    bool readRows(uint8_t* pixels);

private:
    // The functions that set libpng's jump point hold nothing with a destructor.
    bool readInfo();
    bool readImage(png_bytep* rows);

    png_structp m_png;   // owned, with m_info
    png_infop m_info;
    PngCursor m_cursor;
    png_uint_32 m_width;
    png_uint_32 m_height;
    int m_colorType;
};

// Rows of four bytes with an alpha channel (as readRows gives them, `width` x `height`) split
// into the surface's rows, the same bytes with the fourth set to 0, and its alpha plane, whose
// rows are `alphaPitch` bytes apart.
void pngSplitAlpha(const uint8_t* pixels, size_t width, size_t height, uint8_t* colours, uint8_t* alpha, size_t alphaPitch);
