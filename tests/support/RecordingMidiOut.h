#pragma once
// A MIDI device of the tests' own, installed in the sequencer's midiOut table for its
// lifetime: it keeps every short and long message with the timer step it was sent in, and
// its timer never fires by itself: step() runs the sequencer's tick as the timer would.
// One at a time; make it before the sequencer and let the sequencer go first.

#include "core/Win32.h"

#include <mmsystem.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct MidiOutCalls;

class RecordingMidiOut {
public:
    struct Sent {
        unsigned step;            // timer steps run when it was sent
        uint32_t shortMessage;    // packed; 0 for a long message
        std::string longBytes;    // a long message's bytes
    };

    RecordingMidiOut();
    ~RecordingMidiOut();

    // One tick of the sequencer's timer, when one runs; false without a timer.
    bool step();
    unsigned steps() const;
    bool timerRuns() const;
    bool isOpen() const;
    int resets() const;

    std::vector<Sent> sent() const;
    // The short messages only, in order.
    std::vector<uint32_t> shortMessages() const;
    void clear();

    // The next count short messages are answered MIDIERR_NOTREADY and not kept.
    void refuseShortMessages(int count);
    // The next open fails.
    void refuseOpen();
    // No timer can be had.
    void refuseTimer();
    // While set, every header is answered MIDIERR_STILLPLAYING when it is to be unprepared,
    // as by a device that is stuck; a reset does not help.
    void holdHeaders(bool hold);

private:
    RecordingMidiOut(const RecordingMidiOut&) = delete;
    RecordingMidiOut& operator=(const RecordingMidiOut&) = delete;

    friend struct RecordingCalls;

    mutable std::mutex m_lock;
    std::vector<Sent> m_sent;
    unsigned m_steps = 0;
    bool m_open = false;
    int m_resets = 0;
    int m_refuseShort = 0;
    bool m_refuseOpen = false;
    bool m_refuseTimer = false;
    bool m_holdHeaders = false;
    UINT m_timerId = 0;
    UINT m_nextTimerId = 1;
    LPTIMECALLBACK m_timerCallback = nullptr;
    DWORD_PTR m_timerUser = 0;
    DWORD_PTR m_deviceCallback = 0;   // the sequencer's midiOut callback and its instance
    DWORD_PTR m_deviceInstance = 0;
    const MidiOutCalls* m_previousCalls = nullptr;
};
