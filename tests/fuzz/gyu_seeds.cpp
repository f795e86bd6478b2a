// Seeds for gyu_fuzz: pictures written by our GYU writer in every coding, scrambled and not,
// with and without alpha planes and the extra block.
#include "graphics/image/GyuFormat.h"

#include "tests/fuzz/SeedFolder.h"

#include <string>
#include <vector>

// Crosses three codings, three depths and three variants into 27 files, numbered in loop order, so
// seed0 to seed26 name the same pictures on each run.
int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    int n = 0;
    for (uint32_t coding : {gyu::codingRaw, gyu::codingRing, gyu::codingLzss2}) {
        for (int bits : {8, 24, 32}) {
            for (int variant = 0; variant < 3; ++variant) {
                gyu::Picture p;
                p.bitsPerPixel = bits;
                p.width = 13;
                p.height = 7;
                for (int i = 0; bits == 8 && i < 256; ++i)
                    p.colors.insert(p.colors.end(), {uint8_t(i), uint8_t(i), uint8_t(255 - i), 0});
                // Rows are padded to four bytes: 13 pixels take 16 bytes at 8 bits, 40 at 24 and
                // 52 at 32.
                const size_t stride = (size_t(bits / 8) * 13 + 3) & ~size_t(3);
                p.pixels.resize(stride * 7);
                // Six equal bytes, then four that change, offer the packers both repeats and
                // literals.
                for (size_t i = 0; i < p.pixels.size(); ++i)
                    p.pixels[i] = uint8_t(i % 10 < 6 ? i / 10 : i * 13);
                p.coding = coding;
                // gyu_fuzz parses variant 2 but decodes none of it, as its key is left to the
                // caller.
                p.key = variant == 0 ? gyu::kNotScrambled : variant == 1 ? 0x5EED : gyu::kCallersKey;
                if (variant > 0) {
                    // One byte a pixel, each row of 13 padded to 16.
                    p.alpha.assign(16 * 7, 0);
                    for (size_t i = 0; i < p.alpha.size(); ++i)
                        p.alpha[i] = uint8_t(i % 17);
                    p.alpha256 = variant == 2;
                    p.extraKind = variant;
                    p.extra.assign(1024, uint8_t(variant));
                }
                folder.write("seed" + std::to_string(n++), gyu::write(p));
            }
        }
    }
    return 0;
}
