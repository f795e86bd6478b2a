#pragma once
// What the full load measures while it runs, each from a thread of its own beside the
// scenario thread that composes the frames:
// - the wave device's queue: how many of its eight blocks waveOut holds, polled every
//   millisecond; a moment with none queued while channels play is an underrun (the sink had
//   nothing to play). Meaningful only where the sink plays in real time.
// - the input path: a left click posted to the output window every few frames, which the
//   output window hands to the layer viewport and the window thread queues as an input
//   record; the time from the post to the record.

#include "core/Win32.h"

#include <string>
#include <vector>

class FCLayerViewport;
class FCWaveDevice;

namespace soak {

// Milliseconds of many events, summed up.
struct Timings {
    std::vector<double> ms;
    std::string summary() const;   // "n N mean M p50 A p95 B max C ms"
};

double nowMs();

class QueueProbe {
public:
    explicit QueueProbe(FCWaveDevice& device);
    ~QueueProbe();   // stops polling
    QueueProbe(const QueueProbe&) = delete;
    QueueProbe& operator=(const QueueProbe&) = delete;

    // The polls, the underruns, the fewest blocks queued, and the seconds of sound played
    // in the seconds polled (as waveOut counts them): about 1 when the sink plays in real time.
    std::string summary() const;

private:
    static DWORD WINAPI poll(void* self);
    double playedSeconds() const;
    FCWaveDevice& m_device;   // borrowed
    double m_startMs;
    double m_startPlayed;
    volatile LONG m_stop;
    long m_polls;
    long m_underruns;         // moments at which the queue fell empty
    int m_fewest;             // blocks queued at the emptiest poll
    HANDLE m_thread;          // owned
};

class InputProbe {
public:
    // Clicks on output (the layer viewport's output window, or the viewport itself) at a
    // point that reaches stage as (x, y) in view coordinates.
    InputProbe(FCLayerViewport& stage, HWND output, int x, int y);
    ~InputProbe();
    InputProbe(const InputProbe&) = delete;
    InputProbe& operator=(const InputProbe&) = delete;

    std::string summary() const;   // the clicks, the latency and the clicks that never arrived

private:
    static DWORD WINAPI run(void* self);
    FCLayerViewport& m_stage;   // borrowed
    HWND m_output;
    LPARAM m_point;             // in the output window's client coordinates
    volatile LONG m_stop;
    Timings m_latency;
    int m_lost;
    HANDLE m_thread;            // owned
};

} // namespace soak
