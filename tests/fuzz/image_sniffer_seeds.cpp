// Seeds for image_sniffer_fuzz: the first bytes of each kind the sniffer tells.
#include "tests/fuzz/SeedFolder.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    const std::vector<std::vector<uint8_t>> heads = {{0x47, 0x59, 0x55, 0x1A, 1, 0, 0, 0}, {'M', 'C', 'G', ' '},
        {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, {0, 0, 1, 0xBA, 0x21}, {0xFF, 0xD8, 0xFF, 0xE0}};
    int n = 0;
    for (const auto& head : heads)
        folder.write("seed" + std::to_string(n++), head);
    return 0;
}
