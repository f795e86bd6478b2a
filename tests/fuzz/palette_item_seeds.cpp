// Clipboard blocks of the layout tools: palette items and a code text, ended by their zero,
// cut in a character, or with bytes after the zero.

#include "tests/fuzz/SeedFolder.h"

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("item", std::string("12,100,200,name\0", 16));
    seeds.write("hex-id", std::string("0x10,-5,7,\x96\xBC\x91\x4F,with,commas\0", 30));
    seeds.write("empty-name", std::string("7,1,2,\0", 7));
    seeds.write("three-fields", std::string("7,1,2\0", 6));
    seeds.write("cut-character", "1,2,3,\x82");
    seeds.write("after-zero", std::string("4,5,6,a\0junk,1,2,3", 18));
    seeds.write("code-text", std::string("goto scene 3\0\0\0\0", 16));
    return 0;
}
