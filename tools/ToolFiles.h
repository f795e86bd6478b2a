#pragma once
// Whole files for the tools: the input read in one piece and the output written in one
// piece, each telling its caller when it could not be done.

#include <cstdio>

namespace toolfiles {

// Appends the file's bytes to `bytes` (a string or a byte vector); false when it cannot be
// opened.
template<class Bytes> bool readFile(const char* path, Bytes& bytes)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return true;
}

// False when the file cannot be made or not all of `bytes` reached it.
template<class Bytes> bool writeFile(const char* path, const Bytes& bytes)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace toolfiles
