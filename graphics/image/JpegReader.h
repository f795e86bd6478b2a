#pragma once
// JPEG pictures decoded by libjpeg from a file's bytes held in memory: the memory source,
// which reads the end of the bytes as an end-of-image marker (so a stream cut short decodes
// to its end), the header checks, and rows widened from red, green and blue to blue, green,
// red and 0. Grey pictures come out in colour like the others. Pure code over (pointer,
// size); libjpeg's errors come back through longjmp as false.

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

// The memory source: made in the decompressor's permanent pool on first use.
void jpegMemorySource(j_decompress_ptr info, const void* data, int size);

class JpegReader {
public:
    JpegReader();
    ~JpegReader();   // destroys the decompressor
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    // The header and the start of the decompression over the bytes (borrowed): false for
    // bytes libjpeg refuses, sides above 32768, or a picture that does not come out in three
    // components.
    bool start(const uint8_t* data, size_t size);
    JDIMENSION width() const { return m_info.output_width; }
    JDIMENSION height() const { return m_info.output_height; }
    // After start: scanline j into rows[j], each row width() x 4 bytes, its pixels widened in
    // place to blue, green, red, 0; false for damaged data.
    bool readRows(uint8_t* const* rows);

private:
    struct Errors {
        jpeg_error_mgr base;
        jmp_buf jump;
    };
    static void errorExit(j_common_ptr info);

    // The functions that set the jump point hold nothing with a destructor.
    bool startDecompress(const uint8_t* data, size_t size);
    bool readScanlines(uint8_t* const* rows);

    jpeg_decompress_struct m_info;
    Errors m_errors;
};

// The `width` pixels of three bytes (red, green, blue) at a row's start become four (blue,
// green, red, 0), from the last to the first.
void jpegWidenRow(uint8_t* row, size_t width);
