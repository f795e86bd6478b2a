// Seeds for image_sniffer_fuzz: the first bytes of each kind the sniffer tells.
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::vector<std::vector<unsigned char>> heads = {{0x47, 0x59, 0x55, 0x1A, 1, 0, 0, 0}, {'M', 'C', 'G', ' '},
        {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, {0, 0, 1, 0xBA, 0x21}, {0xFF, 0xD8, 0xFF, 0xE0}};
    int n = 0;
    for (const auto& head : heads) {
        if (FILE* f = std::fopen((std::string(argv[1]) + "/seed" + std::to_string(n++)).c_str(), "wb")) {
            std::fwrite(head.data(), 1, head.size(), f);
            std::fclose(f);
        }
    }
    return 0;
}
