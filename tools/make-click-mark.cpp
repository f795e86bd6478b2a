// Writes the click-wait animation that game.exe carries as resource 925:
//   make-click-mark OUTPUT
// Eight 24 x 24 frames at 8 frames a second, looped by the animation control: a pale yellow
// triangle pointing down over a dark grey square, bobbing down three pixels and back.

#include "engine/movie/forms/AviWriter.h"
#include "core/Diagnostic.h"
#include "tools/ToolFiles.h"

#include <cstdio>
#include <cstdlib>

namespace {

const int side = 24;
const int frameCount = 8;
const int bob[frameCount] = {0, 1, 2, 3, 3, 2, 1, 0};

// Blue, green, red, unused: bottom-up 32-bit DIB rows.
void putPixel(std::vector<uint8_t>& frame, int x, int y, uint32_t rgb)
{
    uint8_t* pixel = frame.data() + 4 * ((side - 1 - y) * side + x);
    pixel[0] = static_cast<uint8_t>(rgb);
    pixel[1] = static_cast<uint8_t>(rgb >> 8);
    pixel[2] = static_cast<uint8_t>(rgb >> 16);
    pixel[3] = 0;
}

std::vector<uint8_t> frame(int drop)
{
    std::vector<uint8_t> pixels(AviMovie::frameBytes(side, side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The triangle's rows shrink from 16 pixels at its top to 2 at its tip.
            const int row = y - 6 - drop;
            const bool inside = row >= 0 && row < 8 && x >= 4 + row && x < 20 - row;
            putPixel(pixels, x, y, inside ? 0xFFF0A0 : 0x303030);
        }
    }
    return pixels;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-click-mark OUTPUT\n");
        return 2;
    }
    AviMovie movie;
    movie.width = side;
    movie.height = side;
    movie.framesPerSecond = frameCount;
    for (int drop : bob)
        movie.frames.push_back(frame(drop));
    try {
        const std::vector<uint8_t> bytes = AviWriter::write(movie);
        if (!toolfiles::writeFile(argv[1], bytes)) {
            std::fprintf(stderr, "make-click-mark: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    } catch (const Diagnostic& fault) {
        std::fprintf(stderr, "make-click-mark: %s\n", fault.message());
        return 1;
    }
}
