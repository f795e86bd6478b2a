// The 32-bit kernels and the 8-bit row copies on an 800 x 600 frame in cache and on a 16 MiB
// picture out of cache (2048 x 2048, caches emptied before every timed call), on each path.
// The baseline is memcpy of the same picture's bytes between the same buffers, timed in turns
// with each kernel, best of all rounds. Copies and fills are given as a share of memcpy's
// speed, blends as a share of the bandwidth limit: memcpy's bytes copied per second times 2
// (it reads and writes each) divided by the bytes one pixel moves (a 32-bit blend reads the
// source and the target and writes the target, 12 bytes; each plane read adds one).

#include "KernelBench.h"

#include "graphics/kernels/Blend32.h"
#include "graphics/kernels/Blend32Vector.h"
#include "graphics/kernels/Rows8.h"
#include "tests/support/RunResult.h"

#include <random>

namespace {

struct Frame {
    int width;
    int height;
    int pitch8;
    std::vector<uint8_t> source8, target8, source32, target32, layer32, plane, mask, picturePlane;

    Frame(int w, int h)
        : width(w), height(h), pitch8(rows8::pitch(w)), source8(size_t(pitch8) * h), target8(source8.size()),
          source32(size_t(w) * h * 4), target32(source32.size()), layer32(source32.size()), plane(source8.size()),
          mask(source8.size()), picturePlane(source8.size())
    {
        std::mt19937 random(7);
        for (auto* bytes : {&source8, &source32, &target32, &layer32, &plane, &mask}) {
            for (auto& b : *bytes)
                b = static_cast<uint8_t>(random());
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                picturePlane[size_t(y) * pitch8 + x] =
                    uint8_t(255 * kernelbench::standingPictureCover(x, y, w, h) + 0.5);
        }
    }
    size_t bytes32() const { return source32.size(); }
    // Top-left addresses of the bottom-up pictures.
    uint8_t* top8(std::vector<uint8_t>& bytes) { return bytes.data() + size_t(height - 1) * pitch8; }
    uint8_t* top32(std::vector<uint8_t>& bytes) { return bytes.data() + size_t(height - 1) * width * 4; }
    pixel::Rows rows32(std::vector<uint8_t>& from, bool withAlpha, bool withMask, bool picture = false)
    {
        return {top32(target32), width * 4, top32(from), width * 4,
            withAlpha ? top8(picture ? picturePlane : plane) : nullptr, pitch8, withMask ? top8(mask) : nullptr, pitch8,
            nullptr, 0, width, height};
    }
    void copy32(uint32_t cpu)
    {
        blend32::copyRows(top32(target32), width * 4, top32(source32), width * 4, width, height, cpu);
    }
    void memcpy32() { std::memcpy(target32.data(), source32.data(), bytes32()); }
};

struct Run {
    const bench::Options& options;
    bench::CacheFlusher& flusher;
    Frame& frame;
    bool cold;

    // share = the kernel's pixel rate against memcpy's for a copy (bytesPerPixel equal to
    // what memcpy copies per pixel of `baseline`), else against the limit: memcpy moves
    // twice the bytes it copies, and a pixel of the kernel moves bytesPerPixel.
    template<class Baseline, class Work>
    void report(const char* name, const char* path, double bytesPerPixel, double baselineBytesPerPixel,
        Baseline baseline, Work work)
    {
        const bench::Timing t = bench::interleaved(options, cold, flusher, baseline, work);
        const double pixels = double(frame.width) * frame.height;
        const bool copy = bytesPerPixel == baselineBytesPerPixel;
        std::printf("%4dx%-4d %-12s %-40s %-13s %8.1f MPix/s  %5.2f of %s\n", frame.width, frame.height,
            cold ? "out of cache" : "in cache", name, path, pixels / t.work / 1e6,
            copy ? t.ratio() : t.ratio() * bytesPerPixel / (2 * baselineBytesPerPixel), copy ? "memcpy" : "the limit");
    }
};

void measure(const bench::Options& options, bench::CacheFlusher& flusher, int width, int height, bool cold)
{
    Frame f(width, height);
    Run run{options, flusher, f, cold};
    std::printf("%4dx%-4d %-12s limit: memcpy's bytes copied per second x 2 / bytes a pixel moves\n", width, height,
        cold ? "out of cache" : "in cache");
    const uint32_t machine = getCpuFeatures();
    auto memcpy32 = [&] { f.memcpy32(); };
    auto memcpy8 = [&] { std::memcpy(f.target8.data(), f.source8.data(), f.target8.size()); };

    run.report("32-bit copyRows", "as dispatched", 4, 4, memcpy32, [&] { f.copy32(machine); });
    run.report("32-bit copyRows", "plain", 4, 4, memcpy32, [&] { f.copy32(0); });
    if ((machine & cpuFeatureSse2) != 0) {
        run.report("32-bit copy, streaming stores", "SSE2", 4, 4, memcpy32, [&] {
            blend32::copyRowsStreamingSse2(f.target32.data(), -width * 4, f.source32.data(), -width * 4, width, height);
        });
    }
    // A frame: the background copied, a layer blended over it. Against the same frame with
    // the plain copy.
    auto frameWith = [&](uint32_t copyCpu) {
        f.copy32(copyCpu);
        blend32::blendLevel(f.rows32(f.layer32, false, false), 8, machine);
    };
    auto plainFrame = [&] { frameWith(0); };
    run.report("copy-then-blend frame", "as dispatched", 4, 4, plainFrame, [&] { frameWith(machine); });
    if ((machine & cpuFeatureSse2) != 0) {
        run.report("copy-then-blend frame", "streaming", 4, 4, plainFrame, [&] {
            blend32::copyRowsStreamingSse2(f.target32.data(), -width * 4, f.source32.data(), -width * 4, width, height);
            blend32::blendLevel(f.rows32(f.layer32, false, false), 8, machine);
        });
    }
    for (const bench::PathChoice& path : bench::vectorPaths()) {
        const uint32_t cpu = path.cpuFeatures;
        run.report("32-bit blendLevel 8", path.name, 12, 4, memcpy32,
            [&] { blend32::blendLevel(f.rows32(f.source32, false, false), 8, cpu); });
        run.report("32-bit blendAlpha256Level 128", path.name, 13, 4, memcpy32,
            [&] { blend32::blendAlpha256Level(f.rows32(f.source32, true, false), 128, cpu); });
        run.report("32-bit blendAlpha256Level 255", path.name, 13, 4, memcpy32,
            [&] { blend32::blendAlpha256Level(f.rows32(f.source32, true, false), 255, cpu); });
        run.report("32-bit blendAlpha256Level 255, a picture", path.name, 13, 4, memcpy32,
            [&] { blend32::blendAlpha256Level(f.rows32(f.source32, true, false, true), 255, cpu); });
        run.report("32-bit blendMaskLevel 8", path.name, 13, 4, memcpy32,
            [&] { blend32::blendMaskLevel(f.rows32(f.source32, false, true), 8, cpu); });
        run.report("32-bit mask and alpha 8", path.name, 14, 4, memcpy32,
            [&] { blend32::blendMaskLevel(f.rows32(f.source32, true, true), 8, cpu); });
    }
    for (const bench::PathChoice& path : bench::vectorPaths()) {
        const uint32_t cpu = path.cpuFeatures;
        run.report("8-bit copyRows", path.name, 1, 1, memcpy8,
            [&] { rows8::copyRows(f.top8(f.target8), f.pitch8, f.top8(f.source8), f.pitch8, width, height, cpu); });
        run.report("8-bit copyRowsKeyed", path.name, 1, 1, memcpy8, [&] {
            rows8::copyRowsKeyed(f.top8(f.target8), f.pitch8, f.top8(f.source8), f.pitch8, width, height, 0x40, cpu);
        });
    }
    run.report("8-bit fill", "plain", 1, 1, memcpy8,
        [&] { rows8::fill(f.target8.data(), f.pitch8, width, height, 9, nullptr); });
    run.report("32-bit fill", "plain", 4, 4, memcpy32,
        [&] { blend32::fill(f.target32.data(), width, height, 0x123456, nullptr); });
}

} // namespace

int main(int argc, char** argv)
{
    return testsupport::reportRunResult(kernelbench::measureInAndOutOfCache(argc, argv, measure));
}
