#pragma once
// The scenario's sound output. Only what the scenario object needs from it yet: its place
// in the scenario object, its construction and destruction, and stopping every channel.
// The waveOut stream, the 64 channels and the mixing thread come with the sound output.

class FCWaveDevice {
public:
    FCWaveDevice();
    virtual ~FCWaveDevice();

    // A negative channel stops all channels; 0 to 63 stops that one; others are ignored.
    // Nothing plays yet, so nothing is stopped.
    void stop(int channel);
};
