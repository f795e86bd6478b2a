#pragma once
// Windows for tests of the scenario host, made on the test's thread: a top-level "main"
// window, whose procedure the host replaces, and a child "client" window that the host is
// created in. The client answers the close query with closeAnswer and counts the
// messages the host posts to it. pumpUntil runs this thread's messages, as the program's
// main loop would, until a condition holds or the time runs out. Small windows of their own
// stand in for the register monitor and the like.

#include "core/Win32.h"

#include <atomic>
#include <functional>
#include <thread>

namespace hosttest {

struct ClientLog {
    std::atomic<int> closeQueries{0};
    std::atomic<int> closeModalLoops{0};   // 0x463
    std::atomic<int> scenarioEnded{0};     // 0x4BD
    std::atomic<LRESULT> closeAnswer{IDYES};
    std::atomic<UINT> lastGuardOk{0};
};

inline ClientLog& clientLog()
{
    static ClientLog log;
    return log;
}

inline LRESULT CALLBACK clientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ClientLog& log = clientLog();
    switch (message) {
    case 0x8001:
        ++log.closeQueries;
        return wParam == 0x4F415359 ? log.closeAnswer.load() : 0;
    case 0x463:
        ++log.closeModalLoops;
        return 0;
    case 0x4BD:
        ++log.scenarioEnded;
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// A small hidden top-level window of the calling thread; the class is registered with the
// procedure the first time its name is used.
inline HWND makeSmallWindow(const char* className, WNDPROC procedure)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, windowClass.hInstance,
        nullptr);
}

class HostWindows {
public:
    // Shown without taking the activation when asked: other test programs on the display may
    // be waiting to be the foreground window.
    enum Showing { activated, notActivated };
    explicit HostWindows(Showing showing = activated)
    {
        static bool registered = false;
        if (!registered) {
            WNDCLASSA mainClass = {};
            mainClass.lpfnWndProc = DefWindowProcA;
            mainClass.hInstance = GetModuleHandleA(nullptr);
            mainClass.lpszClassName = "HostTestMain";
            RegisterClassA(&mainClass);
            WNDCLASSA clientClass = mainClass;
            clientClass.lpfnWndProc = clientProcedure;
            clientClass.lpszClassName = "HostTestClient";
            RegisterClassA(&clientClass);
            registered = true;
        }
        ClientLog& log = clientLog();
        log.closeQueries = 0;
        log.closeModalLoops = 0;
        log.scenarioEnded = 0;
        log.closeAnswer = IDYES;
        const DWORD visible = showing == activated ? WS_VISIBLE : 0;
        m_main = CreateWindowExA(0, "HostTestMain", "host test", WS_OVERLAPPEDWINDOW | visible, 0, 0, 320, 240,
            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (showing == notActivated)
            ShowWindow(m_main, SW_SHOWNOACTIVATE);
        m_client = CreateWindowExA(0, "HostTestClient", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, m_main, nullptr,
            GetModuleHandleA(nullptr), nullptr);
    }
    ~HostWindows()
    {
        DestroyWindow(m_main);
        pumpUntil([] { return false; }, 0);
    }
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;

    HWND main() const { return m_main; }
    HWND client() const { return m_client; }

    // True when done() held before the time ran out.
    static bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000)
    {
        DWORD start = GetTickCount();
        for (;;) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            if (done())
                return true;
            if (GetTickCount() - start >= timeoutMs)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

private:
    HWND m_main;
    HWND m_client;
};

// Runs work on a thread of the scenario's side while this thread serves its windows, for as
// long as it takes: the window thread may send to this thread's windows on the way, so this
// thread stops serving only once the work is done (the watchdog ends a hang).
template<class Work> void onScenarioSide(Work work)
{
    std::atomic<bool> done{false};
    std::thread side([&] {
        work();
        done = true;
    });
    while (!HostWindows::pumpUntil([&] { return done.load(); }, 60000)) {
    }
    side.join();
}

} // namespace hosttest
