#pragma once
// What the MIDI fuzz targets share: a sink that checks every message and refuses every
// third send as not ready (so that each event is also read twice), and the walk of one
// track until it ends.

#include "tests/fuzz/FuzzCheck.h"

#include "sound/midi/FCMidiTrackCondition.h"
#include "sound/midi/MidiMetaText.h"
#include "sound/midi/MidiTrackWalker.h"

#include <cstddef>
#include <cstdint>

namespace midifuzz {

class CheckingSink final : public MidiEventSink {
public:
    CheckingSink(const uint8_t* begin, const uint8_t* end) : m_begin(begin), m_end(end) {}

    int sendShort(uint32_t message) override
    {
        fuzzcheck::require((message & 0xFF) >= 0x80 && message <= 0xFFFFFF);
        return answer();
    }
    int sendLong(bool withSysExStatus, const uint8_t* data, size_t count) override
    {
        fuzzcheck::require(count + (withSysExStatus ? 1 : 0) <= MidiTrackWalker::sysExBufferBytes);
        fuzzcheck::require(fuzzcheck::inside(data, count, m_begin, static_cast<size_t>(m_end - m_begin)));
        return answer();
    }
    void setTempo(uint32_t quarterNotesPerMinute) override { fuzzcheck::require(quarterNotesPerMinute != 0); }
    void metaEvent(uint8_t type, const uint8_t* data, size_t count) override
    {
        fuzzcheck::require(fuzzcheck::inside(data, count, m_begin, static_cast<size_t>(m_end - m_begin)));
        fuzzcheck::require(!midimeta::describe(type, data, count).empty());
    }

private:
    int answer() { return ++m_sends % 3 == 0 ? notReady : sent; }

    const uint8_t* m_begin;
    const uint8_t* m_end;
    unsigned m_sends = 0;
};

inline void walkToTheEnd(const uint8_t* data, const uint8_t* end)
{
    FCMidiTrackCondition track;
    track.reset(data);
    CheckingSink sink(data, end);
    MidiTrackWalker walker(track, end, sink);
    // Each event takes a byte at least and is refused at most once, so a walk that goes on
    // longer waits for a tick past the clock's range (deltas add up beyond 32 bits).
    const size_t calls = 2 * static_cast<size_t>(end - data) + 2;
    for (size_t call = 0; call < calls && walker.playUntil(0xFFFFFFFFu); ++call)
        fuzzcheck::require(track.m_cursor >= data && track.m_cursor <= end);
    fuzzcheck::require(track.m_cursor >= data && track.m_cursor <= end);
}

} // namespace midifuzz
