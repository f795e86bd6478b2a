// Painting a layer viewport of 800 x 600 into its output window at 1600 x 1200, by each
// magnify method: the whole view, and a 64 x 64 dirty rectangle at eight places, painted one
// after the other as a reveal's pieces are; the presenter presents the frame once, at the end
// of its pacing time, which the benchmark ends at once. Each figure in paints per second, against a plain copy of the output pixels that the paint writes and
// against drawing those pixels unscaled (a picture of the output's size drawn into the output
// window at the same places), each timed in the same rounds as the
// paint (interleaved, best of all rounds). The output window must lie on the screen: drawing
// that the screen clips away costs nothing.

#include "BenchTiming.h"
#include "ViewBench.h"

#include "engine/layers/FCLayerViewport.h"
#include "engine/viewport/UxWindowConfig.h"

#include "graphics/gdi/FCDeviceContext.h"

#include "tests/support/RunResult.h"

#include <algorithm>
#include <cstdio>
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

void pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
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
        UxWindowConfig config;
        config.setMonitor(1);
        config.m_flags |= UxWindowConfig::flagScaleWindowed;
        config.setScaler(method.scaler, method.filter);
        m_view->setMagnify(host, host, false, config, nullptr);
        m_view->resizeOutput(outputWidth, outputHeight, false);
        pump();
    }
    ~Magnified()
    {
        m_view.reset();
        pump();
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

} // namespace

int main(int argc, char** argv)
{
    const bench::Options options = bench::parseOptions(argc, argv);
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
    return testsupport::reportRunResult(0);
}
