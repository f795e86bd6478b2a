// Frames per second of the Lanczos-3 and bilinear scalers on an 800 x 600 frame scaled to
// the magnifier's usual sizes, MMX path against plain path, weight tables and intermediate
// block included as in every frame. Each figure is also given against a plain 32-bit copy
// of the target's pixel count, timed in the same rounds (interleaved, best of all rounds).
// Goal: Lanczos-3 800 x 600 to 1920 x 1440 at 60 frames per second or more on one core.

#include "BenchTiming.h"

#include "graphics/kernels/Blend32.h"
#include "graphics/kernels/scale/Bilinear.h"
#include "graphics/kernels/scale/LanczosPasses.h"

#include <functional>
#include <random>

namespace {

constexpr uint32_t kPlain = 0;
constexpr uint32_t kMmx = cpuFeatureMmx;

struct Picture {
    int width;
    int height;
    std::vector<uint8_t> bytes;

    Picture(int w, int h) : width(w), height(h), bytes(size_t(w) * h * 4) {}
    scale::PixelBlock block() { return {bytes.data(), width, height, width * 4}; }
};

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void measure(const bench::Options& options, int width, int height)
{
    Picture source(800, 600), target(width, height), copyFrom(width, height);
    std::mt19937 random(5);
    for (auto& b : source.bytes)
        b = static_cast<uint8_t>(random());
    std::vector<uint32_t> columnBuffer(scale::columnBufferEntries(source.height, height));
    std::vector<int> columns(width + 2), rows(height + 2);
    std::vector<uint32_t> rowBuffer(width + 2);
    const pixel::Rect whole{0, 0, source.width, source.height};

    struct Item {
        const char* name;
        std::function<void()> work;
        double best;
    };
    std::vector<Item> items = {
        {"copy", [&] {
             blend32::copyRows(target.block().imageRow(0), width * 4, copyFrom.block().imageRow(0), width * 4, width, height,
                 kPlain);
         }, 1e30},
        {"lanczos3 MMX", [&] { scale::resampleLanczos(source.block(), target.block(), columnBuffer.data(), kMmx); }, 1e30},
        {"lanczos3 plain", [&] { scale::resampleLanczos(source.block(), target.block(), columnBuffer.data(), kPlain); }, 1e30},
        {"bilinear MMX", [&] {
             scale::scaleBilinear(target.block(), source.block(), whole, columns.data(), rows.data(), rowBuffer.data(), kMmx);
         }, 1e30},
        {"bilinear plain", [&] {
             scale::scaleBilinear(target.block(), source.block(), whole, columns.data(), rows.data(), rowBuffer.data(), kPlain);
         }, 1e30},
    };
    const int rounds = options.quick ? 1 : 15;
    // Each item runs once untimed first in every round, so that each is timed with its own
    // pictures in the caches rather than after whatever ran before it.
    for (int round = 0; round < rounds; ++round) {
        for (Item& item : items) {
            item.work();
            item.best = std::min(item.best, secondsOf(item.work));
        }
    }
    const double copy = items[0].best;
    for (size_t i = 1; i < items.size(); ++i) {
        const Item& item = items[i];
        std::printf("800x600 -> %4dx%-4d %-15s %8.1f frames/s   x%.3f copy", width, height, item.name, 1 / item.best,
            copy / item.best);
        if (i % 2 == 1)
            std::printf("   MMX x%.2f plain", items[i + 1].best / item.best);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    struct Size {
        int width, height;
    };
    const std::vector<Size> sizes = options.quick ? std::vector<Size>{{1280, 960}}
                                                  : std::vector<Size>{{1280, 960}, {1920, 1440}, {400, 300}};
    for (const Size& size : sizes)
        measure(options, size.width, size.height);
    return 0;
}
