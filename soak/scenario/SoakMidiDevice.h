#pragma once
// A MIDI device of the soak game's own, so that its sequencer plays where the machine has
// none (Wine has no MIDI output): installed in this DLL's midiOut table while it lives, it
// takes every message and counts it, and the sequencer's timer is the system's multimedia
// timer, so the music runs in real time. Make it before the sequencer; let the sequencer go
// first.

struct MidiOutCalls;

namespace soak {

class SoakMidiDevice {
public:
    SoakMidiDevice();
    ~SoakMidiDevice();
    SoakMidiDevice(const SoakMidiDevice&) = delete;
    SoakMidiDevice& operator=(const SoakMidiDevice&) = delete;

    long messages() const;   // short and long ones taken since it was made

private:
    const MidiOutCalls* m_previous;   // the table it replaced
};

} // namespace soak
