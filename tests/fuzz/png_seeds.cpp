// Seeds for png_fuzz: pictures of every colour type the loader transforms, written by libpng,
// with a tRNS chunk on palette, grey and RGB pictures.
#include "tests/fuzz/SeedFolder.h"
#include "tests/support/LibraryPictures.h"

#include <string>
#include <vector>

// Writes one seed file for each row of a table of picture shapes. The loop turns a row into a 7 by
// 5 picture, fills it with a repeatable byte pattern and stores the encoded PNG under the row's
// name. Palette pictures need more than the table holds, so the loop gives them their colours and
// alpha values itself.
int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    struct Shape {
        const char* name;
        int colorType, bitDepth, channels, interlace;
        std::vector<png_uint_16> transparentColour;   // tRNS of a grey or RGB picture
    };
    const Shape shapes[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8, 3, PNG_INTERLACE_NONE, {}},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, 4, PNG_INTERLACE_NONE, {}},
        {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, PNG_INTERLACE_NONE, {}},
        {"grey1", PNG_COLOR_TYPE_GRAY, 1, 1, PNG_INTERLACE_NONE, {}},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, 6, PNG_INTERLACE_NONE, {}},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, 1, PNG_INTERLACE_NONE, {}},
        {"interlaced", PNG_COLOR_TYPE_RGB, 8, 3, PNG_INTERLACE_ADAM7, {}},
        {"rgb-trns", PNG_COLOR_TYPE_RGB, 8, 3, PNG_INTERLACE_NONE, {37, 74, 111}},
        {"rgb16-trns", PNG_COLOR_TYPE_RGB, 16, 6, PNG_INTERLACE_NONE, {37 * 257, 74 * 257, 111 * 257}},
        {"grey-trns", PNG_COLOR_TYPE_GRAY, 8, 1, PNG_INTERLACE_NONE, {74}},
        {"grey1-trns", PNG_COLOR_TYPE_GRAY, 1, 1, PNG_INTERLACE_NONE, {1}},
        {"grey16-trns", PNG_COLOR_TYPE_GRAY, 16, 2, PNG_INTERLACE_NONE, {74 * 257}},
    };
    for (const Shape& s : shapes) {
        librarypictures::PngPicture p;
        p.width = 7;
        p.height = 5;
        p.colorType = s.colorType;
        p.bitDepth = s.bitDepth;
        p.interlace = s.interlace;
        // Rows are whole bytes, so the bit count is rounded up: a grey1 row has 7 bits, and (7 +
        // 7) / 8 gives 1 byte.
        const size_t rowBytes = (size_t(p.width) * size_t(s.channels) * size_t(s.bitDepth) + 7) / 8;
        p.rows.resize(rowBytes * size_t(p.height));
        for (size_t i = 0; i < p.rows.size(); ++i)
            p.rows[i] = uint8_t(i * 37 % (s.colorType == PNG_COLOR_TYPE_PALETTE ? 4 : 256));
        p.transparentColour = s.transparentColour;
        // The pattern keeps palette indices within 0 to 3, so four colours cover them. The two
        // alphas belong to the first two entries; PNG treats the rest as opaque.
        if (s.colorType == PNG_COLOR_TYPE_PALETTE) {
            p.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
            p.transparency = {0, 128};
        }
        folder.write(s.name, librarypictures::png(p));
    }
    return 0;
}
