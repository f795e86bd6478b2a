#pragma once
// The sample bytes of the small WAVE files that seed the WAVE and IMA ADPCM readers.

#include <cstddef>
#include <string>

namespace waveseeds {

inline std::string samples(size_t bytes)
{
    std::string data;
    for (size_t i = 0; i < bytes; ++i)
        data += static_cast<char>((i * 37 + 11) & 0xFF);
    return data;
}

} // namespace waveseeds
