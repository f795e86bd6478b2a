#pragma once
// The frame of a seed program (tests/fuzz/<reader>_seeds.cpp): main(argc, argv) makes a
// SeedFolder from its arguments and writes each seed, made by our own writers, into it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

class SeedFolder {
public:
    SeedFolder(int argc, char** argv)
    {
        if (argc != 2) {
            std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "seeds");
            std::exit(2);
        }
        m_folder = argv[1];
    }

    void write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = m_folder + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }

    void write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        write(name, std::string(bytes.begin(), bytes.end()));
    }

private:
    std::string m_folder;
};
