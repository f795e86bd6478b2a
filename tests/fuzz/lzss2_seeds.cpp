// Seeds for lzss2_fuzz: pictures, runs and noise packed by our encoder, each behind the two
// bytes of its destination's size.
#include "graphics/image/Lzss2.h"

#include "tests/fuzz/SeedFolder.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    int n = 0;
    for (size_t size : {1u, 3u, 300u, 9000u, 60000u}) {
        std::vector<uint8_t> in(size);
        for (size_t i = 0; i < size; ++i)
            in[i] = uint8_t(i % 700 < 350 ? i / 300 : (i * 2654435761u) >> 24);
        std::vector<uint8_t> packed(lzss2::Encoder::worstCase(size));
        lzss2::Encoder encoder;
        packed.resize(encoder.encode(packed.data(), packed.size(), in.data(), size));
        std::vector<uint8_t> seed = {uint8_t(size >> 8), uint8_t(size)};
        seed.insert(seed.end(), packed.begin(), packed.end());
        folder.write("seed" + std::to_string(n++), seed);
    }
    return 0;
}
