/*
 * Measures time from a stored clock reading that each elapsed or wait renews.
 */
#include "core/threads/FCTickTimer.h"

#include <mmsystem.h>

FCTickTimer::FCTickTimer()
{
    restart();
}

FCTickTimer::~FCTickTimer() = default;

void FCTickTimer::restart()
{
    m_startMs = m_lastMs = timeGetTime();
}

DWORD FCTickTimer::elapsed()
{
    DWORD nowMs = timeGetTime();
    DWORD elapsedMs = nowMs < m_startMs ? 0 : nowMs - m_startMs;
    m_startMs = m_lastMs = nowMs;
    return elapsedMs;
}

DWORD FCTickTimer::wait(DWORD intervalMs)
{
    DWORD elapsedMs = elapsed();
    // An interval of 40 after 15 ms of work sleeps 25; after 50 it sleeps none.
    if (elapsedMs < intervalMs)
        Sleep(intervalMs - elapsedMs);
    // Without this the sleep would count as work in the next interval.
    restart();
    return m_startMs;
}

DWORD FCTickTimer::wait(DWORD intervalMs, HANDLE stop)
{
    if (stop == nullptr) {
        wait(intervalMs);
        return WAIT_TIMEOUT;
    }
    DWORD elapsedMs = elapsed();
    // A timeout of 0 still tests stop.
    DWORD result = WaitForSingleObject(stop, elapsedMs < intervalMs ? intervalMs - elapsedMs : 0);
    restart();
    return result;
}
