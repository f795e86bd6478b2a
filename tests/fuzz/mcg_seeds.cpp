// Seeds for mcg_fuzz: pictures of each depth written by our MCG writer.
#include "graphics/image/McgFormat.h"

#include "tests/fuzz/SeedFolder.h"

#include <string>
#include <vector>

// Turns a table of six shapes into one file each, with palette and rows sized from the shape.
int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    struct Shape {
        int width, height;
        uint16_t bits;
        int colors;
        uint32_t compression;
    };
    const Shape shapes[] = {{5, 3, 8, 256, 0}, {16, 2, 4, 16, 0}, {7, 4, 24, 0, 0}, {3, 3, 32, 0, 3}, {64, 2, 1, 2, 0},
        {40, 30, 16, 0, 0}};
    int n = 0;
    for (const Shape& s : shapes) {
        mcg::Picture p;
        p.width = s.width;
        p.height = s.height;
        p.bitsPerPixel = s.bits;
        p.compression = s.compression;
        p.masks[0] = 0xFF0000;
        p.masks[1] = 0xFF00;
        p.masks[2] = 0xFF;
        // No colours means an empty palette. An entry's fourth byte is the flag mcg_fuzz compares,
        // here 0 to 10.
        for (int i = 0; i < s.colors; ++i)
            p.colors.insert(p.colors.end(), {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), uint8_t(i % 11)});
        // Serves only to let rowBytes size the rows.
        const mcg::Header h{s.width, s.height, s.bits, 0, uint32_t(s.colors), s.compression};
        p.rows.resize(size_t(mcg::rowBytes(h)) * size_t(s.height));
        // Twenty equal bytes, then nine that change: bytes 29 to 48 are 1, byte 49 is 343 cut to
        // 87.
        for (size_t i = 0; i < p.rows.size(); ++i)
            p.rows[i] = uint8_t(i % 29 < 20 ? i / 29 : i * 7);
        folder.write("seed" + std::to_string(n++), mcg::write(p));
    }
    return 0;
}
