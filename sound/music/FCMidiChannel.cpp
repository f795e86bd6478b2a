/*
 * Keeps the state of one MIDI channel as packed short messages, status in the low byte and data
 * bytes above, ready to be sent again. The volume alone is a bare byte, packed when it is sent.
 * Slots without a message hold noMessage, which copying and resending skip.
 */
#include "sound/music/FCMidiChannel.h"

#include "sound/music/FCMidi.h"

FCMidiChannel::FCMidiChannel() : m_channel(0)
{
    m_notes.resize(noteCount);
    reset();
}

FCMidiChannel::~FCMidiChannel() = default;

void FCMidiChannel::setChannel(int n)
{
    m_channel = static_cast<BYTE>(n & 0x0F);
    // The packed messages contain the channel number, so they are built anew.
    reset();
}

void FCMidiChannel::reset()
{
    m_notes.clearAll();
    m_volume = defaultVolume;
    // Data bytes 0 and 0x40 are the centre of the bend; channel 2 gives 0x4000E2.
    m_pitchBend = 0xE0 | m_channel | 0x40 << 16;
    m_pressure = 0xD0 | m_channel;
    m_program = noMessage;
    m_sustain = noMessage;
    m_modulation = noMessage;
    m_pan = noMessage;
    m_expression = noMessage;
}

void FCMidiChannel::setVolume(uint32_t message)
{
    m_volume = static_cast<BYTE>((message >> 16) & 0xFF);
}

void FCMidiChannel::copyFrom(const FCMidiChannel& source)
{
    m_channel = source.m_channel;
    m_volume = source.m_volume;
    m_pitchBend = source.m_pitchBend;
    m_pressure = source.m_pressure;
    int FCMidiChannel::*const keptWhereSent[] = {&FCMidiChannel::m_program, &FCMidiChannel::m_sustain,
        &FCMidiChannel::m_modulation, &FCMidiChannel::m_pan, &FCMidiChannel::m_expression};
    // A slot empty in the source keeps its present value here. The note bits are not copied at
    // all.
    for (int FCMidiChannel::*slot : keptWhereSent) {
        if (source.*slot != noMessage)
            this->*slot = source.*slot;
    }
}

uint32_t FCMidiChannel::controllerMessage(int number, int value) const
{
    return 0xB0u | m_channel | static_cast<uint32_t>(number & 0x7F) << 8 | static_cast<uint32_t>(value & 0xFF) << 16;
}

void FCMidiChannel::resend(FCMidi& sequencer)
{
    sequencer.sendShort(controllerMessage(7, m_volume));
    // Read before sending: each send records its message in this state again.
    const int slots[] = {m_pitchBend, m_pressure, m_program, m_sustain, m_modulation, m_pan, m_expression};
    for (int message : slots) {
        if (message != noMessage)
            sequencer.sendShort(static_cast<uint32_t>(message));
    }
}

void FCMidiChannel::allNotesOff(FCMidi& sequencer)
{
    for (int note = 0; note < noteCount; ++note) {
        // A note-on with velocity 0 acts as note-off: note 60 on channel 2 sends 0x3C92.
        if (m_notes.test(static_cast<unsigned>(note)))
            sequencer.sendShort(0x90u | m_channel | static_cast<uint32_t>(note) << 8);
    }
}
