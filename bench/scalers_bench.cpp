// Frames per second of the Lanczos-3 and bilinear scalers on an 800 x 600 frame scaled to
// the magnifier's usual sizes, on each path the processor has, weight tables and
// intermediate block included as in every frame. Each figure is also given against memcpy
// of the target's bytes, timed in the same rounds (interleaved, best of all rounds).
// Goals at 1920 x 1440: Lanczos-3 at 180 frames per second or more, bilinear at 500.

#include "ScalerBench.h"

#include "tests/support/RunResult.h"

namespace {

using namespace scalebench;

void measure(const bench::Options& options, int width, int height)
{
    Scene scene(width, height);
    std::vector<Item> items = {{"memcpy", [&] { scene.copy(); }}};
    for (const bench::PathChoice& path : bench::vectorPaths())
        items.push_back({std::string("lanczos3 ") + path.name, [&, path] { scene.lanczos(path.cpuFeatures); }});
    for (const bench::PathChoice& path : bench::vectorPaths())
        items.push_back({std::string("bilinear ") + path.name, [&, path] { scene.bilinear(path.cpuFeatures); }});
    bestOfRounds(options, items);
    const double copy = items[0].best;
    for (size_t i = 1; i < items.size(); ++i) {
        const Item& item = items[i];
        std::printf("800x600 -> %4dx%-4d %-15s %8.1f frames/s   x%.3f memcpy\n", width, height, item.name.c_str(),
            1 / item.best, copy / item.best);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    measureSizes(options, [&](int width, int height) { measure(options, width, height); });
    return testsupport::reportRunResult(0);
}
