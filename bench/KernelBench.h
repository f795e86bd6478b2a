#pragma once
// What the pixel-kernel benchmarks share: the plane of a standing picture, and the two
// pictures they measure, an 800 x 600 frame in cache and a 2048 x 2048 picture whose 16 MiB
// target lies out of cache.

#include "BenchTiming.h"

#include <cmath>

namespace kernelbench {

// A standing picture's plane at (x, y) of width x height, from 0 (clear) to 1 (opaque): an
// opaque disc with a soft rim of 8 pixels, clear around it.
inline double standingPictureCover(int x, int y, int width, int height)
{
    const double dx = x - width / 2.0, dy = y - height / 2.0;
    const double inside = (0.45 * height - std::sqrt(dx * dx + dy * dy)) / 8;
    return inside <= 0 ? 0 : (inside >= 1 ? 1 : inside);
}

// measure(options, flusher, width, height, cold) on the frame in cache and on the large
// picture out of cache; --quick one small frame in cache.
template<class Measure> int measureInAndOutOfCache(int argc, char** argv, Measure measure)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    bench::CacheFlusher flusher;
    if (options.quick) {
        measure(options, flusher, 64, 48, false);
        return 0;
    }
    measure(options, flusher, 800, 600, false);
    measure(options, flusher, 2048, 2048, true);
    return 0;
}

} // namespace kernelbench
