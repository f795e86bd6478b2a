// Throughput of the 8-bit row copies, the keyed copy, the fills and the 32-bit kernels on
// whole frames, hot (in cache) and cold (caches flushed before each run), on each path. Every
// figure is also given as a ratio to memcpy of the same number of bytes in the same run.

#include "BenchTiming.h"

#include "graphics/kernels/Blend32.h"
#include "graphics/kernels/PixelRows.h"
#include "graphics/kernels/Rows8.h"

#include <random>

namespace {

constexpr uint32_t kPlain = 0;
constexpr uint32_t kMmx = cpuFeatureMmx;
constexpr uint32_t kStreaming = cpuFeatureMmx | cpuFeatureSse | cpuFeatureSse2 | cpuFeatureLateBrandClass;

struct Frame {
    int width;
    int height;
    int pitch8;
    std::vector<uint8_t> source8, target8, source32, target32, plane, mask;

    Frame(int w, int h)
        : width(w), height(h), pitch8(rows8::pitch(w)), source8(size_t(pitch8) * h), target8(source8.size()),
          source32(size_t(w) * h * 4), target32(source32.size()), plane(source8.size()), mask(source8.size())
    {
        std::mt19937 random(7);
        for (auto* bytes : {&source8, &source32, &target32, &plane, &mask}) {
            for (auto& b : *bytes)
                b = static_cast<uint8_t>(random());
        }
    }
    // Top-left addresses of the bottom-up pictures.
    uint8_t* top8(std::vector<uint8_t>& bytes) { return bytes.data() + size_t(height - 1) * pitch8; }
    uint8_t* top32(std::vector<uint8_t>& bytes) { return bytes.data() + size_t(height - 1) * width * 4; }
    pixel::Rows rows32(bool withAlpha, bool withMask)
    {
        return {top32(target32), width * 4, top32(source32), width * 4, withAlpha ? top8(plane) : nullptr, pitch8,
            withMask ? top8(mask) : nullptr, pitch8, nullptr, 0, width, height};
    }
};

struct Run {
    const bench::Options& options;
    bench::CacheFlusher& flusher;
    Frame& frame;
    bool cold;

    template <class Work>
    void report(const char* name, const char* path, size_t bytes, Work work)
    {
        std::vector<uint8_t> from(bytes), to(bytes);
        const double baseline = bench::bestSeconds(options, cold, flusher, [&] { std::memcpy(to.data(), from.data(), bytes); });
        const double seconds = bench::bestSeconds(options, cold, flusher, work);
        std::printf("%4dx%-4d %-4s %-24s %-9s %9.1f MB/s   x%.2f memcpy\n", frame.width, frame.height,
            cold ? "cold" : "hot", name, path, bytes / seconds / 1e6, baseline / seconds);
    }
};

void measure(const bench::Options& options, bench::CacheFlusher& flusher, int width, int height, bool cold)
{
    Frame f(width, height);
    Run run{options, flusher, f, cold};
    const size_t bytes8 = size_t(f.pitch8) * height, bytes32 = size_t(width) * height * 4;
    for (uint32_t cpu : {kPlain, kMmx}) {
        const char* path = cpu == kPlain ? "plain" : "MMX";
        run.report("8-bit copyRows", path, bytes8, [&] {
            rows8::copyRows(f.top8(f.target8), f.pitch8, f.top8(f.source8), f.pitch8, width, height, cpu);
        });
        run.report("8-bit copyRowsKeyed", path, bytes8, [&] {
            rows8::copyRowsKeyed(f.top8(f.target8), f.pitch8, f.top8(f.source8), f.pitch8, width, height, 0x40, cpu);
        });
        run.report("32-bit blendLevel 8", path, bytes32, [&] { blend32::blendLevel(f.rows32(false, false), 8, cpu); });
    }
    run.report("32-bit copyRows", "plain", bytes32, [&] {
        blend32::copyRows(f.top32(f.target32), width * 4, f.top32(f.source32), width * 4, width, height, kPlain);
    });
    run.report("32-bit copyRows", "streaming", bytes32, [&] {
        blend32::copyRows(f.top32(f.target32), width * 4, f.top32(f.source32), width * 4, width, height, kStreaming);
    });
    run.report("8-bit fill", "plain", bytes8, [&] { rows8::fill(f.target8.data(), f.pitch8, width, height, 9, nullptr); });
    run.report("32-bit fill", "plain", bytes32, [&] { blend32::fill(f.target32.data(), width, height, 0x123456, nullptr); });
    run.report("32-bit blendAlpha256Level", "plain", bytes32, [&] { blend32::blendAlpha256Level(f.rows32(true, false), 128); });
    run.report("32-bit blendMaskLevel", "plain", bytes32, [&] { blend32::blendMaskLevel(f.rows32(false, true), 8, kPlain); });
    run.report("32-bit mask and alpha", "plain", bytes32, [&] { blend32::blendMaskLevel(f.rows32(true, true), 8, kPlain); });
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    bench::CacheFlusher flusher;
    struct Size {
        int width, height;
    };
    const std::vector<Size> sizes = options.quick ? std::vector<Size>{{64, 48}} : std::vector<Size>{{800, 600}, {1920, 1080}};
    for (const Size& size : sizes) {
        for (bool cold : {false, true})
            measure(options, flusher, size.width, size.height, cold);
    }
    return 0;
}
