/*
 * Encodes pixels given by a test with libpng or libjpeg and returns the finished file as a byte
 * vector. For a PNG, the optional vectors of the description decide which chunks are set, and the
 * output reaches the result through a write callback. For a JPEG, the library allocates the output
 * itself, and that buffer is copied and then freed. Rows are addressed by pointer arithmetic, so
 * the caller must supply every byte the size and format imply.
 */
#pragma once
// PNG and JPEG files made in memory by libpng and libjpeg themselves, for the loader tests.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace librarypictures {

struct PngPicture {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    int interlace = PNG_INTERLACE_NONE;
    std::vector<uint8_t> rows;             // top row first, as libpng takes them
    std::vector<png_color> palette;        // colour type 3
    std::vector<uint8_t> transparency;     // tRNS: alphas of palette entries
    // Three values are taken as RGB; with any other count, only the first is used, as the grey
    // level.
    std::vector<png_uint_16> transparentColour;   // tRNS of a grey (its level) or RGB (red, green, blue) picture
};

// The io pointer is the vector handed to png_set_write_fn; libpng delivers the file in order and
// in many pieces, so each is appended.
inline void appendPng(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline std::vector<uint8_t> png(const PngPicture& p)
{
    std::vector<uint8_t> file;
    png_structp write = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(write);
    png_set_write_fn(write, &file, appendPng, nullptr);
    png_set_IHDR(write, info, png_uint_32(p.width), png_uint_32(p.height), p.bitDepth, p.colorType, p.interlace,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty())
        png_set_PLTE(write, info, p.palette.data(), int(p.palette.size()));
    if (!p.transparency.empty())
        png_set_tRNS(write, info, p.transparency.data(), int(p.transparency.size()), nullptr);
    if (!p.transparentColour.empty()) {
        png_color_16 colour{};
        colour.gray = p.transparentColour[0];
        if (p.transparentColour.size() == 3) {
            colour.red = p.transparentColour[0];
            colour.green = p.transparentColour[1];
            colour.blue = p.transparentColour[2];
        }
        png_set_tRNS(write, info, nullptr, 0, &colour);
    }
    png_write_info(write, info);
    // Rows are packed without padding: 3 RGB pixels of 8 bits take 9 bytes, 10 pixels of 1 bit
    // round up to 2.
    const size_t rowBytes = png_get_rowbytes(write, info);
    std::vector<png_bytep> rows(size_t(p.height));
    for (int y = 0; y < p.height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(p.rows.data() + size_t(y) * rowBytes);
    // Runs all the passes of an interlaced picture itself, which is why it needs pointers to all
    // rows at once.
    png_write_image(write, rows.data());
    png_write_end(write, nullptr);
    png_destroy_write_struct(&write, &info);
    return file;
}

// `components` 3 (red, green, blue) or 1 (grey), top row first.
inline std::vector<uint8_t> jpeg(int width, int height, int components, const std::vector<uint8_t>& pixels, int quality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer makes jpeg_mem_dest allocate one; the final pointer and length are valid only
    // after jpeg_finish_compress.
    unsigned char* buffer = nullptr;
    unsigned long bytes = 0;
    jpeg_mem_dest(&info, &buffer, &bytes);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on in_color_space, so it must be set before this, and the quality after
    // it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + size_t(info.next_scanline) * size_t(width * components));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> file(buffer, buffer + bytes);
    std::free(buffer);
    return file;
}

} // namespace librarypictures
