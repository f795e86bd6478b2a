// The 32-bit row copy that every composed frame goes through, against memcpy of the same
// bytes, in and out of cache, at the game's view and at the largest window size. Goal: 0.9
// times memcpy or better.

#include "NativeBench.h"

#include "graphics/kernels/Blend32.h"

#include <cstdio>
#include <cstring>

namespace {

void measure(const bench::Options& options, bench::CacheFlusher& flusher, int width, int height, bool cold)
{
    nativebench::Frame f(width, height);
    const int stride = width * 4;
    std::vector<std::function<void()>> works{[&] { std::memcpy(f.target32.data(), f.source32.data(), f.bytes32()); }};
    std::vector<const char*> names{"memcpy"};
    for (const bench::PathChoice& path : bench::vectorPaths()) {
        works.push_back([&f, stride, width, height, cpu = path.cpuFeatures] {
            blend32::copyRows(f.top32(f.target32), stride, f.top32(f.source32), stride, width, height, cpu);
        });
        names.push_back(path.name);
    }
    const auto best = nativebench::bestInterleaved(options, cold, flusher, works);
    for (size_t i = 0; i < best.size(); ++i) {
        std::printf("%4dx%-4d %-4s %-8s %9.1f MB/s   x%.2f memcpy\n", width, height, cold ? "cold" : "hot", names[i],
            f.bytes32() / best[i] / 1e6, best[0] / best[i]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return nativebench::measureFrameSizes(argc, argv, measure);
}
