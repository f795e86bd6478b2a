// Seeds for lzss_ring_fuzz: pictures, runs and noise packed by our encoder in both layouts,
// each behind the two bytes of its destination's size.
#include "graphics/image/LzssRing.h"

#include "tests/fuzz/SeedFolder.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const SeedFolder folder(argc, argv);
    int n = 0;
    for (size_t size : {1u, 40u, 5000u, 60000u}) {
        std::vector<uint8_t> in(size);
        for (size_t i = 0; i < size; ++i)
            in[i] = uint8_t((i / 9) % 17 * (i % 5 == 0 ? 3 : 1) + i / 4096);
        for (lzss::Pairs pairs : {lzss::Pairs::formatA, lzss::Pairs::mcg}) {
            std::vector<uint8_t> packed(lzss::RingEncoder::worstCase(size));
            lzss::RingEncoder encoder;
            packed.resize(encoder.encode(pairs, packed.data(), packed.size(), in.data(), size));
            std::vector<uint8_t> seed = {uint8_t(size >> 8), uint8_t(size)};
            seed.insert(seed.end(), packed.begin(), packed.end());
            folder.write("seed" + std::to_string(n++), seed);
        }
    }
    return 0;
}
