// The Lanczos-3 and bilinear scalers on the host against the libraries a user would pick
// instead: libswscale (Lanczos and bilinear) and pixman (its separable Lanczos-3 convolution
// and its bilinear filter), an 800 x 600 frame to the magnifier's usual sizes. Our figures
// include building the weight tables, as every frame does; the libraries' contexts and
// filters are made once outside the timing, as a user would keep them. Every figure is a
// ratio to memcpy of the target's bytes, timed in the same rounds (interleaved, best of all).

#include "BenchTiming.h"

#include "graphics/kernels/scale/Bilinear.h"
#include "graphics/kernels/scale/LanczosPasses.h"

extern "C" {
#include <libswscale/swscale.h>
#include <pixman.h>
}

#include <functional>
#include <random>
#include <string>

namespace {

constexpr uint32_t kPlain = 0;
constexpr uint32_t kMmx = cpuFeatureMmx;

struct Picture {
    int width;
    int height;
    std::vector<uint8_t> bytes;

    Picture(int w, int h) : width(w), height(h), bytes(size_t(w) * h * 4) {}
    scale::PixelBlock block() { return {bytes.data(), width, height, width * 4}; }
    uint32_t* words() { return reinterpret_cast<uint32_t*>(bytes.data()); }
};

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Item {
    std::string name;
    std::function<void()> work;
    double best = 1e30;
};

class Pixman {
public:
    Pixman(Picture& source, Picture& target, bool lanczos)
    {
        m_source = pixman_image_create_bits(PIXMAN_x8r8g8b8, source.width, source.height, source.words(),
            source.width * 4);
        m_target = pixman_image_create_bits(PIXMAN_x8r8g8b8, target.width, target.height, target.words(),
            target.width * 4);
        const double sx = double(source.width) / target.width, sy = double(source.height) / target.height;
        pixman_transform_t transform;
        pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
        pixman_image_set_transform(m_source, &transform);
        if (!lanczos) {
            pixman_image_set_filter(m_source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            return;
        }
        // Enlarging reconstructs with the kernel; reducing samples with it, stretched.
        const bool enlarging = target.width > source.width;
        int count = 0;
        pixman_fixed_t* parameters = pixman_filter_create_separable_convolution(&count,
            pixman_double_to_fixed(sx), pixman_double_to_fixed(sy),
            enlarging ? PIXMAN_KERNEL_LANCZOS3 : PIXMAN_KERNEL_IMPULSE,
            enlarging ? PIXMAN_KERNEL_LANCZOS3 : PIXMAN_KERNEL_IMPULSE,
            enlarging ? PIXMAN_KERNEL_IMPULSE : PIXMAN_KERNEL_LANCZOS3,
            enlarging ? PIXMAN_KERNEL_IMPULSE : PIXMAN_KERNEL_LANCZOS3, 4, 4);
        pixman_image_set_filter(m_source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, parameters, count);
        free(parameters);
    }
    ~Pixman()
    {
        pixman_image_unref(m_source);
        pixman_image_unref(m_target);
    }
    void run(int width, int height)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, m_source, nullptr, m_target, 0, 0, 0, 0, 0, 0, width, height);
    }

private:
    pixman_image_t* m_source;   // owned
    pixman_image_t* m_target;   // owned
};

class Swscale {
public:
    Swscale(Picture& source, Picture& target, int flags) : m_source(source), m_target(target)
    {
        m_context = sws_getContext(source.width, source.height, AV_PIX_FMT_BGRA, target.width, target.height,
            AV_PIX_FMT_BGRA, flags, nullptr, nullptr, nullptr);
    }
    ~Swscale() { sws_freeContext(m_context); }
    void run()
    {
        const uint8_t* from[1] = {m_source.bytes.data()};
        uint8_t* to[1] = {m_target.bytes.data()};
        const int fromStride[1] = {m_source.width * 4}, toStride[1] = {m_target.width * 4};
        sws_scale(m_context, from, fromStride, 0, m_source.height, to, toStride);
    }

private:
    Picture& m_source;      // borrowed for the run
    Picture& m_target;      // borrowed for the run
    SwsContext* m_context;  // owned
};

void measure(const bench::Options& options, int width, int height)
{
    Picture source(800, 600), target(width, height), copyFrom(width, height);
    std::mt19937 random(5);
    for (auto& b : source.bytes)
        b = static_cast<uint8_t>(random());
    std::vector<uint32_t> columnBuffer(size_t(scale::columnBufferEntries(source.height, height)));
    std::vector<int> columns(width + 2), rows(height + 2);
    std::vector<uint32_t> rowBuffer(width + 2);
    const pixel::Rect whole{0, 0, source.width, source.height};
    Swscale swsLanczos(source, target, SWS_LANCZOS), swsBilinear(source, target, SWS_BILINEAR);
    Pixman pixmanLanczos(source, target, true), pixmanBilinear(source, target, false);

    std::vector<Item> items;
    items.push_back({"memcpy", [&] { std::memcpy(target.bytes.data(), copyFrom.bytes.data(), target.bytes.size()); }});
    for (uint32_t path : {kMmx, kPlain}) {
        items.push_back({path == kMmx ? "lanczos3 MMX" : "lanczos3 plain",
            [&, path] { scale::resampleLanczos(source.block(), target.block(), columnBuffer.data(), path); }});
    }
    items.push_back({"swscale lanczos", [&] { swsLanczos.run(); }});
    items.push_back({"pixman lanczos3", [&] { pixmanLanczos.run(width, height); }});
    for (uint32_t path : {kMmx, kPlain}) {
        items.push_back({path == kMmx ? "bilinear MMX" : "bilinear plain", [&, path] {
            scale::scaleBilinear(target.block(), source.block(), whole, columns.data(), rows.data(), rowBuffer.data(),
                path);
        }});
    }
    items.push_back({"swscale bilinear", [&] { swsBilinear.run(); }});
    items.push_back({"pixman bilinear", [&] { pixmanBilinear.run(width, height); }});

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
    const double ours[2] = {items[1].best, items[5].best};
    for (size_t i = 1; i < items.size(); ++i) {
        const Item& item = items[i];
        std::printf("800x600 -> %4dx%-4d %-17s %8.1f frames/s   x%.3f memcpy   time x%.2f of ours MMX\n", width,
            height, item.name.c_str(), 1 / item.best, copy / item.best, item.best / ours[i < 5 ? 0 : 1]);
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
