// Composing a layer viewport of 800 x 600: a typical scene (a background, three keyed
// sprites and a level-12 message window) recomposed whole and for twenty glyph-sized dirty
// rectangles, against their pixels composed as one strip, which gives the fixed cost of a
// rectangle; whole-view recompositions with 1, 10, 50 and 200 visible layers; the cost as
// the dirty area grows; and layers under the start layer, which must cost nothing. Each
// figure in frames per second and composed megapixels per second, and against a plain copy
// of the same pixel count timed in the same rounds (interleaved, best of all rounds).

#include "BenchTiming.h"
#include "ViewBench.h"

#include "engine/layers/FCLayerViewport.h"

#include "graphics/surface/UxLayerVSurface.h"

#include "tests/support/RunResult.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using viewbench::viewHeight;
using viewbench::viewWidth;

class Scene {
public:
    explicit Scene(HWND parent) : m_view(new FCLayerViewport(parent, "bench", 0, 0, viewWidth, viewHeight))
    {
        m_view->create(SW_HIDE);
    }
    FCLayerViewport& view() { return *m_view; }

    // An 8-bit layer: a colour ramp, with index 0 (the key of keyed layers) where shape says.
    void picture(int index, const FCRect& dest, int key, int priority,
        const std::function<bool(int, int)>& keyed = nullptr)
    {
        const int w = dest.width(), h = dest.height();
        m_view->registerLayer(index, w, h, 0, 0, w, h, dest.left(), dest.top(), w, h, 0, 0, key, 16, priority, 0);
        UxLayerVSurface8* content = m_view->m_layers[index].m_content.surface8();
        RGBQUAD table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2 + index), 0};
        content->setPaletteEntries(table, 0, 256);
        for (int y = 0; y < h; ++y) {
            BYTE* row = content->pixelAddress(0, y);
            for (int x = 0; x < w; ++x)
                row[x] = keyed && keyed(x, y) ? 0 : BYTE(1 + (x + y) % 255);
        }
        m_view->showLayer(index, 255, -1);
    }

    // A 32-bit layer of one colour at a level.
    void panel(int index, const FCRect& dest, int level)
    {
        const int w = dest.width(), h = dest.height();
        m_view->registerLayer(index, w, h, 0, 0, w, h, dest.left(), dest.top(), w, h, 0, 0, -2, level, -1,
            FCLayerViewport::register32Bit);
        m_view->m_layers[index].m_content.fill(0x203060, nullptr, nullptr);
        m_view->showLayer(index, 255, -1);
    }

    void background(int index = 0) { picture(index, FCRect(0, 0, viewWidth, viewHeight), -2, -1); }

    // A sprite whose picture leaves a rim of the key around an ellipse.
    void sprite(int index, const FCRect& dest)
    {
        const int w = dest.width(), h = dest.height();
        picture(index, dest, 0, -1, [w, h](int x, int y) {
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            return dx * dx + dy * dy > 1;
        });
    }

    void typical()
    {
        background();
        sprite(10, FCRect(40, 100, 240, 500));
        sprite(11, FCRect(300, 80, 500, 480));
        sprite(12, FCRect(560, 100, 760, 500));
        panel(20, FCRect(20, 420, 780, 580), 12);
    }

    void composeRects(const std::vector<FCRect>& rects)
    {
        for (const FCRect& r : rects)
            m_view->addDirtyRect(r);
        m_view->compose(0);
    }

private:
    std::unique_ptr<FCLayerViewport> m_view;
};

void report(const char* what, double pixels, const bench::Timing& timing)
{
    std::printf("%-44s %8.1f frames/s %8.1f MPix/s   x%.3f copy\n", what, 1 / timing.work, pixels / timing.work / 1e6,
        timing.ratio());
}

bench::Timing measure(const bench::Options& options, bench::CacheFlusher& flusher, const char* what, Scene& scene,
    const std::vector<FCRect>& rects)
{
    double composed = 0;
    for (const FCRect& r : rects)
        composed += double(r.width()) * r.height();
    viewbench::Copy copy(static_cast<size_t>(composed));
    const bench::Timing timing =
        bench::interleaved(options, false, flusher, [&copy] { copy(); }, [&] { scene.composeRects(rects); });
    report(what, composed, timing);
    // A view left black would mean that nothing was composed and the figures mean nothing.
    const FCRect& first = rects.front();
    const BYTE* pixel = scene.view().m_surface.pixelAddress((first.left() + first.right()) / 2, first.top());
    if ((pixel[0] | pixel[1] | pixel[2]) == 0)
        std::printf("  (nothing was composed)\n");
    return timing;
}

const std::vector<FCRect> wholeView = {FCRect(0, 0, viewWidth, viewHeight)};

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    bench::CacheFlusher flusher;
    // A hidden window for the viewport to live in: layers draw within the viewport's window.
    HWND parent = viewbench::popupWindow("ComposeBench", 0, viewWidth, viewHeight);
    std::printf("Composing an 800 x 600 layer viewport; the copy moves as many pixels as are composed\n\n");

    {
        Scene scene(parent);
        scene.typical();
        measure(options, flusher, "typical scene, whole view", scene, wholeView);
        std::vector<FCRect> glyphs;
        for (int i = 0; i < 20; ++i)
            glyphs.push_back(FCRect(40 + i * 24, 450, 64 + i * 24, 474));
        const bench::Timing twenty = measure(options, flusher, "typical scene, twenty 24 x 24 glyphs", scene, glyphs);
        // The same pixels as one rectangle: what the twenty cost beyond it is their fixed cost.
        const bench::Timing strip =
            measure(options, flusher, "typical scene, their 480 x 24 strip", scene, {FCRect(40, 450, 520, 474)});
        std::printf("%-44s %8.2f us a rectangle (goal: at most 1)\n", "  fixed cost beyond the pixels",
            (twenty.work - strip.work) / (glyphs.size() - 1) * 1e6);

        std::printf("\nThe cost against the dirty area (typical scene):\n");
        for (int percent : {1, 10, 25, 50, 100}) {
            const int w = viewWidth * percent / 100;
            const FCRect r((viewWidth - w) / 2, 0, (viewWidth + w) / 2, viewHeight);
            char what[64];
            std::snprintf(what, sizeof what, "  %3d%% of the view", percent);
            measure(options, flusher, what, scene, {r});
        }
    }

    std::printf("\nWhole-view recompositions by visible layers (a background and keyed 160 x 120 sprites):\n");
    for (int layers : {1, 10, 50, 200}) {
        Scene scene(parent);
        scene.background();
        for (int i = 1; i < layers; ++i)
            scene.sprite(i, FCRect().setXYWH((i * 37) % (viewWidth - 160), (i * 53) % (viewHeight - 120), 160, 120));
        char what[64];
        std::snprintf(what, sizeof what, "  %3d layers", layers);
        measure(options, flusher, what, scene, wholeView);
        if (options.quick)
            break;
    }

    std::printf("\nLayers under the start layer (a covering background over opaque full-view layers):\n");
    for (int below : {0, 10, 50, 199}) {
        Scene scene(parent);
        for (int i = 0; i < below; ++i)
            scene.background(i);
        scene.background(below);
        char what[64];
        std::snprintf(what, sizeof what, "  %3d layers below", below);
        measure(options, flusher, what, scene, wholeView);
        if (options.quick)
            break;
    }
    DestroyWindow(parent);
    return testsupport::reportRunResult(0);
}
