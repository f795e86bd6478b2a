/*
 * Each pass of the loop in playUntil reads one delta time and lets dispatchEvent decode the event
 * by its status byte and hand it to the sink. The sink's answer comes back as an Outcome, which
 * decides whether the event counts as consumed. The position lives in the borrowed track, in its
 * cursor, tick and ended flag, so the next call resumes where this one stopped. An event that is
 * not yet due, or that the device refuses, is rewound to its start.
 */
#include "sound/midi/MidiTrackWalker.h"

#include "sound/midi/BigEndian.h"
#include "sound/midi/MidiClock.h"

#include "core/Diagnostic.h"

bool MidiTrackWalker::playUntil(uint32_t dueTick)
{
    if (m_track.m_ended)
        return false;
    for (;;) {
        // Marked before the delta time is read, so that a rewind makes the next call read the
        // delta again along with the event.
        m_track.m_eventStart = m_track.m_cursor;
        Outcome outcome;
        try {
            const uint32_t delta = m_track.readDeltaTime(m_end);
            // Added in 64 bits because a 32-bit sum could wrap: tick 0xFFFFFFF0 plus delta 0x20
            // would give 0x10 and make a distant event look due.
            if (static_cast<uint64_t>(m_track.m_tick) + delta > dueTick) {
                m_track.m_cursor = m_track.m_eventStart;
                return true;
            }
            // The tick moves only once the event is consumed. A refused event has its delta read
            // again at the next call, so adding it here as well would count it twice.
            outcome = dispatchEvent();
            if (outcome != Outcome::notReady)
                m_track.m_tick += delta;
        } catch (const CannotReadException&) {
            // The chunk ends inside this event: the track ends as if at its end event.
            m_track.m_ended = 1;
            // Still true for this call; the flag just set makes the next call answer false.
            return true;
        }
        if (outcome == Outcome::notReady) {
            m_track.m_cursor = m_track.m_eventStart;
            return true;
        }
        if (outcome == Outcome::ended)
            return true;
    }
}

MidiTrackWalker::Outcome MidiTrackWalker::outcomeOf(int answer)
{
    // Only notReady holds an event back. Any other answer, an error included, counts as done, so
    // the track goes on to its next event.
    return answer == MidiEventSink::notReady ? Outcome::notReady : Outcome::done;
}

MidiTrackWalker::Outcome MidiTrackWalker::dispatchEvent()
{
    const uint8_t status = m_track.readStatus(m_end);
    if (status >= 0x80 && status < 0xF0) {
        const uint8_t kind = status & 0xF0;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
        // messages two.
        const size_t dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        const uint8_t* data = m_track.readBytes(dataBytes, m_end);
        // Status 0x90 with data 0x3C and 0x64 packs to 0x00643C90.
        uint32_t message = status | static_cast<uint32_t>(data[0]) << 8;
        if (dataBytes == 2)
            message |= static_cast<uint32_t>(data[1]) << 16;
        return outcomeOf(m_sink.sendShort(message));
    }
    switch (status) {
    case 0xF0:
        return sendLong(true);
    case 0xF7:
        return sendLong(false);
    case 0xF1:
    case 0xF3:
        return outcomeOf(m_sink.sendShort(status | static_cast<uint32_t>(m_track.readByte(m_end)) << 8));
    case 0xF2: {
        const uint8_t* data = m_track.readBytes(2, m_end);
        return outcomeOf(m_sink.sendShort(status | static_cast<uint32_t>(data[0]) << 8
            | static_cast<uint32_t>(data[1]) << 16));
    }
    case 0xF6:
        return outcomeOf(m_sink.sendShort(status));
    case 0xFF:
        return metaEvent();
    default:
        // 0xF4, 0xF5, 0xF8 .. 0xFE carry nothing here, and running status 0 is no status.
        return Outcome::done;
    }
}

MidiTrackWalker::Outcome MidiTrackWalker::sendLong(bool withSysExStatus)
{
    const uint32_t count = m_track.readVarLen(m_end);
    // Read before the size test, so the cursor is past the data even when the message is dropped.
    // With the status byte 4095 data bytes fit, without it 4096.
    const uint8_t* data = m_track.readBytes(count, m_end);
    // The track's buffer holds the status byte too; what does not fit is skipped whole.
    if (count > sysExBufferBytes - (withSysExStatus ? 1 : 0))
        return Outcome::done;
    return outcomeOf(m_sink.sendLong(withSysExStatus, data, count));
}

MidiTrackWalker::Outcome MidiTrackWalker::metaEvent()
{
    const uint8_t type = m_track.readByte(m_end);
    const uint32_t count = m_track.readVarLen(m_end);
    const uint8_t* data = m_track.readBytes(count, m_end);
    // The sink sees the event before it takes effect. This method never answers notReady, so no
    // meta event is rewound and reported twice.
    m_sink.metaEvent(type, data, count);
    if (type == metaEndOfTrack) {
        m_track.m_ended = 1;
        return Outcome::ended;
    }
    // Three bytes are read from the data, so a shorter tempo event is passed over.
    if (type == metaTempo && count >= 3) {
        // A tempo of 0 microseconds would divide by zero: such an event sets nothing.
        const uint32_t tempo = midiclock::quarterNotesPerMinute(bigendian::at(data, 3));
        if (tempo != 0)
            m_sink.setTempo(tempo);
    }
    return Outcome::done;
}
