// Writes small WAVE files into the folder argv[1]: PCM in each shape the engine plays, a
// file whose data runs past its end, and IMA ADPCM mono and stereo with short last blocks.

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string u16(unsigned v)
{
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)};
}

std::string u32(unsigned v)
{
    return u16(v & 0xFFFF) + u16(v >> 16);
}

std::string wave(unsigned tag, unsigned channels, unsigned rate, unsigned blockAlign, unsigned bits,
    const std::string& extra, const std::string& data, unsigned dataSize)
{
    std::string format = u16(tag) + u16(channels) + u32(rate) + u32(rate * blockAlign) + u16(blockAlign) + u16(bits)
        + extra;
    std::string chunks = "fmt " + u32(static_cast<unsigned>(format.size())) + format + "data" + u32(dataSize) + data;
    return "RIFF" + u32(static_cast<unsigned>(chunks.size() + 4)) + "WAVE" + chunks;
}

std::string samples(size_t bytes)
{
    std::string data;
    for (size_t i = 0; i < bytes; ++i)
        data += static_cast<char>((i * 37 + 11) & 0xFF);
    return data;
}

void write(const std::string& folder, const std::string& name, const std::string& bytes)
{
    std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string folder = argv[1];
    const unsigned rates[] = {11025, 22050, 44100};
    for (unsigned rate : rates) {
        for (unsigned bits : {8u, 16u}) {
            for (unsigned channels : {1u, 2u}) {
                unsigned align = channels * bits / 8;
                std::string data = samples(align * 700);
                write(folder, "pcm" + std::to_string(bits) + "_" + std::to_string(channels) + "_" + std::to_string(rate) + ".wav",
                    wave(1, channels, rate, align, bits, "", data, static_cast<unsigned>(data.size())));
            }
        }
    }
    std::string data = samples(3000);
    write(folder, "pcm_truncated.wav", wave(1, 2, 44100, 4, 16, "", data, 600000));
    // IMA ADPCM: the extra bytes are their size (2) and the frames per block.
    write(folder, "ima_mono.wav", wave(17, 1, 22050, 256, 4, u16(2) + u16(505), samples(256 * 3 + 3), 256 * 3 + 3));
    write(folder, "ima_stereo.wav", wave(17, 2, 44100, 512, 4, u16(2) + u16(505), samples(512 * 2 + 13), 512 * 2 + 13));
    return 0;
}
