// Writes the pictures of the guide's table of effect codes into a folder:
//   effect-frames FOLDER
// day.png and night.png, the two pictures every effect goes between, and code-NN.png, the
// frame half-way through the effect of code NN, for every code, with code-NN-PP.png, the
// frame after PP % of its paints, where an effect shows more; each a PNG at the size of a
// game's screen, with a colour table when it has 256 colours or fewer. A Windows program: it runs the engine's own
// effects, in a window of its own that it never shows.

#include "tools/effect-frames/EffectFrames.h"

#include <png.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// 0x00RRGGBB of each pixel, rows from the top.
std::vector<uint32_t> pixelsOf(const FCVSurface24& frame)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < frame.height(); ++y) {
        const BYTE* row = frame.pixelAddress(0, y);
        for (int x = 0; x < frame.width(); ++x)
            pixels.push_back(uint32_t(row[4 * x + 2]) << 16 | uint32_t(row[4 * x + 1]) << 8 | row[4 * x]);
    }
    return pixels;
}

bool writePng(const std::string& path, const FCVSurface24& frame)
{
    const std::vector<uint32_t> pixels = pixelsOf(frame);
    std::map<uint32_t, int> colours;
    for (uint32_t pixel : pixels) {
        if (colours.size() <= 256)
            colours.emplace(pixel, 0);
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(frame.width());
    image.height = png_uint_32(frame.height());
    std::vector<png_byte> bytes;
    std::vector<png_byte> table;
    if (colours.size() <= 256) {
        image.format = PNG_FORMAT_RGB_COLORMAP;
        image.colormap_entries = png_uint_32(colours.size());
        int next = 0;
        for (auto& [colour, index] : colours) {
            index = next++;
            table.insert(table.end(), {png_byte(colour >> 16), png_byte(colour >> 8), png_byte(colour)});
        }
        for (uint32_t pixel : pixels)
            bytes.push_back(png_byte(colours[pixel]));
    } else {
        image.format = PNG_FORMAT_RGB;
        for (uint32_t pixel : pixels)
            bytes.insert(bytes.end(), {png_byte(pixel >> 16), png_byte(pixel >> 8), png_byte(pixel)});
    }
    return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, table.empty() ? nullptr : table.data())
        != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: effect-frames FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "\\";
    HWND parent = CreateWindowExA(0, "STATIC", "effect frames", WS_POPUP, 0, 0, effectframes::frameWidth,
        effectframes::frameHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    bool written = writePng(folder + "day.png", FCVSurface24(effectframes::placePicture(false)))
        && writePng(folder + "night.png", FCVSurface24(effectframes::placePicture(true)));
    for (const effectframes::EffectCode& effect : effectframes::effectCodes()) {
        const std::vector<FCVSurface24> frames = effectframes::framesOf(parent, effect);
        for (size_t i = 0; i < frames.size(); ++i)
            written = written && writePng(folder + effectframes::frameName(effect.code, effect.moments[i]), frames[i]);
    }
    DestroyWindow(parent);
    if (!written) {
        std::fprintf(stderr, "effect-frames: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
