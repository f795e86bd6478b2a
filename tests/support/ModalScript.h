#pragma once
// Drives a modal loop of this thread step by step: each step runs from a message posted to
// a hidden window of its own, and posts the next step when it is done, so whatever a step
// posted (keys, clicks) has been handled by the loop before the next step runs. Start it
// before entering the loop; the loop's own end is the test's to check.

#include "core/Win32.h"

#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

class ModalScript {
public:
    using Step = std::function<void()>;

    explicit ModalScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        static const char* const className = "ModalScript";
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = className;
        RegisterClassA(&windowClass);
        m_window = CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ModalScript()
    {
        DestroyWindow(m_window);
        setShift(false);
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    void start() { PostMessageA(m_window, stepMessage, 0, 0); }
    bool finished() const { return m_next == m_steps.size(); }

    // Common steps.
    static Step postKey(HWND* window, WPARAM key)
    {
        return [window, key] { PostMessageA(*window, WM_KEYDOWN, key, 1); };
    }
    // The key with Shift held, as the key state of this thread tells it.
    static Step postShiftedKey(HWND* window, WPARAM key)
    {
        return [window, key] {
            setShift(true);
            PostMessageA(*window, WM_KEYDOWN, key, 1);
        };
    }
    static void setShift(bool down)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }

private:
    enum : UINT { stepMessage = WM_APP + 0x51 };

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* script = reinterpret_cast<ModalScript*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message != stepMessage || script == nullptr)
            return DefWindowProcA(window, message, wParam, lParam);
        // Shift is held for one step only.
        setShift(false);
        if (script->m_next < script->m_steps.size()) {
            script->m_steps[script->m_next++]();
            PostMessageA(window, stepMessage, 0, 0);
        }
        return 0;
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    HWND m_window;   // owned
};

} // namespace testsupport
