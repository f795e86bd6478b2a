#pragma once
// Timing for the benchmark programs: the best of several runs, and a cache flush for cold runs.
// Figures are printed as throughput and as a ratio to a baseline measured in the same run.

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
    int repeats = 9;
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

// Touching this much memory pushes the benchmark's buffers out of every cache level.
class CacheFlusher {
public:
    CacheFlusher() : m_bytes(64u << 20, 1) {}
    void flush()
    {
        for (size_t i = 0; i < m_bytes.size(); i += 64)
            m_bytes[i] = static_cast<uint8_t>(m_bytes[i] + 1);
    }

private:
    std::vector<uint8_t> m_bytes; // owned; 64 MB
};

// Seconds of the fastest of `repeats` calls; `cold` flushes the caches before each call.
template <class Work>
double bestSeconds(const Options& options, bool cold, CacheFlusher& flusher, Work work)
{
    double best = 1e30;
    work(); // first touch of every page
    for (int i = 0; i < options.repeats; ++i) {
        if (cold)
            flusher.flush();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(end - start).count());
    }
    return best;
}

} // namespace bench
