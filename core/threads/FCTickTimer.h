#pragma once
// Millisecond intervals on the multimedia clock, for frame pacing: a loop that calls wait
// once per frame runs at one frame per interval as long as its work is shorter.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCTickTimer {
public:
    FCTickTimer();
    virtual ~FCTickTimer();

    DWORD elapsed();                          // ms since the last restart (0 if the clock wrapped); restarts
    DWORD wait(DWORD intervalMs);             // sleeps out the rest of the interval; returns the new reference time
    DWORD wait(DWORD intervalMs, HANDLE stop);   // waits on stop for the rest; its result, WAIT_TIMEOUT without one

private:
    void restart();

    DWORD m_startMs;   // timeGetTime at the last restart
    DWORD m_lastMs;    // the same reading, set together with m_startMs
    friend struct LayoutCheck<FCTickTimer>;
};
template<> struct LayoutCheck<FCTickTimer> {
    LAYOUT_SIZE(FCTickTimer, 12);
    LAYOUT_OFFSET(FCTickTimer, m_startMs, 4);
    LAYOUT_OFFSET(FCTickTimer, m_lastMs, 8);
};
