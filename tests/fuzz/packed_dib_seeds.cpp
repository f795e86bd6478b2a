// Seeds for packed_dib_fuzz: packed DIBs of each depth.
#include "tests/fuzz/dib_seeds.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    int n = 0;
    for (const dibseeds::Shape& shape : dibseeds::shapes())
        dibseeds::write(std::string(argv[1]) + "/seed" + std::to_string(n++), dibseeds::packed(shape));
    return 0;
}
