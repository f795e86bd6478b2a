#pragma once
// What the native benchmarks share: several pieces of work timed in one process, interleaved
// round by round so that a slow stretch of the machine falls on all of them alike, the best
// round of each kept; whole frames of 32-bit pixels, an 8-bit picture with its palette and
// an 8-bit alpha plane, laid out as the surfaces lay them out; and the frame sizes measured.

#include "BenchTiming.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace nativebench {

// Best seconds of each work over options.repeats rounds; `cold` flushes the caches before
// every single run.
inline std::vector<double> bestInterleaved(const bench::Options& options, bool cold, bench::CacheFlusher& flusher,
    const std::vector<std::function<void()>>& works)
{
    std::vector<double> best(works.size(), 1e30);
    for (const auto& work : works)
        work();   // first touch of every page
    const int rounds = options.quick ? 1 : options.repeats + 6;
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < works.size(); ++i) {
            if (cold)
                flusher.flush();
            best[i] = std::min(best[i], bench::secondsOf(works[i]));
        }
    }
    return best;
}

// One frame's pictures. Memory is top row first for the libraries; the kernels get the
// address of the bottom-up surfaces' top row (the last one in memory) and walk backwards.
struct Frame {
    int width;
    int height;
    int pitch8;   // bytes per row of the 8-bit pictures, a multiple of 4
    std::vector<uint32_t> source32, target32;
    std::vector<uint8_t> source8, alpha;
    std::vector<uint8_t> palette;   // 256 entries of blue, green, red, reserved

    Frame(int w, int h)
        : width(w), height(h), pitch8((w + 3) & ~3), source32(size_t(w) * h), target32(source32.size()),
          source8(size_t(pitch8) * h), alpha(source8.size()), palette(1024)
    {
        std::mt19937 random(7);
        for (auto& p : source32)
            p = random();
        for (auto& p : target32)
            p = random();
        for (auto* bytes : {&source8, &alpha, &palette}) {
            for (auto& b : *bytes)
                b = static_cast<uint8_t>(random());
        }
    }

    size_t pixels() const { return size_t(width) * height; }
    size_t bytes32() const { return pixels() * 4; }
    uint8_t* top32(std::vector<uint32_t>& picture) const
    {
        return reinterpret_cast<uint8_t*>(picture.data() + size_t(height - 1) * width);
    }
    uint8_t* top8(std::vector<uint8_t>& picture) const { return picture.data() + size_t(height - 1) * pitch8; }
};

// measure(options, flusher, width, height, cold) in cache and out of it, at the game's view
// and at the largest window size; --quick one small frame.
template<class Measure> int measureFrameSizes(int argc, char** argv, Measure measure)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    bench::CacheFlusher flusher;
    struct Size {
        int width, height;
    };
    const std::vector<Size> sizes = options.quick ? std::vector<Size>{{64, 48}} : std::vector<Size>{{800, 600}, {1920, 1440}};
    for (const Size& size : sizes) {
        for (bool cold : {false, true})
            measure(options, flusher, size.width, size.height, cold);
    }
    return 0;
}

} // namespace nativebench
