#pragma once
// The player the soak game plays against itself, as a person at the machine would: clicks
// on a window while a wait may be armed, and answers the edit controls of the name-entry
// screen and the text-input box. Each works from a timer-queue timer while it lives; its
// destructor waits for a running tick.

#include "core/Win32.h"

#include <functional>

namespace soak {

class PeriodicTimer {
public:
    PeriodicTimer(DWORD periodMs, std::function<void()> tick);
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

private:
    static void CALLBACK onTimer(void* self, BOOLEAN);
    std::function<void()> m_tick;
    HANDLE m_timer;   // owned; null when none could be made
};

// Presses the left button on the window every periodMs; a press that comes before the wait
// is armed is lost, the next one takes it.
class Clicker {
public:
    explicit Clicker(HWND window, DWORD periodMs = 50);

private:
    PeriodicTimer m_timer;
};

// Types the text into every new edit control of the main thread's windows and presses
// Enter in it; closes the modal loops (0x463) when one is still open after limitMs.
class EditAnswerer {
public:
    EditAnswerer(HWND mainWindow, const char* text, DWORD limitMs = 10000);

private:
    void tick();
    DWORD m_mainThread;
    const char* m_text;   // borrowed
    DWORD m_startTick;
    DWORD m_limitMs;
    bool m_closed;
    HWND m_answered;      // the edit answered last
    PeriodicTimer m_timer;
};

} // namespace soak
