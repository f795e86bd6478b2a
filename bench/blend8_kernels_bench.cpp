// The 8-bit to 32-bit kernels on an 800 x 600 frame in cache and on a 2048 x 2048 picture
// whose 16 MiB target lies out of cache (caches emptied before every timed call), on each
// path. The baseline is memcpy of the target's bytes between the same buffers, timed in turns
// with each kernel, best of all rounds. The copies are given as a share of memcpy's speed,
// the blends as a share of the bandwidth limit: memcpy's bytes copied per second times 2
// (it reads and writes each) divided by the bytes one pixel moves (the index byte, the
// target read and written: 9; each plane adds one).

#include "KernelBench.h"

#include "graphics/kernels/Blend8.h"
#include "graphics/kernels/Rows8.h"
#include "tests/support/RunResult.h"

#include <functional>
#include <random>

namespace {

// The buffers of one picture size, which every kernel run at that size shares. The pointers that
// rows and state hand out are borrowed from these vectors, so the scene must outlive them and no
// vector may be resized meanwhile.
struct Scene {
    int width, height, pitch8;
    std::vector<uint8_t> palette = std::vector<uint8_t>(1024);
    // Members are initialised in the order declared here, not in that of the constructor's list:
    // source needs pitch8, the 8-bit planes need source.size() and copySource needs target.size().
    // Moving one ahead of what it reads would size it from an unset value.
    std::vector<uint8_t> source, alpha17, alpha256, picture17, picture256, mask, protect, target, copySource;

    Scene(int w, int h)
        : width(w), height(h), pitch8(rows8::pitch(w)), source(size_t(pitch8) * h), alpha17(source.size()),
          alpha256(source.size()), picture17(source.size()), picture256(source.size()), mask(source.size()),
          protect(source.size()), target(size_t(w) * h * 4), copySource(target.size())
    {
        // A fixed seed gives each run the same bytes, so figures from two builds are measured on
        // equal data.
        std::mt19937 random(3);
        for (auto* bytes : {&palette, &source, &alpha256, &mask, &protect, &target, &copySource}) {
            for (auto& b : *bytes)
                b = static_cast<uint8_t>(random());
        }
        // Has to follow the random fill, since it folds alpha256 into the range 0 to 16: a byte of
        // 200 becomes 13, and 255 becomes 0.
        for (size_t i = 0; i < alpha17.size(); ++i)
            alpha17[i] = alpha256[i] % 17;
        // Unlike the random planes, these hold long runs of fully clear and fully opaque pixels
        // with a narrow soft rim between. Adding 0.5 rounds to nearest: a cover of 0.5 gives 128
        // in picture256 and 8 in picture17.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double a = kernelbench::standingPictureCover(x, y, w, h);
                picture256[size_t(y) * pitch8 + x] = uint8_t(255 * a + 0.5);
                picture17[size_t(y) * pitch8 + x] = uint8_t(16 * a + 0.5);
            }
        }
    }
    // The last row in memory serves as the top one, as in a bottom-up bitmap. A kernel has to step
    // towards lower addresses from here to stay inside the buffer. For the 32-bit target of 800 x
    // 600 the offset is 599 * 3200 = 1916800 bytes.
    uint8_t* top8(std::vector<uint8_t>& bytes) { return bytes.data() + size_t(height - 1) * pitch8; }
    uint8_t* top32(std::vector<uint8_t>& bytes) { return bytes.data() + size_t(height - 1) * width * 4; }
    pixel::Rows rows(std::vector<uint8_t>* alpha)
    {
        return {top32(target), width * 4, top8(source), pitch8, alpha ? top8(*alpha) : nullptr, pitch8, top8(mask),
            pitch8, top8(protect), pitch8, width, height};
    }
    // Takes the start of each buffer, where rows takes the last row. The alpha passed here and to
    // rows must be the same plane, or null for both.
    blend8::Source state(int mode, std::vector<uint8_t>* alpha, uint32_t flags, uint32_t cpu)
    {
        return {palette.data(), source.data(), alpha ? alpha->data() : nullptr, mode, flags, 0, cpu};
    }
};

// One line of the report: the kernel's call with its fixed arguments, and what measure needs to
// prepare its input and scale its result.
struct Kernel {
    const char* name;
    int mode;
    int alphaScale;      // 17 or 256 random bytes; -17 or -256 a picture's plane
    int bytesPerPixel;   // 4 for a copy, else what a pixel reads and writes
    uint32_t flags;
    std::function<void(const blend8::Source&, const pixel::Rows&)> run;
};

void measure(const bench::Options& options, bench::CacheFlusher& flusher, int width, int height, bool cold)
{
    Scene scene(width, height);
    using namespace blend8;
    // The byte counts start at 9 for a blend and grow by one with each plane read:
    // blendAlpha17MaskProtectLevel reads alpha, mask and protect, hence 12. A wrong count skews
    // only the printed share, but a wrong alphaScale hands the kernel a missing plane or one of
    // the other range.
    const std::vector<Kernel> kernels = {
        {"copyColor", 0, 0, 4, 0, [](auto& s, auto& r) { copyColor(s, r); }},
        {"copyColorKeyed", 0, 0, 4, 0, [](auto& s, auto& r) { copyColorKeyed(s, r, 0x40); }},
        {"blendLevel 8", 0, 0, 9, 0, [](auto& s, auto& r) { blendLevel(s, r, 8); }},
        {"blendLevelKeyed 8", 0, 0, 9, 0, [](auto& s, auto& r) { blendLevelKeyed(s, r, 8, 0x40); }},
        {"blendMaskLevel 8", 0, 0, 10, 0, [](auto& s, auto& r) { blendMaskLevel(s, r, 8); }},
        {"blendIndexLevel17 16", kModeGlyph, 0, 9, 0, [](auto& s, auto& r) { blendIndexLevel17(s, r, 16, kNoKey); }},
        {"addColor", 0, 0, 9, kFlagAdditive, [](auto& s, auto& r) { addColor(s, r); }},
        {"addColorLevel 8", 0, 0, 9, kFlagAdditive, [](auto& s, auto& r) { addColorLevel(s, r, 8); }},
        {"blendAlpha17", 0, 17, 10, 0, [](auto& s, auto& r) { blendAlpha17(s, r); }},
        {"blendAlpha256", 0, 256, 10, 0, [](auto& s, auto& r) { blendAlpha256(s, r); }},
        {"blendAlpha17Level 8", 0, 17, 10, 0, [](auto& s, auto& r) { blendAlpha17Level(s, r, 8); }},
        {"blendAlpha256Level 128", 0, 256, 10, 0, [](auto& s, auto& r) { blendAlpha256Level(s, r, 128); }},
        {"blendAlpha17Mask", 0, 17, 11, 0, [](auto& s, auto& r) { blendAlpha17Mask(s, r); }},
        {"blendAlpha256Mask", 0, 256, 11, 0, [](auto& s, auto& r) { blendAlpha256Mask(s, r); }},
        {"blendAlpha17MaskLevel 8", 0, 17, 11, 0, [](auto& s, auto& r) { blendAlpha17MaskLevel(s, r, 8); }},
        {"blendAlpha256MaskLevel 128", 0, 256, 11, 0, [](auto& s, auto& r) { blendAlpha256MaskLevel(s, r, 128); }},
        {"blendAlpha17ProtectLevel 8", 0, 17, 11, 0, [](auto& s, auto& r) { blendAlpha17ProtectLevel(s, r, 8); }},
        {"blendAlpha256ProtectLevel 128", 0, 256, 11, 0,
            [](auto& s, auto& r) { blendAlpha256ProtectLevel(s, r, 128); }},
        {"blendAlpha17MaskProtectLevel 8", 0, 17, 12, 0,
            [](auto& s, auto& r) { blendAlpha17MaskProtectLevel(s, r, 8); }},
        {"blendAlpha256MaskProtectLevel 128", 0, 256, 12, 0,
            [](auto& s, auto& r) { blendAlpha256MaskProtectLevel(s, r, 128); }},
        {"addColorMaskLevel 8", 0, 0, 10, kFlagAdditive, [](auto& s, auto& r) { addColorMaskLevel(s, r, 8); }},
        {"blendIndexAlpha256 8", kModeIndexAlpha, 0, 9, 0, [](auto& s, auto& r) { blendIndexAlpha256(s, r, 8); }},
        {"blendAlpha17, a picture", 0, -17, 10, 0, [](auto& s, auto& r) { blendAlpha17(s, r); }},
        {"blendAlpha256, a picture", 0, -256, 10, 0, [](auto& s, auto& r) { blendAlpha256(s, r); }},
    };
    // Besides being the baseline, this restores the target's random bytes. As interleaved runs it
    // before each timed kernel call, a blend starts from the same picture every time instead of
    // from its own last result.
    auto memcpyTarget = [&] { std::memcpy(scene.target.data(), scene.copySource.data(), scene.target.size()); };
    std::printf("%4dx%-4d %-12s limit: memcpy's bytes copied per second x 2 / bytes a pixel moves\n", width, height,
        cold ? "out of cache" : "in cache");
    const double pixels = double(width) * height;
    for (const Kernel& kernel : kernels) {
        // Stays null for an alphaScale of 0, so kernels without an alpha plane get none.
        std::vector<uint8_t>* alpha = nullptr;
        switch (kernel.alphaScale) {
        case 17:
            alpha = &scene.alpha17;
            break;
        case 256:
            alpha = &scene.alpha256;
            break;
        case -17:
            alpha = &scene.picture17;
            break;
        case -256:
            alpha = &scene.picture256;
            break;
        }
        // The flag tells the kernels the plane's range, so it must follow the plane chosen above,
        // random or picture alike.
        const bool bytes = kernel.alphaScale == 256 || kernel.alphaScale == -256;
        const uint32_t flags = kernel.flags | (bytes ? uint32_t(kFlagAlpha256) : 0u);
        std::printf("%4dx%-4d %-12s %-34s", width, height, cold ? "out of cache" : "in cache", kernel.name);
        // One pair of figures for each path this machine has, all on the same printed line; plain
        // is always the first.
        for (const bench::PathChoice& path : bench::vectorPaths()) {
            const Source state = scene.state(kernel.mode, alpha, flags, path.cpuFeatures);
            const pixel::Rows rows = scene.rows(alpha);
            const bench::Timing t =
                bench::interleaved(options, cold, flusher, memcpyTarget, [&] { kernel.run(state, rows); });
            // memcpy moves 8 bytes a pixel, 4 read and 4 written, so the limit in pixels is 8 /
            // bytesPerPixel of its rate. A kernel of 10 bytes running at 0.4 of memcpy's speed
            // thus reaches 0.4 * 10 / 8 = 0.5 of the limit.
            const double share = kernel.bytesPerPixel == 4 ? t.ratio() : t.ratio() * kernel.bytesPerPixel / 8;
            // The rate comes from the fastest round: 480000 pixels in 0.5 ms print as 960 MPix/s.
            std::printf("  %-5s %7.1f MPix/s %5.2f", path.name, pixels / t.work / 1e6, share);
        }
        std::printf("   (%s)\n", kernel.bytesPerPixel == 4 ? "of memcpy" : "of the limit");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The measuring itself returns 0 whatever the figures are, so a slow kernel shows only in the
    // printed text.
    return testsupport::reportRunResult(kernelbench::measureInAndOutOfCache(argc, argv, measure));
}
