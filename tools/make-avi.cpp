// Writes an uncompressed AVI movie of our own:
//   make-avi OUTPUT [video WIDTH HEIGHT FRAMES FPS PICTURE] [tone RATE HZ MILLISECONDS]
// PICTURE is "sweep" (a white bar crossing eight bands of colour once) or a colour as six
// hexadecimal digits RRGGBB that fills every frame. "tone" adds a 16-bit mono sine tone as
// the sound stream. Without "video" the file holds sound only. The tests and the sample game
// play only movies made by this writer.

#include "engine/movie/forms/AviSampleMovie.h"
#include "engine/movie/forms/AviWriter.h"
#include "core/Diagnostic.h"
#include "tools/ToolFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: make-avi OUTPUT [video WIDTH HEIGHT FRAMES FPS sweep|RRGGBB] [tone RATE HZ MS]\n");
    return 2;
}

bool positive(const char* text, int& out)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > 1000000)
        return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    AviMovie movie;
    for (int i = 2; i < argc;) {
        if (std::strcmp(argv[i], "video") == 0 && i + 5 < argc) {
            int width, height, frames, fps;
            if (!positive(argv[i + 1], width) || !positive(argv[i + 2], height) || !positive(argv[i + 3], frames)
                || !positive(argv[i + 4], fps))
                return usage();
            std::string picture = argv[i + 5];
            if (picture == "sweep") {
                AviSampleMovie::addFrames(movie, width, height, frames, fps, AviSampleMovie::Picture::sweep, 0);
            } else {
                char* end = nullptr;
                unsigned long colour = std::strtoul(picture.c_str(), &end, 16);
                if (picture.size() != 6 || *end != '\0')
                    return usage();
                AviSampleMovie::addFrames(movie, width, height, frames, fps, AviSampleMovie::Picture::solid,
                    static_cast<uint32_t>(colour));
            }
            i += 6;
        } else if (std::strcmp(argv[i], "tone") == 0 && i + 3 < argc) {
            int rate, hz, ms;
            if (!positive(argv[i + 1], rate) || !positive(argv[i + 2], hz) || !positive(argv[i + 3], ms))
                return usage();
            AviSampleMovie::addTone(movie, rate, hz, ms);
            i += 4;
        } else {
            return usage();
        }
    }
    try {
        std::vector<uint8_t> bytes = AviWriter::write(movie);
        if (!toolfiles::writeFile(argv[1], bytes)) {
            std::fprintf(stderr, "make-avi: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    } catch (const Diagnostic& fault) {
        std::fprintf(stderr, "make-avi: %s\n", fault.message());
        return 1;
    }
}
