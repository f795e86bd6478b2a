// Pixel rate of the 8-bit to 32-bit kernels on an 800 x 600 frame, MMX against plain, each
// also as a ratio to a plain 32-bit copy of the same number of pixels in the same run.

#include "BenchTiming.h"

#include "graphics/kernels/Blend32.h"
#include "graphics/kernels/Blend8.h"
#include "graphics/kernels/Rows8.h"

#include <functional>
#include <random>

namespace {

constexpr uint32_t kPlain = 0;
constexpr uint32_t kMmx = cpuFeatureMmx;
constexpr uint32_t kStreaming = cpuFeatureMmx | cpuFeatureSse | cpuFeatureSse2 | cpuFeatureLateBrandClass;

struct Scene {
    int width, height, pitch8;
    std::vector<uint8_t> palette = std::vector<uint8_t>(1024);
    std::vector<uint8_t> source, alpha17, alpha256, mask, protect, target, copySource;

    Scene(int w, int h)
        : width(w), height(h), pitch8(rows8::pitch(w)), source(size_t(pitch8) * h), alpha17(source.size()),
          alpha256(source.size()), mask(source.size()), protect(source.size()), target(size_t(w) * h * 4),
          copySource(target.size())
    {
        std::mt19937 random(3);
        for (auto* bytes : {&palette, &source, &alpha256, &mask, &protect, &target, &copySource}) {
            for (auto& b : *bytes)
                b = static_cast<uint8_t>(random());
        }
        for (size_t i = 0; i < alpha17.size(); ++i)
            alpha17[i] = alpha256[i] % 17;
    }
    uint8_t* top8(std::vector<uint8_t>& bytes) { return bytes.data() + size_t(height - 1) * pitch8; }
    uint8_t* top32(std::vector<uint8_t>& bytes) { return bytes.data() + size_t(height - 1) * width * 4; }
    pixel::Rows rows(std::vector<uint8_t>* alpha)
    {
        return {top32(target), width * 4, top8(source), pitch8, alpha ? top8(*alpha) : nullptr, pitch8, top8(mask), pitch8,
            top8(protect), pitch8, width, height};
    }
    blend8::Source state(int mode, std::vector<uint8_t>* alpha, uint32_t flags, uint32_t cpu)
    {
        return {palette.data(), source.data(), alpha ? alpha->data() : nullptr, mode, flags, 0, cpu};
    }
};

struct Kernel {
    const char* name;
    int mode;
    int alphaScale;
    std::function<void(const blend8::Source&, const pixel::Rows&)> run;
};

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    bench::CacheFlusher flusher;
    const int width = options.quick ? 64 : 800, height = options.quick ? 48 : 600;
    Scene scene(width, height);
    const double pixels = double(width) * height;
    using namespace blend8;
    const std::vector<Kernel> kernels = {
        {"copyColor", 0, 0, [](auto& s, auto& r) { copyColor(s, r); }},
        {"blendLevel 8", 0, 0, [](auto& s, auto& r) { blendLevel(s, r, 8); }},
        {"blendLevelKeyed 8", 0, 0, [](auto& s, auto& r) { blendLevelKeyed(s, r, 8, 0x40); }},
        {"copyColorKeyed", 0, 0, [](auto& s, auto& r) { copyColorKeyed(s, r, 0x40); }},
        {"blendMaskLevel 8", 0, 0, [](auto& s, auto& r) { blendMaskLevel(s, r, 8); }},
        {"blendMaskLevelKeyed 8", 0, 0, [](auto& s, auto& r) { blendMaskLevelKeyed(s, r, 8, 0x40); }},
        {"blendIndexLevel17 16", kModeGlyph, 0, [](auto& s, auto& r) { blendIndexLevel17(s, r, 16, kNoKey); }},
        {"addColorLevel 8", 0, 0, [](auto& s, auto& r) { addColorLevel(s, r, 8); }},
        {"blendAlpha17", 0, 17, [](auto& s, auto& r) { blendAlpha17(s, r); }},
        {"blendAlpha256", 0, 256, [](auto& s, auto& r) { blendAlpha256(s, r); }},
        {"blendAlpha17Level 8", 0, 17, [](auto& s, auto& r) { blendAlpha17Level(s, r, 8); }},
        {"blendAlpha256Level 128", 0, 256, [](auto& s, auto& r) { blendAlpha256Level(s, r, 128); }},
        {"blendAlpha17Mask", 0, 17, [](auto& s, auto& r) { blendAlpha17Mask(s, r); }},
        {"blendAlpha256Mask", 0, 256, [](auto& s, auto& r) { blendAlpha256Mask(s, r); }},
        {"blendAlpha17MaskLevel 8", 0, 17, [](auto& s, auto& r) { blendAlpha17MaskLevel(s, r, 8); }},
        {"blendAlpha256MaskLevel 128", 0, 256, [](auto& s, auto& r) { blendAlpha256MaskLevel(s, r, 128); }},
        {"blendAlpha17ProtectLevel 8", 0, 17, [](auto& s, auto& r) { blendAlpha17ProtectLevel(s, r, 8); }},
        {"blendAlpha256ProtectLevel 128", 0, 256, [](auto& s, auto& r) { blendAlpha256ProtectLevel(s, r, 128); }},
        {"blendAlpha17MaskProtectLevel 8", 0, 17, [](auto& s, auto& r) { blendAlpha17MaskProtectLevel(s, r, 8); }},
        {"blendAlpha256MaskProtectLevel 128", 0, 256, [](auto& s, auto& r) { blendAlpha256MaskProtectLevel(s, r, 128); }},
    };
    const double copySeconds = bench::bestSeconds(options, false, flusher, [&] {
        blend32::copyRows(scene.top32(scene.target), width * 4, scene.top32(scene.copySource), width * 4, width, height, kPlain);
    });
    std::printf("%dx%d, plain 32-bit copy: %.1f MPix/s\n", width, height, pixels / copySeconds / 1e6);
    for (const Kernel& kernel : kernels) {
        std::vector<uint8_t>* alpha = kernel.alphaScale == 17 ? &scene.alpha17 : (kernel.alphaScale == 256 ? &scene.alpha256 : nullptr);
        const uint32_t flags = kernel.alphaScale == 256 ? uint32_t(kFlagAlpha256) : 0u;
        std::printf("%-34s", kernel.name);
        for (uint32_t cpu : {kPlain, kMmx, kStreaming}) {
            if (cpu == kStreaming && std::strcmp(kernel.name, "copyColor") != 0)
                continue; // only the opaque copy has a streaming path
            const Source state = scene.state(kernel.mode, alpha, flags, cpu);
            const pixel::Rows rows = scene.rows(alpha);
            const double seconds = bench::bestSeconds(options, false, flusher, [&] { kernel.run(state, rows); });
            std::printf("  %s %7.1f MPix/s x%.2f", cpu == kPlain ? "plain" : (cpu == kMmx ? "MMX" : "stream"),
                pixels / seconds / 1e6, copySeconds / seconds);
        }
        std::printf("\n");
    }
    return 0;
}
