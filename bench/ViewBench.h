#pragma once
// What the layer-viewport benchmarks share: the view's size, a popup window for the view to
// live in, serving the thread's messages, a view scaled into an output window, and the plain
// copy of as many pixels that each figure is measured against.

#include "engine/layers/FCLayerViewport.h"
#include "engine/viewport/UxWindowConfig.h"

#include "core/Win32.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace viewbench {

const int viewWidth = 800;
const int viewHeight = 600;

// A popup window of its own class at the screen's corner, not yet shown.
inline HWND popupWindow(const char* className, DWORD exStyle, int width, int height)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    return CreateWindowExA(exStyle, className, "", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
        windowClass.hInstance, nullptr);
}

// Serves this thread's messages until none is waiting.
inline void pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The view scaled by the method of scaler and filter (as a window configuration gives them,
// windowed form) into an output window of host, of width x height.
inline void magnify(FCLayerViewport& view, HWND host, int scaler, int filter, int width, int height, bool repaint)
{
    UxWindowConfig config;
    config.setMonitor(1);
    config.m_flags |= UxWindowConfig::flagScaleWindowed;
    config.setScaler(scaler, filter);
    view.setMagnify(host, host, false, config, nullptr);
    view.resizeOutput(width, height, repaint);
}

struct Copy {
    std::vector<uint32_t> from, to;
    explicit Copy(size_t pixels) : from(pixels, 0x123456), to(pixels) {}
    void operator()() { std::memcpy(to.data(), from.data(), from.size() * 4); }
};

} // namespace viewbench
