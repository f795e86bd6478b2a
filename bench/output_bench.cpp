// Painting a layer viewport of 800 x 600 into its output window at 1600 x 1200, by each
// magnify method: the whole view, and a 64 x 64 dirty rectangle at eight places, painted one
// after the other as a reveal's pieces are; the presenter presents the frame once, at the end
// of its pacing time, which the benchmark ends at once. Each figure in paints per second,
// against a plain copy of the output pixels that the paint writes and against drawing those
// pixels unscaled (a picture of the output's size drawn into the output window at the same
// places), each timed in the same rounds as the paint (interleaved, best of all rounds).
//
// Then the effects as a game runs them (EffectStage: the effect on a thread of its own, the
// view's window served by another, the output window by this one), shown unscaled and
// scaled to the whole screen by each method: the block dissolves in blocks painted per
// second, against copying the same blocks' pixels (best of the rounds), and every effect
// code's seconds at 800 x 600 in real time (--effects: that table alone, which the guide's
// table of effect codes takes its durations from); each method also at half the view's size,
// in a window of that size as the half-size window preset shows a game. The output window
// must lie on the screen: drawing that the screen clips away costs nothing.

#include "BenchTiming.h"
#include "EffectStage.h"
#include "ViewBench.h"

#include "engine/layers/FCLayerViewport.h"
#include "engine/viewport/UxWindowConfig.h"

#include "graphics/gdi/FCDeviceContext.h"

#include "tests/support/RunResult.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using viewbench::viewHeight;
using viewbench::viewWidth;
const int outputWidth = 1600;
const int outputHeight = 1200;

HWND makeHost()
{
    HWND host = viewbench::popupWindow("OutputBench", WS_EX_TOPMOST, outputWidth, outputHeight);
    ShowWindow(host, SW_SHOWNA);
    return host;
}

struct Method {
    const char* name;
    int scaler;
    int filter;
};

// A view with a picture of gradients, magnified by one method.
class Magnified {
public:
    Magnified(HWND host, const Method& method)
        : m_view(new FCLayerViewport(host, "bench", 0, 0, viewWidth, viewHeight)), m_shown(outputWidth, outputHeight)
    {
        m_view->create(SW_SHOWNA);
        for (int y = 0; y < viewHeight; ++y) {
            BYTE* row = m_view->m_surface.pixelAddress(0, y);
            for (int x = 0; x < viewWidth; ++x) {
                row[4 * x] = BYTE(x);
                row[4 * x + 1] = BYTE(y);
                row[4 * x + 2] = BYTE(x ^ y);
            }
        }
        viewbench::magnify(*m_view, host, method.scaler, method.filter, outputWidth, outputHeight, false);
        viewbench::pump();
    }
    ~Magnified()
    {
        m_view.reset();
        viewbench::pump();
    }

    int mode() const { return m_view->m_magnifyMode; }
    void paint(const FCRect& rect)
    {
        PAINTSTRUCT paint = {};
        paint.rcPaint = rect.rect();
        m_view->onPaint(&paint);
    }
    // The frame's owed present made, as its pacing timer would make it, and counted once the
    // device has drawn it: presenting only queues it.
    void finish()
    {
        if ((m_view->m_magnifyMode & FCLayerViewport::presenterModes) == 0)
            return;
        m_view->endPresentPace();
        IDirect3DDevice9* device = m_view->m_presenter.device();
        IDirect3DQuery9* query = nullptr;
        if (device == nullptr || FAILED(device->CreateQuery(D3DQUERYTYPE_EVENT, &query)))
            return;
        query->Issue(D3DISSUE_END);
        while (query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE)
            Sleep(0);
        query->Release();
    }
    // The output's place of a view rectangle shown without scaling.
    void show(const FCRect& rect)
    {
        FCDeviceContext dc(m_view->outputHwnd(), FCDeviceContext::windowDC);
        m_shown.draw(&dc, 2 * rect.left(), 2 * rect.top(), 2 * rect.width(), 2 * rect.height(), 2 * rect.left(),
            2 * rect.top());
    }

private:
    std::unique_ptr<FCLayerViewport> m_view;
    FCVSurface24 m_shown;   // a picture of the output's size
};

void measure(const bench::Options& options, bench::CacheFlusher& flusher, const char* what, Magnified& view,
    const std::vector<FCRect>& rects)
{
    // The copy writes as many pixels as the paints show: twice the width and height.
    double shown = 0;
    for (const FCRect& r : rects)
        shown += 4.0 * r.width() * r.height();
    viewbench::Copy copy(static_cast<size_t>(shown));
    auto paint = [&] {
        for (const FCRect& r : rects)
            view.paint(r);
        view.finish();
        GdiFlush();
    };
    auto display = [&] {
        for (const FCRect& r : rects)
            view.show(r);
        GdiFlush();
    };
    const bench::Timing copied = bench::interleaved(options, false, flusher, [&copy] { copy(); }, paint);
    const bench::Timing displayed = bench::interleaved(options, false, flusher, display, paint);
    const double best = std::min(copied.work, displayed.work);
    std::printf("  %-26s %9.1f paints/s %7.1f MPix/s out   x%.3f copy   x%.2f unscaled draw\n", what, rects.size() / best,
        shown / best / 1e6, copied.ratio(), displayed.ratio());
}

// How the effects' view is shown: unscaled, or scaled by a method to the whole screen or to
// half the view's size.
struct Path {
    const char* name;
    int scaler;   // -1: no output window
    int filter;
    bool halfSize;
};

const Path effectPaths[] = {
    {"unscaled", -1, 0, false},
    {"GDI stretching", UxWindowConfig::scalerSpeed, 0, false},
    {"bilinear", UxWindowConfig::scalerBalance, 0, false},
    {"Lanczos-3", UxWindowConfig::scalerQuality, 0, false},
    {"Direct3D", UxWindowConfig::scalerDirect3D, 0, false},
    {"GDI, half size", UxWindowConfig::scalerSpeed, 0, true},
    {"bilinear, half", UxWindowConfig::scalerBalance, 0, true},
    {"Lanczos-3, half", UxWindowConfig::scalerQuality, 0, true},
    {"Direct3D, half", UxWindowConfig::scalerDirect3D, 0, true},
};

// The blocks of a dissolve in blocks of size over the view, as it paints them (in any order).
std::vector<FCRect> dissolveBlocks(int size)
{
    std::vector<FCRect> blocks;
    for (int y = 0; y < viewHeight; y += size)
        for (int x = 0; x < viewWidth; x += size)
            blocks.push_back(FCRect(x, y, std::min(x + size, viewWidth), std::min(y + size, viewHeight)));
    return blocks;
}

// The same blocks' pixels copied from one view-sized picture into another, row by row.
class BlockCopy {
public:
    explicit BlockCopy(const std::vector<FCRect>& blocks)
        : m_blocks(blocks), m_from(size_t(viewWidth) * viewHeight, 0x123456), m_to(m_from.size())
    {
    }
    void operator()()
    {
        for (const FCRect& b : m_blocks)
            for (int y = b.top(); y < b.bottom(); ++y)
                std::memcpy(&m_to[size_t(y) * viewWidth + b.left()], &m_from[size_t(y) * viewWidth + b.left()],
                    size_t(b.width()) * 4);
    }

private:
    const std::vector<FCRect>& m_blocks;   // borrowed from the caller
    std::vector<uint32_t> m_from, m_to;
};

// A topmost window over the whole screen, for the effects' output to fill: all of it is drawn;
// and one of half the view's size, which cuts the view it holds as a game's window does.
class ScreenHost {
public:
    ScreenHost()
        : m_width(GetSystemMetrics(SM_CXSCREEN)), m_height(GetSystemMetrics(SM_CYSCREEN)),
          m_window(viewbench::popupWindow("EffectBench", WS_EX_TOPMOST, m_width, m_height)),
          m_halfWindow(viewbench::popupWindow("EffectBenchHalf", WS_EX_TOPMOST, viewWidth / 2, viewHeight / 2))
    {
        ShowWindow(m_window, SW_SHOWNA);
    }
    ~ScreenHost()
    {
        DestroyWindow(m_halfWindow);
        DestroyWindow(m_window);
    }
    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;

    // The view shown on a path, scaled to the whole screen or to half its size. Only the
    // window of the path shows.
    std::unique_ptr<viewbench::EffectStage> stage(const Path& path)
    {
        ShowWindow(m_halfWindow, path.halfSize ? SW_SHOWNA : SW_HIDE);
        if (path.halfSize)
            return std::make_unique<viewbench::EffectStage>(m_halfWindow, path.scaler, path.filter, viewWidth / 2,
                viewHeight / 2);
        return std::make_unique<viewbench::EffectStage>(m_window, path.scaler, path.filter, m_width, m_height);
    }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width, m_height;
    HWND m_window;       // owned
    HWND m_halfWindow;   // owned
};

// Block dissolves 40 to 43 on each path.
void dissolves(const bench::Options& options, bench::CacheFlusher& flusher)
{
    ScreenHost screen;
    std::printf("\nBlock dissolves of the whole view, shown unscaled and scaled to %d x %d or to %d x %d (each\n"
                "block painted, every pass shown before the next), in blocks per second and against copying\n"
                "the same blocks' pixels; best of %d\n",
        screen.width(), screen.height(), viewWidth / 2, viewHeight / 2, options.quick ? 1 : 3);
    std::printf("  %-16s %5s %7s %9s %11s %9s\n", "path", "code", "blocks", "seconds", "blocks/s", "x copy");
    for (const Path& path : effectPaths) {
        const std::unique_ptr<viewbench::EffectStage> stage = screen.stage(path);
        for (int code = 40; code <= (options.quick ? 41 : 43); ++code) {
            const std::vector<FCRect> blocks = dissolveBlocks(32 >> (code - 40));
            double best = 1e30;
            for (int round = 0; round < (options.quick ? 1 : 3); ++round)
                best = std::min(best, stage->showThrough(code));
            BlockCopy copy(blocks);
            const double copied = bench::bestSeconds(options, false, flusher, copy);
            std::printf("  %-16s %5d %7zu %9.3f %11.0f %9.6f\n", path.name, code, blocks.size(), best,
                blocks.size() / best, copied / best);
        }
        std::fflush(stdout);
        if (options.quick)
            break;
    }
}

// Every effect code, shown over the whole view on each path, in seconds.
void effectDurations(const bench::Options& options)
{
    ScreenHost screen;
    std::vector<int> codes = {9};
    for (int code = 10; code <= 23; ++code)
        codes.push_back(code);
    for (int code = 26; code <= 52; ++code)
        codes.push_back(code);
    for (int code = 60; code <= 63; ++code)
        codes.push_back(code);
    codes.push_back(255);
    if (options.quick)
        codes = {10, 40, 60};
    const size_t pathCount = options.quick ? 1 : sizeof effectPaths / sizeof effectPaths[0];
    std::vector<std::vector<double>> seconds(pathCount);
    for (size_t p = 0; p < pathCount; ++p) {
        const std::unique_ptr<viewbench::EffectStage> stage = screen.stage(effectPaths[p]);
        for (int code : codes)
            seconds[p].push_back(stage->showThrough(code));
    }
    std::printf("\nEvery effect over the whole view, shown unscaled and scaled to %d x %d or to %d x %d, in\n"
                "seconds (real time, one run)\n  code",
        screen.width(), screen.height(), viewWidth / 2, viewHeight / 2);
    for (size_t p = 0; p < pathCount; ++p)
        std::printf("  %16s", effectPaths[p].name);
    std::printf("\n");
    for (size_t i = 0; i < codes.size(); ++i) {
        std::printf("  %4d", codes[i]);
        for (size_t p = 0; p < pathCount; ++p)
            std::printf("  %16.3f", seconds[p][i]);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
    const bool effectsOnly = argc > 1 && std::strcmp(argv[argc - 1], "--effects") == 0;
    if (effectsOnly) {
        effectDurations(options);
        return testsupport::reportRunResult(0);
    }
    bench::CacheFlusher flusher;
    HWND host = makeHost();
    std::printf("Painting an 800 x 600 view into a 1600 x 1200 output window (screen %d x %d); the copy writes\n"
                "as many output pixels as the paint shows\n\n",
        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));

    const Method methods[] = {
        {"GDI stretching", UxWindowConfig::scalerSpeed, 0},
        {"general scaler (bilinear)", UxWindowConfig::scalerBalance, 0},
        {"Lanczos-3", UxWindowConfig::scalerQuality, 0},
        {"Direct3D, point", UxWindowConfig::scalerDirect3D, 0},
        {"Direct3D, linear", UxWindowConfig::scalerDirect3D, 1},
    };
    std::vector<FCRect> dirty;
    for (int i = 0; i < 8; ++i)
        dirty.push_back(FCRect().setXYWH(37 + i * 89, 29 + i * 67, 64, 64));
    for (const Method& method : methods) {
        Magnified view(host, method);
        std::printf("%s (magnify mode %d)\n", method.name, view.mode());
        measure(options, flusher, "whole view", view, {FCRect(0, 0, viewWidth, viewHeight)});
        measure(options, flusher, "64 x 64 dirty rectangle", view, dirty);
        if (options.quick)
            break;
    }
    DestroyWindow(host);

    dissolves(options, flusher);
    effectDurations(options);
    return testsupport::reportRunResult(0);
}
