// Frame scripts as scenario code writes them: positions and steps, nested blocks, banks,
// commands, and ones cut short. The first byte chooses whether the script stops at its end.

#include "tests/fuzz/SeedFolder.h"

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("moves", std::string("\x01") + "a(10,20)b{2,0}3[c]");
    seeds.write("nested", std::string("\x00", 1) + "2[a3[b.]c]<1>a#7(1 2 3 4)d");
    seeds.write("signs", std::string("\x01") + "a(+5,-7)b{-1,+1}c(,3)d{4}");
    seeds.write("forever", std::string("\x00", 1) + "0[<2>]");
    seeds.write("truncated", std::string("\x00", 1) + "a(10,");
    seeds.write("huge-bank", std::string("\x01") + "<99999999999>z");
    return 0;
}
