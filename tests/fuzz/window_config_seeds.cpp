// Window configurations as the main frame writes them and as players edit them.

#include "tests/fuzz/SeedFolder.h"

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("written", "0,50463107,1,800,600,0,0,0");
    seeds.write("hex-flags", "0,0x3020183,2,1280,1024,3,800,600");
    seeds.write("two-fields", "0,131");
    seeds.write("binary-filter", "0,0b10000000,1,0,0,0b100,0,0");
    seeds.write("out-of-range", "0,4294967296,-1,99999999999,-99999999999,7,,");
    seeds.write("extra-fields", "0,1,2,3,4,1,6,7,8,9");
    return 0;
}
