#pragma once
// What both scaler benchmarks share: an 800 x 600 frame of random pixels scaled to the
// magnifier's usual sizes by our Lanczos-3 and bilinear scalers, weight tables and
// intermediate block included as in every frame; the pieces of work timed in the same rounds,
// each run once untimed first in every round; and the sizes measured.

#include "BenchTiming.h"

#include "graphics/kernels/scale/Bilinear.h"
#include "graphics/kernels/scale/LanczosPasses.h"

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace scalebench {

struct Picture {
    int width;
    int height;
    std::vector<uint8_t> bytes;

    Picture(int w, int h) : width(w), height(h), bytes(size_t(w) * h * 4) {}
    scale::PixelBlock block() { return {bytes.data(), width, height, width * 4}; }
    uint32_t* words() { return reinterpret_cast<uint32_t*>(bytes.data()); }
};

// The frame, the target of one size, a picture of the target's size to copy from for the
// baseline, and the buffers our scalers take.
struct Scene {
    Picture source, target, copyFrom;
    std::vector<uint32_t> columnBuffer;
    std::vector<int> columns, rows;
    std::vector<uint32_t> rowBuffers;

    Scene(int width, int height)
        : source(800, 600), target(width, height), copyFrom(width, height),
          columnBuffer(size_t(scale::columnBufferEntries(source.height, height))), columns(width + 2),
          rows(height + 2), rowBuffers(2 * size_t(width + 2))
    {
        std::mt19937 random(5);
        for (auto& b : source.bytes)
            b = static_cast<uint8_t>(random());
    }

    void lanczos(uint32_t path) { scale::resampleLanczos(source.block(), target.block(), columnBuffer.data(), path); }
    void bilinear(uint32_t path)
    {
        const pixel::Rect whole{0, 0, source.width, source.height};
        scale::scaleBilinear(target.block(), source.block(), whole, columns.data(), rows.data(), rowBuffers.data(),
            path);
    }
    void copy() { std::memcpy(target.bytes.data(), copyFrom.bytes.data(), target.bytes.size()); }
};

struct Item {
    std::string name;
    std::function<void()> work;
    double best = 1e30;
};

// Each item runs once untimed first in every round, so that each is timed with its own
// pictures in the caches rather than after whatever ran before it.
inline void bestOfRounds(const bench::Options& options, std::vector<Item>& items)
{
    const int rounds = options.quick ? 1 : 25;
    for (int round = 0; round < rounds; ++round) {
        for (Item& item : items) {
            item.work();
            item.best = std::min(item.best, bench::secondsOf(item.work));
        }
    }
}

// measure(width, height) for each target size: 1280 x 960, 1920 x 1440 and 400 x 300;
// --quick the first alone.
template<class Measure> void measureSizes(const bench::Options& options, Measure measure)
{
    struct Size {
        int width, height;
    };
    const std::vector<Size> sizes = options.quick ? std::vector<Size>{{1280, 960}}
                                                  : std::vector<Size>{{1280, 960}, {1920, 1440}, {400, 300}};
    for (const Size& size : sizes)
        measure(size.width, size.height);
}

} // namespace scalebench
