// Seeds for lzss_ring_fuzz: pictures, runs and noise packed by our encoder in both layouts,
// each behind the two bytes of its destination's size.
#include "graphics/image/LzssRing.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void writeSeed(const std::string& path, size_t capacity, const std::vector<uint8_t>& packed)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        const uint8_t head[2] = {uint8_t(capacity >> 8), uint8_t(capacity)};
        std::fwrite(head, 1, 2, f);
        std::fwrite(packed.data(), 1, packed.size(), f);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string folder = argv[1];
    int n = 0;
    for (size_t size : {1u, 40u, 5000u, 60000u}) {
        std::vector<uint8_t> in(size);
        for (size_t i = 0; i < size; ++i)
            in[i] = uint8_t((i / 9) % 17 * (i % 5 == 0 ? 3 : 1) + i / 4096);
        for (lzss::Pairs pairs : {lzss::Pairs::formatA, lzss::Pairs::mcg}) {
            std::vector<uint8_t> packed(lzss::RingEncoder::worstCase(size));
            lzss::RingEncoder encoder;
            packed.resize(encoder.encode(pairs, packed.data(), packed.size(), in.data(), size));
            writeSeed(folder + "/seed" + std::to_string(n++), size, packed);
        }
    }
    return 0;
}
