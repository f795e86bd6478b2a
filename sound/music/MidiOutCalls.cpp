/*
 * Keeps the shared pointer through which the sequencer reaches the device and timer; calls reads
 * it afresh each time, install swaps it.
 */
#include "sound/music/MidiOutCalls.h"

#include "core/threads/SharedWord.h"

namespace {

// Filled by position, so the order must match the struct: close and reset, swapped, would still
// compile.
const MidiOutCalls systemCalls = {
    midiOutGetDevCapsA,
    midiOutOpen,
    midiOutClose,
    midiOutReset,
    midiOutShortMsg,
    midiOutLongMsg,
    midiOutPrepareHeader,
    midiOutUnprepareHeader,
    timeGetDevCaps,
    timeBeginPeriod,
    timeEndPeriod,
    timeSetEvent,
    timeKillEvent,
};

const MidiOutCalls* g_calls = &systemCalls;   // shared: read by the sequencer's threads

} // namespace

const MidiOutCalls& midiout::calls()
{
    return *shared::load(g_calls);
}

const MidiOutCalls* midiout::install(const MidiOutCalls* table)
{
    const MidiOutCalls* previous = shared::load(g_calls);
    shared::store(g_calls, table != nullptr ? table : &systemCalls);
    return previous;
}
