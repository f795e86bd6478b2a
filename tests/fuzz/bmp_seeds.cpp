// Seeds for bmp_fuzz: BMP files of each depth, a core header and a top-down picture.
#include "tests/fuzz/SeedFolder.h"
#include "tests/fuzz/dib_seeds.h"

#include <string>

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    int n = 0;
    for (const dibseeds::Shape& shape : dibseeds::shapes()) {
        const std::vector<uint8_t> info = dibseeds::packed(shape);
        std::vector<uint8_t> file(dib::kFileHeaderBytes);
        const size_t table = 4 * size_t(shape.colors);
        dib::writeFileHeader(uint32_t(file.size() + info.size()), uint32_t(file.size() + dib::kInfoHeaderBytes + table),
            file.data());
        file.insert(file.end(), info.begin(), info.end());
        folder.write("seed" + std::to_string(n++), file);
    }
    // A core header: 12 bytes, 16 triples, 2 rows of 4 bytes.
    std::vector<uint8_t> core(dib::kFileHeaderBytes + 12 + 48 + 8, 0x11);
    dib::writeFileHeader(uint32_t(core.size()), dib::kFileHeaderBytes + 12 + 48, core.data());
    const uint8_t header[12] = {12, 0, 0, 0, 7, 0, 2, 0, 1, 0, 4, 0};
    std::copy(header, header + 12, core.begin() + dib::kFileHeaderBytes);
    folder.write("seed" + std::to_string(n++), core);
    return 0;
}
