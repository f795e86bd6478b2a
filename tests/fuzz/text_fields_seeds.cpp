// Comma settings, a palette item, a scene name and the window settings' size text, each
// with the options its reader splits it with (first byte) and its delimiters.

#include "tests/fuzz/SeedFolder.h"

namespace {

// options: 1 last takes the rest, 2 empty fields kept, 4 " x" skipped; count - 1 above them.
std::string seed(int options, int count, const std::string& delimiters, const std::string& text)
{
    return std::string(1, static_cast<char>(options | (count - 1) << 3)) + static_cast<char>(delimiters.size())
        + delimiters + text;
}

} // namespace

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("window-config", seed(2, 8, ",", "0,50463107,1,800,600,0,0,0"));
    seeds.write("short-config", seed(2, 8, ",", "0,131"));
    seeds.write("palette-item", seed(3, 4, ",", "12,100,200,\x96\xBC\x91\x4F,with,commas"));
    seeds.write("scene-name", seed(3, 2, ",", "3,op,ening"));
    seeds.write("trailing-comma", seed(2, 3, ",", "a,,b,"));
    seeds.write("size-text", seed(4, 2, " ", "800 x 600"));
    seeds.write("double-byte-delimiter", seed(2, 4, "\x81\x40", "a\x81\x40\x82\xA0\x81\x40z"));
    seeds.write("trail-is-comma", seed(2, 4, ",", "\x81,\x82,x"));
    return 0;
}
