// Numbers as settings and switches write them; the first byte of each seed is where the
// number starts.

#include "tests/fuzz/SeedFolder.h"

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    const char* texts[] = {"0x1F", "0b101", "0x", "12ab", "  -42", "99999999999", "0x100000001", "\t+7x", "0X1F"};
    int n = 0;
    for (const char* text : texts)
        seeds.write("start-" + std::to_string(n++), std::string(1, '\0') + text);
    seeds.write("from-cursor", std::string(1, '\2') + "a 0x10");
    return 0;
}
