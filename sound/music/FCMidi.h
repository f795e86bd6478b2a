#pragma once
// The scenario's MIDI sequencer. Only what the scenario object needs from it yet: its place
// in the scenario object, its construction and destruction, and the stop of the clean-up.
// The player thread, the timer and the tracks come with the MIDI output.

class FCMidi {
public:
    FCMidi();
    virtual ~FCMidi();

    // Mode 0 stops at once; nothing plays yet, so nothing is stopped.
    void stop(int mode, int milliseconds);
};
