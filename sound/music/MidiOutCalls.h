#pragma once
// The midiOut and multimedia-timer calls of the MIDI sequencer, reached through one
// process-wide table: the system's functions by default. A test installs a device of its
// own (one that keeps what would be sent, and a timer it steps itself) before it makes a
// sequencer; the machines the tests run on have no MIDI device.

#include "core/Win32.h"

#include <mmsystem.h>

struct MidiOutCalls {
    MMRESULT(WINAPI* getDevCaps)(UINT_PTR device, LPMIDIOUTCAPSA caps, UINT capsBytes);
    MMRESULT(WINAPI* open)(LPHMIDIOUT out, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
    MMRESULT(WINAPI* close)(HMIDIOUT out);
    MMRESULT(WINAPI* reset)(HMIDIOUT out);
    MMRESULT(WINAPI* shortMsg)(HMIDIOUT out, DWORD message);
    MMRESULT(WINAPI* longMsg)(HMIDIOUT out, LPMIDIHDR header, UINT headerBytes);
    MMRESULT(WINAPI* prepareHeader)(HMIDIOUT out, LPMIDIHDR header, UINT headerBytes);
    MMRESULT(WINAPI* unprepareHeader)(HMIDIOUT out, LPMIDIHDR header, UINT headerBytes);
    MMRESULT(WINAPI* timeGetDevCaps)(LPTIMECAPS caps, UINT capsBytes);
    MMRESULT(WINAPI* timeBeginPeriod)(UINT periodMs);
    MMRESULT(WINAPI* timeEndPeriod)(UINT periodMs);
    MMRESULT(WINAPI* timeSetEvent)(UINT delayMs, UINT resolutionMs, LPTIMECALLBACK callback, DWORD_PTR user,
        UINT flags);
    MMRESULT(WINAPI* timeKillEvent)(UINT timerId);
};

namespace midiout {

// The table in use.
const MidiOutCalls& calls();
// Installs another table (borrowed; it must outlive its use) or, with null, the system's
// again. Only while no sequencer exists. Answers the table that was in use.
const MidiOutCalls* install(const MidiOutCalls* table);

} // namespace midiout
