// Paints one of the sample game's pictures:
//   make-sample-art OUTPUT title|heroine|heroine-alpha|heroine-jpeg|message-window
// title and heroine are 24-bit colour BMPs; heroine-alpha is the heroine's alpha plane, an
// 8-bit BMP whose indexes are the levels 0 to 16, which make-picture takes with --alpha;
// heroine-jpeg is the heroine as a JPEG, written by the host's libjpeg; message-window is a
// PNG with colour and alpha, written by the host's libpng.

#include "demo/common/SampleArt.h"
#include "graphics/image/DibFormat.h"
#include "tools/ToolFiles.h"

#include <png.h>

#include <cstdio>
#include <jpeglib.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Painter = sampleart::Rgb (*)(int x, int y);

void put32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char(value >> shift & 0xFF);
}

// The file header, the info header and, for 8 bits, a grey table of 256 entries.
std::string headers(int width, int height, int bits)
{
    const uint32_t colours = bits == 8 ? 256 : 0;
    const uint32_t rows = uint32_t(dib::rowBytes(width, bits)) * uint32_t(height);
    const uint32_t offset = 14 + 40 + 4 * colours;
    std::string out = "BM";
    put32(out, offset + rows);
    put32(out, 0);
    put32(out, offset);
    dib::InfoHeader info{40, width, height, 1, uint16_t(bits), dib::kRgb, rows, 2835, 2835, colours, 0};
    uint8_t bytes[40];
    dib::writeInfoHeader(info, bytes);
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    for (uint32_t i = 0; i < colours; ++i)
        put32(out, i * 0x010101u);
    return out;
}

std::string colourPicture(int width, int height, Painter paint)
{
    std::string out = headers(width, height, 24);
    const size_t rowBytes = size_t(dib::rowBytes(width, 24));
    for (int y = height - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const sampleart::Rgb c = paint(x, y);
            out += char(c.blue);
            out += char(c.green);
            out += char(c.red);
        }
        out.append(start + rowBytes - out.size(), '\0');
    }
    return out;
}

std::string heroineAlpha()
{
    using namespace sampleart;
    std::string out = headers(heroineWidth, heroineHeight, 8);
    const size_t rowBytes = size_t(dib::rowBytes(heroineWidth, 8));
    for (int y = heroineHeight - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int x = 0; x < heroineWidth; ++x)
            out += char(heroineLevel(x, y));
        out.append(start + rowBytes - out.size(), '\0');
    }
    return out;
}

// The message window, 8-bit RGBA rows from the top; false when libpng fails.
bool writeWindowPng(const char* path)
{
    using namespace sampleart;
    std::vector<png_byte> rows(size_t(windowWidth) * windowHeight * 4);
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            png_byte* pixel = &rows[(size_t(y) * windowWidth + x) * 4];
            const Rgb c = windowColour(x, y);
            pixel[0] = c.red;
            pixel[1] = c.green;
            pixel[2] = c.blue;
            pixel[3] = png_byte(windowAlpha(x, y));
        }
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = windowWidth;
    image.height = windowHeight;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path, 0, rows.data(), 0, nullptr) != 0;
}

// The heroine's colours at quality 90; false when the file cannot be written.
bool writeHeroineJpeg(const char* path)
{
    using namespace sampleart;
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct jpeg = {};
    jpeg_error_mgr errors = {};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = heroineWidth;
    jpeg.image_height = heroineHeight;
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 90, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row(size_t(heroineWidth) * 3);
    for (int y = 0; y < heroineHeight; ++y) {
        for (int x = 0; x < heroineWidth; ++x) {
            const Rgb c = heroineColour(x, y);
            row[size_t(x) * 3] = c.red;
            row[size_t(x) * 3 + 1] = c.green;
            row[size_t(x) * 3 + 2] = c.blue;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace sampleart;
    std::string bytes;
    const char* which = argc == 3 ? argv[2] : "";
    const bool png = std::strcmp(which, "message-window") == 0;
    if (png || std::strcmp(which, "heroine-jpeg") == 0) {
        if (png ? writeWindowPng(argv[1]) : writeHeroineJpeg(argv[1]))
            return 0;
        std::fprintf(stderr, "make-sample-art: cannot write %s\n", argv[1]);
        return 1;
    }
    if (std::strcmp(which, "title") == 0)
        bytes = colourPicture(titleWidth, titleHeight, titleColour);
    else if (std::strcmp(which, "heroine") == 0)
        bytes = colourPicture(heroineWidth, heroineHeight, heroineColour);
    else if (std::strcmp(which, "heroine-alpha") == 0)
        bytes = heroineAlpha();
    if (bytes.empty()) {
        std::fprintf(stderr, "usage: make-sample-art OUTPUT title|heroine|heroine-alpha|heroine-jpeg|message-window\n");
        return 2;
    }
    if (!toolfiles::writeFile(argv[1], bytes)) {
        std::fprintf(stderr, "make-sample-art: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
