#pragma once
// Inputs for the compressor and picture tests: kinds of bytes that exercise literals, short
// and far references and long runs.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace packtest {

enum class Kind { zeros, random, pattern, runs, picture };

inline const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::zeros:
        return "zeros";
    case Kind::random:
        return "random";
    case Kind::pattern:
        return "pattern";
    case Kind::runs:
        return "runs";
    default:
        return "picture";
    }
}

inline std::vector<uint8_t> bytesOf(Kind kind, size_t size, uint32_t seed = 1)
{
    std::vector<uint8_t> bytes(size);
    std::mt19937 random(seed);
    for (size_t i = 0; i < size; ++i) {
        switch (kind) {
        case Kind::zeros:
            bytes[i] = 0;
            break;
        case Kind::random:
            bytes[i] = uint8_t(random());
            break;
        case Kind::pattern:
            bytes[i] = uint8_t((i / 7) % 13 + i % 3);
            break;
        case Kind::runs:
            bytes[i] = random() % 300 == 0 || i == 0 ? uint8_t(random()) : bytes[i - 1];
            break;
        case Kind::picture:
            // Smooth gradients with some noise, like a scanned background.
            bytes[i] = uint8_t((i % 2400) / 16 + (i / 2400) / 4 + (random() % 8 == 0 ? random() % 4 : 0));
            break;
        }
    }
    return bytes;
}

// `distance` bytes of random data followed by `span` bytes that repeat them from their
// start (periodically when the span is longer): the repeat is `distance` back.
inline std::vector<uint8_t> repeatAt(size_t distance, size_t span)
{
    std::vector<uint8_t> bytes = bytesOf(Kind::random, distance, 7);
    for (size_t k = 0; k < span; ++k) {
        const uint8_t repeated = bytes[k];
        bytes.push_back(repeated);
    }
    return bytes;
}

} // namespace packtest
