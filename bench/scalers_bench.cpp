// Frames per second of the Lanczos-3 and bilinear scalers on an 800 x 600 frame scaled to
// the magnifier's usual sizes, MMX path against plain path, weight tables and intermediate
// block included as in every frame. Each figure is also given against a plain 32-bit copy
// of the target's pixel count, timed in the same rounds (interleaved, best of all rounds).
// Goal: Lanczos-3 800 x 600 to 1920 x 1440 at 60 frames per second or more on one core.

#include "ScalerBench.h"

#include "graphics/kernels/Blend32.h"
#include "tests/support/RunResult.h"

namespace {

using namespace scalebench;

void measure(const bench::Options& options, int width, int height)
{
    Scene scene(width, height);
    std::vector<Item> items = {
        {"copy", [&] {
             blend32::copyRows(scene.target.block().imageRow(0), width * 4, scene.copyFrom.block().imageRow(0),
                 width * 4, width, height, kPlain);
         }},
        {"lanczos3 MMX", [&] { scene.lanczos(kMmx); }},
        {"lanczos3 plain", [&] { scene.lanczos(kPlain); }},
        {"bilinear MMX", [&] { scene.bilinear(kMmx); }},
        {"bilinear plain", [&] { scene.bilinear(kPlain); }},
    };
    bestOfRounds(options, items);
    const double copy = items[0].best;
    for (size_t i = 1; i < items.size(); ++i) {
        const Item& item = items[i];
        std::printf("800x600 -> %4dx%-4d %-15s %8.1f frames/s   x%.3f copy", width, height, item.name.c_str(),
            1 / item.best, copy / item.best);
        if (i % 2 == 1)
            std::printf("   MMX x%.2f plain", items[i + 1].best / item.best);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    return testsupport::reportRunResult(measureSizes(argc, argv, measure));
}
