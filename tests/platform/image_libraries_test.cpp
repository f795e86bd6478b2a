// libpng (with zlib) and libjpeg as cross-built for the engine: each encodes a small
// picture in memory and decodes it again with the transforms the image readers use.

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

// Borrows the bytes, which must outlive it. position is the next unread byte and never passes the
// end, as readFromMemory checks before it advances.
struct MemoryReader {
    const std::vector<unsigned char>* bytes;
    size_t position;
};

void writeToVector(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer that was given to png_set_write_fn, here the output vector.
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void readFromMemory(png_structp png, png_bytep data, png_size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in the test, so the copy below is never
    // reached with too few bytes.
    if (reader->position + length > reader->bytes->size())
        png_error(png, "read past the end");
    std::memcpy(data, reader->bytes->data() + reader->position, length);
    reader->position += length;
}

// Expects width * height * 3 bytes without row padding; at width 3, row 1 starts at byte 9.
std::vector<unsigned char> encodePngRgb(int width, int height, const std::vector<unsigned char>& rgb)
{
    std::vector<unsigned char> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, writeToVector, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + y * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

} // namespace

TEST(ImageLibraries, PngRoundTripToBlueGreenRedWithFiller)
{
    const int width = 3, height = 2;
    std::vector<unsigned char> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    std::vector<unsigned char> file = encodePngRgb(width, height, rgb);
    ASSERT_EQ(png_sig_cmp(file.data(), 0, 8), 0);

    MemoryReader reader{&file, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Both vectors are built before the setjmp, so a jump back from libpng skips none of their
    // construction or destruction.
    std::vector<unsigned char> pixels(width * height * 4);
    std::vector<png_bytep> rows(height);
    // Zero on the first pass and nonzero when libpng jumps back with an error. It has to come
    // before the first call that reads.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        FAIL() << "libpng reported an error";
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    EXPECT_EQ(png_get_image_width(png, info), 3u);
    EXPECT_EQ(png_get_image_height(png, info), 2u);
    // The transforms are requested after the header is read and before png_read_update_info, which
    // applies them to the row layout. Rows then take 4 bytes per pixel, as the buffer assumes.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    for (int y = 0; y < height; ++y)
        rows[y] = pixels.data() + y * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    // Pixel 3 went in as 10, 20, 30 and must come back as 30, 20, 10 with a filler of 0.
    for (int i = 0; i < width * height; ++i) {
        EXPECT_EQ(pixels[i * 4 + 0], rgb[i * 3 + 2]) << i;
        EXPECT_EQ(pixels[i * 4 + 1], rgb[i * 3 + 1]) << i;
        EXPECT_EQ(pixels[i * 4 + 2], rgb[i * 3 + 0]) << i;
        EXPECT_EQ(pixels[i * 4 + 3], 0) << i;
    }
}

TEST(ImageLibraries, JpegRoundTripKeepsAFlatColour)
{
    const int width = 16, height = 16;
    std::vector<unsigned char> rgb(width * height * 3);
    // A flat colour has no detail to lose, so only rounding and the colour conversion can shift
    // it, and a tolerance of 3 suffices.
    for (int i = 0; i < width * height; ++i) {
        rgb[i * 3 + 0] = 200;
        rgb[i * 3 + 1] = 100;
        rgb[i * 3 + 2] = 50;
    }

    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    jpeg_compress_struct compress;
    jpeg_error_mgr compressErrors;
    // The error manager must be in place before the create call, which may already report errors
    // through it.
    compress.err = jpeg_std_error(&compressErrors);
    jpeg_create_compress(&compress);
    // The library allocates the output itself; encoded and encodedSize are valid only after
    // jpeg_finish_compress, and the caller frees the buffer.
    jpeg_mem_dest(&compress, &encoded, &encodedSize);
    compress.image_width = width;
    compress.image_height = height;
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. They also set a
    // quality, so the value 95 has to come after them.
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 95, TRUE);
    jpeg_start_compress(&compress, TRUE);
    // The library advances next_scanline with each row written, so the loop needs no counter of
    // its own.
    while (compress.next_scanline < compress.image_height) {
        JSAMPROW row = rgb.data() + compress.next_scanline * width * 3;
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    ASSERT_GT(encodedSize, 100u);
    // FF D8 is the marker that opens every JPEG stream.
    EXPECT_EQ(encoded[0], 0xFF);
    EXPECT_EQ(encoded[1], 0xD8);

    jpeg_decompress_struct decompress;
    jpeg_error_mgr decompressErrors;
    decompress.err = jpeg_std_error(&decompressErrors);
    jpeg_create_decompress(&decompress);
    jpeg_mem_src(&decompress, encoded, encodedSize);
    ASSERT_EQ(jpeg_read_header(&decompress, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&decompress);
    // The output dimensions are read after jpeg_start_decompress, which settles them.
    EXPECT_EQ(decompress.output_width, 16u);
    EXPECT_EQ(decompress.output_components, 3);
    std::vector<unsigned char> row(width * 3);
    // One row buffer serves the whole picture, so each row is checked before the next overwrites
    // it.
    while (decompress.output_scanline < decompress.output_height) {
        JSAMPROW out = row.data();
        jpeg_read_scanlines(&decompress, &out, 1);
        for (int x = 0; x < width; ++x) {
            EXPECT_NEAR(row[x * 3 + 0], 200, 3);
            EXPECT_NEAR(row[x * 3 + 1], 100, 3);
            EXPECT_NEAR(row[x * 3 + 2], 50, 3);
        }
    }
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    // Released last, because the decompressor reads straight from this buffer.
    std::free(encoded);
}
