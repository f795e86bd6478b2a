#pragma once
// Small bottom-up pictures and reference blend rules for the kernel tests. The references
// are written per channel, the plain way, so that they check the kernels' packed arithmetic.

#include "graphics/kernels/PixelRows.h"

#include <cstdint>
#include <random>
#include <vector>

namespace kerneltest {

// Feature words that force each path: plain, the vector twins in MMX registers and in SSE2
// registers. kSse is a processor with SSE but not SSE2 (the 8-byte streaming copy).
constexpr uint32_t kPlain = 0;
constexpr uint32_t kMmx = cpuFeatureMmx;
constexpr uint32_t kSse = cpuFeatureMmx | cpuFeatureSse;
constexpr uint32_t kSse2 = cpuFeatureMmx | cpuFeatureSse | cpuFeatureSse2;

struct Path {
    const char* name;
    uint32_t cpu;
    bool vector() const { return (cpu & cpuFeatureMmx) != 0; }   // the rules of the MMX paths
};
inline constexpr Path kPaths[] = {{"plain", kPlain}, {"MMX", kMmx}, {"SSE2", kSse2}};

struct Picture8 {
    int width;
    int height;
    int pitch;
    std::vector<uint8_t> bytes;

    Picture8(int w, int h, uint8_t value = 0) : width(w), height(h), pitch((w + 3) & ~3), bytes(size_t(pitch) * h, value) {}
    uint8_t* at(int x, int y) { return bytes.data() + size_t(height - 1 - y) * pitch + x; }
    uint8_t get(int x, int y) { return *at(x, y); }
};

struct Picture32 {
    int width;
    int height;
    std::vector<uint8_t> bytes;

    Picture32(int w, int h, uint32_t value = 0) : width(w), height(h), bytes(size_t(w) * h * 4)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                set(x, y, value);
    }
    uint8_t* at(int x, int y) { return bytes.data() + (size_t(height - 1 - y) * width + x) * 4; }
    uint32_t get(int x, int y) { return pixel::load32(at(x, y)); }
    void set(int x, int y, uint32_t value) { pixel::store32(at(x, y), value); }
    int stride() const { return width * 4; }
};

inline uint32_t bgr(uint32_t blue, uint32_t green, uint32_t red) { return blue | (green << 8) | (red << 16); }

// Each colour channel mapped through f(s, d); the fourth byte set to `fourth`.
template <class F>
uint32_t perChannel(uint32_t s, uint32_t d, uint32_t fourth, F f)
{
    uint32_t out = fourth << 24;
    for (int c = 0; c < 3; ++c)
        out |= (f(pixel::channel(s, c), pixel::channel(d, c)) & 0xFF) << (8 * c);
    return out;
}

inline uint32_t refB16(uint32_t s, uint32_t d, uint32_t w)
{
    return perChannel(s, d, 0, [w](uint32_t a, uint32_t b) { return (b * (16 - w) + a * w) >> 4; });
}

inline uint32_t refB256(uint32_t s, uint32_t d, uint32_t w)
{
    return perChannel(s, d, 0, [w](uint32_t a, uint32_t b) { return (a * w + b * (256 - w)) >> 8; });
}

inline uint32_t refP256(uint32_t s, uint32_t d, uint32_t w)
{
    return perChannel(s, d, 0, [w](uint32_t a, uint32_t b) { return ((b + 1) * (256 - w) + a * w) >> 8; });
}

inline uint32_t refAdd(uint32_t s, uint32_t d, uint32_t weight, int shift)
{
    return perChannel(s, d, d >> 24, [=](uint32_t a, uint32_t b) {
        const uint32_t sum = b + ((a * weight) >> shift);
        return sum > 255 ? 255u : sum;
    });
}

inline uint32_t colorBytes(uint32_t pixel) { return pixel & 0xFFFFFF; }

// Deterministic random bytes.
inline void fillRandom(std::vector<uint8_t>& bytes, uint32_t seed)
{
    std::mt19937 generator(seed);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(generator());
}

// A palette of random colours with zero reserved bytes, as palettes normally are.
inline std::vector<uint8_t> randomPalette(uint32_t seed)
{
    std::vector<uint8_t> palette(1024);
    fillRandom(palette, seed);
    for (int i = 0; i < 256; ++i)
        palette[4 * i + 3] = 0;
    return palette;
}

// Random target pixels with zero fourth bytes, as composed frames have.
inline void randomColors(Picture32& picture, uint32_t seed)
{
    fillRandom(picture.bytes, seed);
    for (size_t i = 3; i < picture.bytes.size(); i += 4)
        picture.bytes[i] = 0;
}

} // namespace kerneltest
