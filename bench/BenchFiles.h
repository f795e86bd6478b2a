#pragma once
// The files a benchmark makes for the code it measures, and the fixtures it reads. A file
// that cannot be had is left empty or unwritten: the figure that needs it then says so.

#include <cstdio>
#include <string>

namespace bench {

inline void writeFile(const std::string& path, const void* bytes, size_t size)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes, 1, size, file);
        std::fclose(file);
    }
}

inline std::string readFile(const std::string& path)
{
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

} // namespace bench
