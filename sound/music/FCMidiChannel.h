#pragma once
// What was last sent on one MIDI channel: the notes that sound, the volume, and the last
// pitch bend, pressure, program and the four controllers that a loop restart sends again.
// Changed only inside the sequencer's sends (under its device lock), by saving and
// restoring at the loop point, and by sending it again while the ticks are held back.

#include "core/values/FCBit.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

#include <cstdint>

class FCMidi;

class FCMidiChannel {
public:
    enum : int { noMessage = -1, noteCount = 128, defaultVolume = 100 };

    FCMidiChannel();   // channel 0, reset
    virtual ~FCMidiChannel();

    // Channel number n, then reset.
    void setChannel(int n);
    // No note sounds, volume 100, pitch bend at the centre, pressure 0, the other slots empty.
    void reset();
    // Keeps a controller-7 message's value (its second data byte) as the volume.
    void setVolume(uint32_t message);
    // The channel number, the volume, the pitch bend and the pressure always; the program
    // and the four controllers where the source holds a message. The notes stay.
    void copyFrom(const FCMidiChannel& source);
    // Volume, pitch bend, pressure, program, sustain, modulation, pan, expression, in this
    // order, skipping slots without a message.
    void resend(FCMidi& sequencer);
    // Note on with velocity 0 for every note that sounds.
    void allNotesOff(FCMidi& sequencer);

    // The packed short message of a controller on this channel.
    uint32_t controllerMessage(int number, int value) const;

    // clang-format off
    FCBit m_notes;        // 128 bits: the notes that sound
    BYTE m_channel;       // 0 .. 15
    BYTE m_volume;        // the last controller-7 value, unscaled
    int m_pitchBend;      // each slot a packed short message, or noMessage
    int m_pressure;
    int m_program;
    int m_sustain;        // controller 64
    int m_modulation;     // controller 1
    int m_pan;            // controller 10
    int m_expression;     // controller 11
    // clang-format on

private:
    FCMidiChannel(const FCMidiChannel&) = delete;
    FCMidiChannel& operator=(const FCMidiChannel&) = delete;

    friend struct LayoutCheck<FCMidiChannel>;
};
template<> struct LayoutCheck<FCMidiChannel> {
    LAYOUT_SIZE(FCMidiChannel, 52);
    LAYOUT_OFFSET(FCMidiChannel, m_notes, 4);
    LAYOUT_OFFSET(FCMidiChannel, m_channel, 20);
    LAYOUT_OFFSET(FCMidiChannel, m_volume, 21);
    LAYOUT_OFFSET(FCMidiChannel, m_pitchBend, 24);
    LAYOUT_OFFSET(FCMidiChannel, m_pressure, 28);
    LAYOUT_OFFSET(FCMidiChannel, m_program, 32);
    LAYOUT_OFFSET(FCMidiChannel, m_sustain, 36);
    LAYOUT_OFFSET(FCMidiChannel, m_modulation, 40);
    LAYOUT_OFFSET(FCMidiChannel, m_pan, 44);
    LAYOUT_OFFSET(FCMidiChannel, m_expression, 48);
};
