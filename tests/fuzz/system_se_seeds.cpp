// Sound-effect tables as the settings dialog saves them, and damaged ones.

#include "tests/fuzz/SeedFolder.h"

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("saved", "3,1,12;17,0,40;99,4294967295,-1");
    seeds.write("damaged", ";;5;100,1,7;-1,1,7;17,0x3,41;20,1,\x81;21,0,9");
    return 0;
}
