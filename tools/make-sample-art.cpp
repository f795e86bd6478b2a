// Paints one of the sample game's pictures:
//   make-sample-art OUTPUT day|dusk|night|heroine|heroine-alpha|heroine8|heroine-jpeg|message-window|pointer|sunset
// day, dusk and night are the place at that time of day, 8-bit BMPs of one picture of
// indexes under three colour tables; heroine is a 24-bit colour BMP; heroine-alpha is the
// heroine's alpha plane, an 8-bit BMP whose indexes are the levels 0 to 16, which
// make-picture takes with --alpha; heroine8 is the heroine as an 8-bit BMP keyed on index 0;
// heroine-jpeg is the heroine as a JPEG, written by the host's libjpeg; message-window is a
// PNG with colour and alpha, written by the host's libpng; pointer is the mouse pointer as
// a cursor file; sunset is the ending's movie, an AVI of our own writer: two seconds of the
// place at 320 x 240 going from day through dusk into night, with a 440 Hz tone.

#include "demo/common/SampleArt.h"
#include "engine/movie/forms/AviSampleMovie.h"
#include "engine/movie/forms/AviWriter.h"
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

using Table = sampleart::Rgb (*)(int index);

sampleart::Rgb grey(int index)
{
    return sampleart::Rgb{uint8_t(index), uint8_t(index), uint8_t(index)};
}

// The file header, the info header and, for 8 bits, a table of 256 entries.
std::string headers(int width, int height, int bits, Table table = grey)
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
        put32(out, sampleart::rgbWord(table(int(i))));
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

using Indexes = int (*)(int x, int y);

std::string indexPicture(int width, int height, Indexes paint, Table table)
{
    std::string out = headers(width, height, 8, table);
    const size_t rowBytes = size_t(dib::rowBytes(width, 8));
    for (int y = height - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int x = 0; x < width; ++x)
            out += char(paint(x, y));
        out.append(start + rowBytes - out.size(), '\0');
    }
    return out;
}

int placeIndex(int x, int y)
{
    return sampleart::placeIndex(x, y, sampleart::placeWidth, sampleart::placeHeight);
}
template<sampleart::Time time> sampleart::Rgb placeTable(int index)
{
    return sampleart::placeColour(time, index);
}

// The pointer as a cursor file of one 32 x 32 picture: the colours with their alpha, bottom
// row first, then the mask of the pixels that show what lies under them.
std::string pointerCursor()
{
    using namespace sampleart;
    const int size = pointerSize;
    std::string image;
    dib::InfoHeader info{40, size, 2 * size, 1, 32, dib::kRgb, uint32_t(size * size * 4 + size * 4), 0, 0, 0, 0};
    uint8_t bytes[40];
    dib::writeInfoHeader(info, bytes);
    image.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const int part = pointerPart(x, y);
            const Rgb c = part == pointerOutline ? pointerDark : pointerLight;
            image += char(c.blue);
            image += char(c.green);
            image += char(c.red);
            image += char(part == pointerNone ? 0 : 0xFF);
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        for (int byte = 0; byte < size / 8; ++byte) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                bits = uint8_t(bits << 1 | (pointerPart(byte * 8 + bit, y) == pointerNone ? 1 : 0));
            image += char(bits);
        }
    }
    // The directory: a cursor (type 2) of one picture, its hot spot in place of the planes
    // and bit count of an icon.
    std::string out;
    auto put16 = [&out](int value) {
        out += char(value & 0xFF);
        out += char(value >> 8 & 0xFF);
    };
    put16(0);
    put16(2);
    put16(1);
    out += char(size);
    out += char(size);
    out += char(0);
    out += char(0);
    put16(pointerHotX);
    put16(pointerHotY);
    put32(out, uint32_t(image.size()));
    put32(out, 22);
    return out + image;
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

// The place as the day goes: the colour of each index mixed from the times of day.
std::vector<uint8_t> sunsetMovie()
{
    using namespace sampleart;
    AviMovie movie;
    movie.width = 320;
    movie.height = 240;
    movie.framesPerSecond = 10;
    const int frames = 20;
    std::vector<int> indexes;
    for (int y = movie.height - 1; y >= 0; --y)
        for (int x = 0; x < movie.width; ++x)
            indexes.push_back(sampleart::placeIndex(x, y, movie.width, movie.height));
    for (int f = 0; f < frames; ++f) {
        const double t = double(f) / (frames - 1);
        Rgb table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = t < 0.5 ? mix(placeColour(Time::day, i), placeColour(Time::dusk, i), 2 * t)
                               : mix(placeColour(Time::dusk, i), placeColour(Time::night, i), 2 * t - 1);
        std::vector<uint8_t> frame;
        for (int index : indexes)
            frame.insert(frame.end(), {table[index].blue, table[index].green, table[index].red, 0});
        movie.frames.push_back(std::move(frame));
    }
    AviSampleMovie::addTone(movie, 22050, 440, 2000);
    return AviWriter::write(movie);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace sampleart;
    std::string bytes;
    const char* which = argc == 3 ? argv[2] : "";
    const std::string name = which;
    const bool png = std::strcmp(which, "message-window") == 0;
    if (png || std::strcmp(which, "heroine-jpeg") == 0) {
        if (png ? writeWindowPng(argv[1]) : writeHeroineJpeg(argv[1]))
            return 0;
        std::fprintf(stderr, "make-sample-art: cannot write %s\n", argv[1]);
        return 1;
    }
    if (name == "day")
        bytes = indexPicture(placeWidth, placeHeight, placeIndex, placeTable<Time::day>);
    else if (name == "dusk")
        bytes = indexPicture(placeWidth, placeHeight, placeIndex, placeTable<Time::dusk>);
    else if (name == "night")
        bytes = indexPicture(placeWidth, placeHeight, placeIndex, placeTable<Time::night>);
    else if (name == "heroine")
        bytes = colourPicture(heroineWidth, heroineHeight, heroineColour);
    else if (name == "heroine-alpha")
        bytes = indexPicture(heroineWidth, heroineHeight, heroineLevel, grey);
    else if (name == "heroine8")
        bytes = indexPicture(heroineWidth, heroineHeight, heroineIndex, heroinePalette);
    else if (name == "pointer")
        bytes = pointerCursor();
    else if (name == "sunset") {
        const std::vector<uint8_t> movie = sunsetMovie();
        bytes.assign(movie.begin(), movie.end());
    }
    if (bytes.empty()) {
        std::fprintf(stderr, "usage: make-sample-art OUTPUT "
                             "day|dusk|night|heroine|heroine-alpha|heroine8|heroine-jpeg|message-window|pointer|sunset\n");
        return 2;
    }
    if (!toolfiles::writeFile(argv[1], bytes)) {
        std::fprintf(stderr, "make-sample-art: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
