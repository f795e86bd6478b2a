#pragma once
// RIFF WAVE files built in memory for the sound tests, the seed programs and the benchmarks.
// No Windows header: the native seed programs use it too.

#include <string>

namespace wavebytes {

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

} // namespace wavebytes
