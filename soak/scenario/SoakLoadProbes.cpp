// The full load's probes; see SoakLoadProbes.h.

#include "soak/scenario/SoakLoadProbes.h"

#include "engine/layers/FCLayerViewport.h"

#include "sound/device/FCWaveDevice.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace soak {

namespace {

// Asks a probe's thread to stop and waits for it.
void endThread(volatile LONG& stop, HANDLE thread)
{
    // Both thread loops read this flag once a round, so the wait below lasts until the current
    // round ends. For a click that never arrives, that can be over a second.
    InterlockedExchange(&stop, 1);
    if (thread != nullptr) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

std::string fixed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

std::string Timings::summary() const
{
    // Without this return, an empty list would divide by zero, and sorted.size() - 1 would wrap
    // round to a huge index.
    if (ms.empty())
        return "n 0";
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(sorted.size());
    // The index is the fraction of the count, rounded down: with 10 values, at(0.5) takes index 5,
    // the sixth smallest, and at(0.95) takes index 9, the largest. The min keeps a fraction of 1
    // inside the vector.
    auto at = [&](double fraction) { return sorted[std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())))]; };
    return "n " + std::to_string(sorted.size()) + " mean " + fixed(mean) + " p50 " + fixed(at(0.5)) + " p95 "
        + fixed(at(0.95)) + " max " + fixed(sorted.back()) + " ms";
}

double nowMs()
{
    // Worked out once, on the first call: a counter of 10,000,000 ticks a second gives 10,000
    // ticks per millisecond.
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return double(frequency.QuadPart) / 1000;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / ticksPerMs;
}

// The thread starts in the last initializer because poll uses the other fields at once; m_thread
// must stay the last member declared. m_fewest starts at the full count so that polls can only
// lower it.
QueueProbe::QueueProbe(FCWaveDevice& device)
    : m_device(device), m_startMs(nowMs()), m_startPlayed(playedSeconds()), m_stop(0), m_polls(0), m_underruns(0),
      m_fewest(FCWaveDevice::headerCount), m_thread(CreateThread(nullptr, 0, poll, this, 0, nullptr))
{
}

double QueueProbe::playedSeconds() const
{
    MMTIME position = {};
    position.wType = TIME_BYTES;
    // waveOut may answer in another unit than the one asked for and says so in wType, so the byte
    // count is read only if the type is unchanged. With no open device the result is 0.
    if (m_device.m_waveOut == nullptr || waveOutGetPosition(m_device.m_waveOut, &position, sizeof position) != 0
        || position.wType != TIME_BYTES)
        return 0;
    return double(position.u.cb) / m_device.m_format.nAvgBytesPerSec;
}

QueueProbe::~QueueProbe()
{
    endThread(m_stop, m_thread);
}

DWORD WINAPI QueueProbe::poll(void* self)
{
    auto& probe = *static_cast<QueueProbe*>(self);
    // Raises the system timer's resolution so that Sleep(1) lasts about a millisecond; the same
    // value must be given back to timeEndPeriod.
    timeBeginPeriod(1);
    bool empty = false;
    while (InterlockedCompareExchange(&probe.m_stop, 0, 0) == 0) {
        int queued = 0;
        // The flags change outside this thread, so the volatile read makes every poll fetch them
        // afresh.
        for (const WAVEHDR& header : probe.m_device.m_headers)
            queued += (*static_cast<const volatile DWORD*>(&header.dwFlags) & WHDR_INQUEUE) != 0;
        ++probe.m_polls;
        probe.m_fewest = std::min(probe.m_fewest, queued);
        // Only the step from filled to empty counts: polls of 2, 0, 0, 1, 0 blocks make two
        // underruns. A queue already empty at the first poll counts as one.
        if (queued == 0 && !empty)
            ++probe.m_underruns;
        empty = queued == 0;
        Sleep(1);
    }
    timeEndPeriod(1);
    return 0;
}

std::string QueueProbe::summary() const
{
    return "polls " + std::to_string(m_polls) + " underruns " + std::to_string(m_underruns) + " fewest queued "
        + std::to_string(m_fewest) + " of " + std::to_string(FCWaveDevice::headerCount) + ", " + fixed(playedSeconds() - m_startPlayed)
        + " s played in " + fixed((nowMs() - m_startMs) / 1000) + " s";
}

InputProbe::InputProbe(FCLayerViewport& stage, HWND output, int x, int y)
    : m_stage(stage), m_output(output), m_point(0), m_stop(0), m_lost(0), m_thread(nullptr)
{
    RECT client = {};
    GetClientRect(output, &client);
    const int width = stage.m_surface.width(), height = stage.m_surface.height();
    // Scales from the stage's surface to the client area: x 400 on a surface 800 wide becomes 500
    // in a client area 1000 wide. The thread starts only afterwards, since run posts this point.
    m_point = MAKELPARAM(x * client.right / width, y * client.bottom / height);
    m_thread = CreateThread(nullptr, 0, run, this, 0, nullptr);
}

InputProbe::~InputProbe()
{
    endThread(m_stop, m_thread);
}

DWORD WINAPI InputProbe::run(void* self)
{
    auto& probe = *static_cast<InputProbe*>(self);
    while (InterlockedCompareExchange(&probe.m_stop, 0, 0) == 0) {
        // Leftover records and a set event are dropped before the clock starts, or an earlier
        // click could pass for this one.
        probe.m_stage.clearInput();
        probe.m_stage.m_inputEvent.reset();
        const double start = nowMs();
        PostMessageA(probe.m_output, WM_LBUTTONDOWN, MK_LBUTTON, probe.m_point);
        bool arrived = false;
        while (!arrived && nowMs() - start < 1000) {
            // Waiting in slices of 100 ms lets the one-second limit be checked again. Records of
            // other kinds are popped and discarded until the press turns up.
            WaitForSingleObject(probe.m_stage.m_inputEvent.handle(), 100);
            FCLVMouseInput record;
            while (!arrived && probe.m_stage.popInput(record))
                arrived = record.m_kind == FCLVMouseInput::kindLeftDown;
        }
        if (arrived)
            probe.m_latency.ms.push_back(nowMs() - start);
        else
            ++probe.m_lost;
        // Released even when the press was lost, so that the next round starts with the button up.
        PostMessageA(probe.m_output, WM_LBUTTONUP, 0, probe.m_point);
        Sleep(50);
    }
    return 0;
}

std::string InputProbe::summary() const
{
    return m_latency.summary() + " lost " + std::to_string(m_lost);
}

} // namespace soak
