// Records a register monitor sends: a text with its zero, one without, one cut in a
// character, an index beyond 24 bits.

#include "tests/fuzz/SeedFolder.h"

#include <cstdint>

namespace {

std::string record(uint32_t kind, const std::string& data)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(kind >> (8 * i));
    return bytes + data;
}

} // namespace

int main(int argc, char** argv)
{
    const SeedFolder seeds(argc, argv);
    seeds.write("text", record(0x3000005, std::string("hello\0", 6)));
    seeds.write("japanese", record(0x3000000, std::string("\x96\xBC\x91\x4F\0", 5)));
    seeds.write("no-zero", record(7, "unterminated"));
    seeds.write("cut-character", record(0x3FFFFFF, "ab\x82"));
    seeds.write("empty", record(0xFF000001, ""));
    return 0;
}
