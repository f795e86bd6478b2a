#pragma once
// Timing for the benchmark programs. Absolute rates vary between processes on one machine;
// a ratio to a baseline measured in the same process, in alternation with the work and best
// of many rounds, is steady. Cold runs read enough memory before each timed call to push the
// buffers out of every cache level.

#include "core/system/CpuFeatures.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

// --quick: one small run, for the smoke test that keeps the program working.
struct Options {
    bool quick = false;
    int repeats = 15;
};

inline Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            options.quick = true;
            options.repeats = 1;
        }
    }
    return options;
}

// Reading this much memory evicts the benchmark's buffers from every cache level without
// leaving dirty lines whose write-back would be charged to the next timed call.
class CacheFlusher {
public:
    CacheFlusher() : m_bytes(64u << 20, 1) {}
    void flush()
    {
        uint32_t sum = 0;
        for (size_t i = 0; i < m_bytes.size(); i += 64)
            sum += m_bytes[i];
        m_sink = sum;
    }

private:
    std::vector<uint8_t> m_bytes;   // owned; 64 MiB
    volatile uint32_t m_sink = 0;
};

inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template<class Work> double secondsOf(Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return secondsSince(start);
}

// Seconds of the fastest of `repeats` calls; `cold` empties the caches before each call.
template<class Work> double bestSeconds(const Options& options, bool cold, CacheFlusher& flusher, Work work)
{
    double best = 1e30;
    work(); // first touch of every page
    for (int i = 0; i < options.repeats; ++i) {
        if (cold)
            flusher.flush();
        best = std::min(best, secondsOf(work));
    }
    return best;
}

// The best seconds of a piece of work and of its baseline, timed in turns.
struct Timing {
    double work = 1e30;
    double baseline = 1e30;
    double ratio() const { return baseline / work; }   // the work's speed as a share of the baseline's
};

template<class Baseline, class Work>
Timing interleaved(const Options& options, bool cold, CacheFlusher& flusher, Baseline baseline, Work work)
{
    Timing timing;
    work(); // first touch of every page
    baseline();
    for (int i = 0; i < options.repeats; ++i) {
        if (cold)
            flusher.flush();
        timing.baseline = std::min(timing.baseline, secondsOf(baseline));
        if (cold)
            flusher.flush();
        timing.work = std::min(timing.work, secondsOf(work));
    }
    return timing;
}

// The machine's feature word as the surfaces read it, and the paths a bench can force.
struct PathChoice {
    const char* name;
    uint32_t cpuFeatures;
};

inline std::vector<PathChoice> vectorPaths()
{
    const uint32_t machine = getCpuFeatures();
    std::vector<PathChoice> paths = {{"plain", 0}};
    if ((machine & cpuFeatureMmx) != 0)
        paths.push_back({"MMX", machine & ~uint32_t(cpuFeatureSse2)});
    if ((machine & (cpuFeatureMmx | cpuFeatureSse2)) == (cpuFeatureMmx | cpuFeatureSse2))
        paths.push_back({"SSE2", machine});
    return paths;
}

} // namespace bench
