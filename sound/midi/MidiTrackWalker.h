#pragma once
// Plays the due events of one track: reads each event after its delta time (running status,
// variable-length numbers, system-exclusive and meta events) and hands it to a sink, the
// sequencer's device in the program. A read that would pass the end of the track's chunk
// ends the track where it is; the event it cut is not sent.
// No Windows header: pure code.

#include "sound/midi/FCMidiTrackCondition.h"

#include <cstddef>
#include <cstdint>

class MidiEventSink {
public:
    // The device's answers that the walker acts on.
    enum : int { sent = 0, notReady = 67 };

    // A packed short message: status | first data byte << 8 | second data byte << 16.
    virtual int sendShort(uint32_t message) = 0;
    // A system-exclusive message (0xF0 first, then data) or an escape (data as stored).
    virtual int sendLong(bool withSysExStatus, const uint8_t* data, size_t count) = 0;
    virtual void setTempo(uint32_t quarterNotesPerMinute) = 0;
    // Every meta event, for the trace.
    virtual void metaEvent(uint8_t type, const uint8_t* data, size_t count) = 0;

protected:
    ~MidiEventSink() = default;
};

class MidiTrackWalker {
public:
    // The system-exclusive buffer of a track; a message that does not fit is skipped.
    enum : size_t { sysExBufferBytes = 4096 };
    enum : uint8_t { metaEndOfTrack = 0x2F, metaTempo = 0x51 };

    // end: the end of the track's chunk, which bounds every read.
    MidiTrackWalker(FCMidiTrackCondition& track, const uint8_t* end, MidiEventSink& sink)
        : m_track(track), m_end(end), m_sink(sink)
    {
    }

    // Plays every event due by dueTick. False once the track has ended; the event that ends
    // it answers true for its own tick. An event the device is not ready for is read and
    // sent again at the next call.
    bool playUntil(uint32_t dueTick);

private:
    enum class Outcome { done, notReady, ended };

    Outcome dispatchEvent();
    Outcome metaEvent();
    Outcome sendLong(bool withSysExStatus);
    static Outcome outcomeOf(int answer);

    FCMidiTrackCondition& m_track;   // borrowed from the track
    const uint8_t* m_end;            // borrowed: the end of the track's chunk
    MidiEventSink& m_sink;           // borrowed from the caller
};
