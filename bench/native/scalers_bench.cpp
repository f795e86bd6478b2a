// The Lanczos-3 and bilinear scalers on the host against the libraries a user would pick
// instead, in the same process at every size: libswscale (Lanczos and bilinear) and pixman
// (its separable Lanczos-3 convolution and its bilinear filter), an 800 x 600 frame to the
// magnifier's usual sizes. Our figures include building the weight tables, as every frame
// does; the libraries' contexts and filters are made once outside the timing, as a user
// would keep them. All are timed in the same rounds (interleaved, best of all); each of our
// figures is a ratio to the libraries' of the same filter, and every figure is the median
// of several processes. Goals at 1920 x 1440: bilinear 1.5 times pixman's bilinear or more,
// Lanczos-3 6 times libswscale's Lanczos or more.

#include "ProcessMedian.h"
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

constexpr int kProcesses = 5;

// One size's figures: frames per second of every item, and for each of ours its ratio to
// the libraries' pixman and libswscale items of the same filter.
std::vector<nativebench::FigureRow> measureSize(const bench::Options& options, int width, int height)
{
    Scene scene(width, height);
    Picture& source = scene.source;
    Picture& target = scene.target;
    Swscale swsLanczos(source, target, SWS_LANCZOS), swsBilinear(source, target, SWS_BILINEAR);
    Pixman pixmanLanczos(source, target, true), pixmanBilinear(source, target, false);

    // Library items first: pixman's, then libswscale's, of each filter.
    std::vector<Item> items = {
        {"memcpy", [&] { scene.copy(); }},
        {"pixman lanczos3", [&] { pixmanLanczos.run(width, height); }},
        {"swscale lanczos", [&] { swsLanczos.run(); }},
        {"pixman bilinear", [&] { pixmanBilinear.run(width, height); }},
        {"swscale bilinear", [&] { swsBilinear.run(); }},
    };
    constexpr size_t kLibraries = 5;
    for (const bench::PathChoice& path : bench::vectorPaths())
        items.push_back({std::string("lanczos3 ") + path.name, [&, path] { scene.lanczos(path.cpuFeatures); }});
    for (const bench::PathChoice& path : bench::vectorPaths())
        items.push_back({std::string("bilinear ") + path.name, [&, path] { scene.bilinear(path.cpuFeatures); }});
    bestOfRounds(options, items);

    char size[40];
    std::snprintf(size, sizeof size, "800x600 -> %4dx%-4d ", width, height);
    std::vector<nativebench::FigureRow> rows;
    for (size_t i = 0; i < items.size(); ++i) {
        nativebench::FigureRow row{size + items[i].name, {1 / items[i].best}};
        if (i >= kLibraries) {
            const size_t pixman = items[i].name.rfind("lanczos3", 0) == 0 ? 1 : 3;
            row.values.push_back(items[pixman].best / items[i].best);
            row.values.push_back(items[pixman + 1].best / items[i].best);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    const std::vector<nativebench::FigureRow> rows = nativebench::medianOfProcesses(options.quick ? 1 : kProcesses,
        [&] {
            std::vector<nativebench::FigureRow> all;
            measureSizes(options, [&](int width, int height) {
                for (auto& row : measureSize(options, width, height))
                    all.push_back(row);
            });
            return all;
        });
    if (rows.empty())
        return 1;
    std::printf("Median of %d processes, each the best of its interleaved rounds.\n", options.quick ? 1 : kProcesses);
    for (const nativebench::FigureRow& row : rows) {
        std::printf("%-38s %8.1f frames/s", row.label.c_str(), row.values[0]);
        if (row.values.size() == 3)
            std::printf("   x%.2f pixman   x%.2f swscale", row.values[1], row.values[2]);
        std::printf("\n");
    }
    return 0;
}
