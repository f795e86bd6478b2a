// Seeds for jpeg_fuzz: colour and grey pictures written by libjpeg.
#include "tests/fuzz/SeedFolder.h"
#include "tests/support/LibraryPictures.h"

#include <vector>

// Writes one picture of three components and one of a single component, both 24 by 16.
int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    for (int components : {3, 1}) {
        // Rows have no padding: 72 bytes each in colour, 24 in grey.
        std::vector<uint8_t> pixels(size_t(24 * 16 * components));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t(i * 13 + i / 7);
        folder.write(components == 3 ? "colour" : "grey", librarypictures::jpeg(24, 16, components, pixels, 75));
    }
    return 0;
}
