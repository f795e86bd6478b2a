#pragma once
// A layer viewport of 800 x 600 set up as a game sets up its screen, for timing the effects:
// the viewport's window is made and served by a window thread of its own, the effects run on
// a third thread as the scenario's do, and the output window of a scaled view belongs to the
// thread that makes the stage, which serves its messages while an effect runs. Layer 0 holds
// the old picture and layer 1 the new one, both 8-bit and opaque; the effect work surface
// holds the new picture too, for the layer effects.

#include "BenchTiming.h"
#include "ViewBench.h"

#include "engine/layers/FCLayerViewport.h"
#include "engine/viewport/UxWindowConfig.h"

#include "graphics/surface/FCVSurface.h"

#include "core/threads/UxSentMessageWait.h"

#include <chrono>
#include <functional>

namespace viewbench {

class EffectStage {
public:
    enum : int { oldLayer = 0, newLayer = 1 };

    // scaler and filter as a window configuration gives them; scaler -1 shows the view
    // unscaled. The output window is outputWidth x outputHeight.
    EffectStage(HWND host, int scaler, int filter, int outputWidth, int outputHeight)
        : m_ready(CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_host(host)
    {
        m_windowThread = CreateThread(nullptr, 0, windowThreadMain, this, 0, &m_windowThreadId);
        UxSentMessageWait::forHandle(m_ready);   // the child window tells its parent here
        m_old = picture(0);
        m_new = picture(128);
        registerPicture(oldLayer, m_old);
        m_view->showLayer(oldLayer, 255, -1);
        m_view->redrawLayer(-1, 1);
        if (scaler >= 0)
            magnify(*m_view, host, scaler, filter, outputWidth, outputHeight, true);
        pump();
    }
    ~EffectStage()
    {
        UxWindowConfig config;
        config.setMonitor(1);
        m_view->setMagnify(m_host, m_host, false, config, nullptr);
        PostThreadMessageA(m_windowThreadId, WM_QUIT, 0, 0);
        UxSentMessageWait::forHandle(m_windowThread);
        CloseHandle(m_windowThread);
        CloseHandle(m_ready);
        pump();
    }
    EffectStage(const EffectStage&) = delete;
    EffectStage& operator=(const EffectStage&) = delete;

    // Whether the code rewrites a layer's content (the splits, slides and flips) rather than
    // revealing or fading a layer.
    static bool rewritesLayer(int code) { return (code >= 26 && code <= 37) || (code >= 60 && code <= 63); }

    // Seconds that showing layer 1 through the effect of the code takes on the scenario
    // thread, from the old picture on the screen. The layer effects rewrite a layer already
    // shown with the old picture; the fade starts from level 0.
    double showThrough(int code)
    {
        rewind();
        const bool layerEffect = rewritesLayer(code);
        if (layerEffect) {
            put(newLayer, m_old);
            m_view->showLayer(newLayer, 255, -1);
            m_view->redrawLayer(-1, 1);
        }
        const int level = code == 9 ? 0 : FCLayerSurface::levelOpaque;
        return onScenarioThread([this, code, layerEffect, level] {
            if (layerEffect)
                m_view->layerEffect(newLayer, code);
            else
                m_view->showLayer(newLayer, code, level);
        });
    }

    // Seconds that work takes on a thread of its own, this thread serving its windows meanwhile.
    double onScenarioThread(std::function<void()> work)
    {
        m_work = std::move(work);
        const auto start = std::chrono::steady_clock::now();
        HANDLE thread = CreateThread(nullptr, 0, scenarioThreadMain, this, 0, nullptr);
        while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
            pump();
        const double seconds = bench::secondsSince(start);
        CloseHandle(thread);
        return seconds;
    }

private:
    // The screen back at the old picture, the new one ready in layer 1 (not shown) and in the
    // effect work surface.
    void rewind()
    {
        registerPicture(newLayer, m_new);
        m_view->redrawLayer(-1, 1);
        auto* work = new FCVSurface(m_new);
        delete m_view->m_effectSurface;
        m_view->m_effectSurface = work;
        m_view->m_effectRect = FCRect(0, 0, viewWidth, viewHeight);
        m_view->m_effectSourceX = m_view->m_effectSourceY = 0;
        m_view->m_effectColorKey = FCLayerSurface::keyNone;
        pump();
    }

    static DWORD WINAPI windowThreadMain(void* self)
    {
        auto* stage = static_cast<EffectStage*>(self);
        stage->m_view = new FCLayerViewport(stage->m_host, "bench", 0, 0, viewWidth, viewHeight);
        stage->m_view->create(SW_SHOWNA);
        SetEvent(stage->m_ready);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        delete stage->m_view;
        return 0;
    }
    static DWORD WINAPI scenarioThreadMain(void* self)
    {
        static_cast<EffectStage*>(self)->m_work();
        return 0;
    }

    // Gradients of the picture's own colour table, an 8-bit picture of the view's size whose
    // indexes start at base.
    static FCVSurface picture(int base)
    {
        FCVSurface made(viewWidth, viewHeight, 0);
        RGBQUAD table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i < 128 ? 40 : 220), 0};
        made.setPaletteEntries(table, 0, 256);
        for (int y = 0; y < viewHeight; ++y) {
            BYTE* row = made.pixelAddress(0, y);
            for (int x = 0; x < viewWidth; ++x)
                row[x] = BYTE(base + (x / 7 + y / 5) % 128);
        }
        return made;
    }
    // The layer registered opaque over the whole view, holding the picture.
    void registerPicture(int index, const FCVSurface& picture)
    {
        m_view->registerLayer(index, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight,
            0, 0, FCLayerSurface::keyNone, FCLayerSurface::levelOpaque, -1, 0);
        put(index, picture);
    }
    void put(int index, const FCVSurface& from)
    {
        FCLayerSurface& layer = m_view->m_layers[index];
        layer.m_content.assign(from);
        layer.m_palette.fillFrom(layer.m_content);
    }

    HANDLE m_ready;                   // owned; set once the window thread has made the view
    HWND m_host;                      // borrowed from the caller
    HANDLE m_windowThread = nullptr;  // owned
    DWORD m_windowThreadId = 0;
    FCLayerViewport* m_view = nullptr;   // owned by the window thread
    FCVSurface m_old, m_new;
    std::function<void()> m_work;
};

} // namespace viewbench
