// Seeds for packed_dib_fuzz: packed DIBs of each depth.
#include "tests/fuzz/SeedFolder.h"
#include "tests/fuzz/dib_seeds.h"

#include <string>

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    int n = 0;
    for (const dibseeds::Shape& shape : dibseeds::shapes())
        folder.write("seed" + std::to_string(n++), dibseeds::packed(shape));
    return 0;
}
