// The Lanczos-3 and bilinear scalers on the host against the libraries a user would pick
// instead: libswscale (Lanczos and bilinear) and pixman (its separable Lanczos-3 convolution
// and its bilinear filter), an 800 x 600 frame to the magnifier's usual sizes. Our figures
// include building the weight tables, as every frame does; the libraries' contexts and
// filters are made once outside the timing, as a user would keep them. Every figure is a
// ratio to memcpy of the target's bytes, timed in the same rounds (interleaved, best of all).

#include "ScalerBench.h"

extern "C" {
#include <libswscale/swscale.h>
#include <pixman.h>
}

#include <cstring>

namespace {

using namespace scalebench;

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
    Scene scene(width, height);
    Picture& source = scene.source;
    Picture& target = scene.target;
    Swscale swsLanczos(source, target, SWS_LANCZOS), swsBilinear(source, target, SWS_BILINEAR);
    Pixman pixmanLanczos(source, target, true), pixmanBilinear(source, target, false);

    std::vector<Item> items;
    items.push_back(
        {"memcpy", [&] { std::memcpy(target.bytes.data(), scene.copyFrom.bytes.data(), target.bytes.size()); }});
    for (uint32_t path : {kMmx, kPlain})
        items.push_back({path == kMmx ? "lanczos3 MMX" : "lanczos3 plain", [&, path] { scene.lanczos(path); }});
    items.push_back({"swscale lanczos", [&] { swsLanczos.run(); }});
    items.push_back({"pixman lanczos3", [&] { pixmanLanczos.run(width, height); }});
    for (uint32_t path : {kMmx, kPlain})
        items.push_back({path == kMmx ? "bilinear MMX" : "bilinear plain", [&, path] { scene.bilinear(path); }});
    items.push_back({"swscale bilinear", [&] { swsBilinear.run(); }});
    items.push_back({"pixman bilinear", [&] { pixmanBilinear.run(width, height); }});

    bestOfRounds(options, items);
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
    return measureSizes(argc, argv, measure);
}
