#pragma once
// Small WAVE files for the seed programs of the WAVE and IMA ADPCM readers.

#include <cstddef>
#include <string>

namespace waveseeds {

inline std::string u16(unsigned v)
{
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)};
}

inline std::string u32(unsigned v)
{
    return u16(v & 0xFFFF) + u16(v >> 16);
}

// A RIFF WAVE of a "fmt " chunk (with its extra bytes) and a "data" chunk whose size field
// is dataSize.
inline std::string wave(unsigned tag, unsigned channels, unsigned rate, unsigned blockAlign, unsigned bits,
    const std::string& extra, const std::string& data, unsigned dataSize)
{
    std::string format = u16(tag) + u16(channels) + u32(rate) + u32(rate * blockAlign) + u16(blockAlign) + u16(bits)
        + extra;
    std::string chunks = "fmt " + u32(static_cast<unsigned>(format.size())) + format + "data" + u32(dataSize) + data;
    return "RIFF" + u32(static_cast<unsigned>(chunks.size() + 4)) + "WAVE" + chunks;
}

inline std::string samples(size_t bytes)
{
    std::string data;
    for (size_t i = 0; i < bytes; ++i)
        data += static_cast<char>((i * 37 + 11) & 0xFF);
    return data;
}

} // namespace waveseeds
