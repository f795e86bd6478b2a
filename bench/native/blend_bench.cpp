// The blend kernels against pixman's composites of the same pixels, in and out of cache:
//   SRC   the 32-bit row copy;
//   OVER  the constant-level blend (pixman: a solid mask of the level's alpha) and the blend
//         through an 8-bit alpha plane (pixman: that plane as an a8 mask);
//   ADD   the additive copy of an 8-bit picture through its palette (pixman: the same
//         picture already expanded to 32 bits).
// Out of cache each figure is also given as a fraction of the memory-bandwidth limit: the
// bytes the kernel must read and write, at the best rate at which a plain copy of the frame
// (memcpy, pixman's SRC or our row copy, each reading and writing every byte once) moved cold
// memory in the same run. Goal: the MMX blends at 0.75 of that limit or better.

#include "NativeBench.h"

#include "graphics/kernels/Blend32.h"
#include "graphics/kernels/Blend8.h"

#include <pixman.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

// pixman's view of a frame's pictures, top row first.
struct PixmanFrame {
    pixman_image_t* source;
    pixman_image_t* expanded;   // the 8-bit picture through its palette
    pixman_image_t* target;
    pixman_image_t* alpha;
    pixman_image_t* level8;     // solid alpha of level 8 (128)
    std::vector<uint32_t> expandedBits;

    explicit PixmanFrame(nativebench::Frame& f) : expandedBits(f.pixels())
    {
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                uint32_t colour;
                std::memcpy(&colour, &f.palette[4 * f.source8[size_t(y) * f.pitch8 + x]], 4);
                expandedBits[size_t(y) * f.width + x] = colour;
            }
        }
        source = pixman_image_create_bits(PIXMAN_x8r8g8b8, f.width, f.height, f.source32.data(), f.width * 4);
        expanded = pixman_image_create_bits(PIXMAN_x8r8g8b8, f.width, f.height, expandedBits.data(), f.width * 4);
        target = pixman_image_create_bits(PIXMAN_x8r8g8b8, f.width, f.height, f.target32.data(), f.width * 4);
        alpha = pixman_image_create_bits(PIXMAN_a8, f.width, f.height, reinterpret_cast<uint32_t*>(f.alpha.data()), f.pitch8);
        const pixman_color_t half = {0, 0, 0, 0x8080};
        level8 = pixman_image_create_solid_fill(&half);
    }
    ~PixmanFrame()
    {
        for (pixman_image_t* image : {source, expanded, target, alpha, level8})
            pixman_image_unref(image);
    }
    PixmanFrame(const PixmanFrame&) = delete;
    PixmanFrame& operator=(const PixmanFrame&) = delete;
};

struct Contest {
    std::string name;
    double bytesPerPixel;   // read and written by the kernel
    std::vector<std::pair<const char*, std::function<void()>>> ours;
    std::function<void()> pixman;
};

void measure(const bench::Options& options, bench::CacheFlusher& flusher, int width, int height, bool cold)
{
    nativebench::Frame f(width, height);
    PixmanFrame p(f);
    const int stride = width * 4;
    const pixel::Rows rows32{f.top32(f.target32), stride, f.top32(f.source32), stride, f.top8(f.alpha), f.pitch8,
        nullptr, 0, nullptr, 0, width, height};
    const pixel::Rows rows8{f.top32(f.target32), stride, f.top8(f.source8), f.pitch8, nullptr, 0, nullptr, 0, nullptr, 0,
        width, height};
    auto additive = [&](uint32_t cpu) {
        return blend8::Source{f.palette.data(), f.source8.data(), nullptr, blend8::kModeIndex, blend8::kFlagAdditive, 0, cpu};
    };
    auto composite = [&](pixman_op_t op, pixman_image_t* source, pixman_image_t* mask) {
        pixman_image_t* target = p.target;
        return [=] { pixman_image_composite32(op, source, mask, target, 0, 0, 0, 0, 0, 0, width, height); };
    };
    // Every path the machine has, each forced by its feature word.
    auto eachPath = [](auto kernel) {
        std::vector<std::pair<const char*, std::function<void()>>> paths;
        for (const bench::PathChoice& path : bench::vectorPaths())
            paths.push_back({path.name, [kernel, cpu = path.cpuFeatures] { kernel(cpu); }});
        return paths;
    };
    const std::vector<Contest> contests = {
        {"SRC copy", 8,
            eachPath([&](uint32_t cpu) { blend32::copyRows(rows32.dst, stride, rows32.src, stride, width, height, cpu); }),
            composite(PIXMAN_OP_SRC, p.source, nullptr)},
        {"OVER level 8", 12, eachPath([&](uint32_t cpu) { blend32::blendLevel(rows32, 8, cpu); }),
            composite(PIXMAN_OP_OVER, p.source, p.level8)},
        {"OVER alpha plane", 13, eachPath([&](uint32_t cpu) { blend32::blendAlpha256Level(rows32, 255, cpu); }),
            composite(PIXMAN_OP_OVER, p.source, p.alpha)},
        {"ADD 8-bit", 9, eachPath([&](uint32_t cpu) { blend8::addColor(additive(cpu), rows8); }),
            composite(PIXMAN_OP_ADD, p.expanded, nullptr)},
    };

    // The bandwidth limit: the fastest plain copy of cold memory, memcpy, pixman's or ours.
    std::vector<std::function<void()>> copies{[&] { std::memcpy(f.target32.data(), f.source32.data(), f.bytes32()); },
        contests[0].pixman};
    for (const auto& path : contests[0].ours)
        copies.push_back(path.second);
    const auto copySeconds = nativebench::bestInterleaved(options, true, flusher, copies);
    const double bandwidth = 2.0 * f.bytes32() / *std::min_element(copySeconds.begin(), copySeconds.end());
    if (cold)
        std::printf("%4dx%-4d memory bandwidth (best cold copy, the bytes it reads and writes): %.0f MB/s\n", width,
            height, bandwidth / 1e6);

    for (const Contest& contest : contests) {
        std::vector<std::function<void()>> works{contest.pixman};
        for (const auto& path : contest.ours)
            works.push_back(path.second);
        const auto best = nativebench::bestInterleaved(options, cold, flusher, works);
        const double limit = contest.bytesPerPixel * f.pixels() / bandwidth;
        auto report = [&](const char* path, double seconds) {
            std::printf("%4dx%-4d %-4s %-17s %-10s %8.1f MPix/s   x%.2f pixman", width, height, cold ? "cold" : "hot",
                contest.name.c_str(), path, f.pixels() / seconds / 1e6, best[0] / seconds);
            if (cold)
                std::printf("   %.2f of the bandwidth limit", limit / seconds);
            std::printf("\n");
        };
        report("pixman", best[0]);
        for (size_t i = 0; i < contest.ours.size(); ++i)
            report(contest.ours[i].first, best[i + 1]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return nativebench::measureFrameSizes(argc, argv, measure);
}
