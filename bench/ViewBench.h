#pragma once
// What the layer-viewport benchmarks share: the view's size, a popup window for the view to
// live in, and the plain copy of as many pixels that each figure is measured against.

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

struct Copy {
    std::vector<uint32_t> from, to;
    explicit Copy(size_t pixels) : from(pixels, 0x123456), to(pixels) {}
    void operator()() { std::memcpy(to.data(), from.data(), from.size() * 4); }
};

} // namespace viewbench
