// Clipboard blocks of the layout editor's scene jump.

#include "tests/fuzz/SeedFolder.h"

// Writes one seed for each spelling of the number and name.
int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    // The explicit length keeps the closing zero: 11 characters and the zero make 12.
    seeds.write("scene", std::string("12,prologue\0", 12));
    seeds.write("commas-in-name", std::string("3,op,ening\0", 11));
    seeds.write("number-alone", std::string("0x1F\0", 5));
    seeds.write("japanese-name", std::string("-4,\x8F\x98\x8F\xCD\0", 8));
    seeds.write("cut-character", "5,\x82");
    return 0;
}
