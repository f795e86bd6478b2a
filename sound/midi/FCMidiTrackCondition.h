#pragma once
// A read cursor over one track's events in the sequencer's file image: the tick of the last
// event read, the running status and where the current event began. A track keeps two, the
// live one and the one saved at the loop point. Every read stops at `end`, the end of the
// track's chunk: one that would pass it throws CannotReadException and moves nothing.
// No Windows header: pure code.

#include "core/LayoutCheck.h"

#include <cstddef>
#include <cstdint>

class FCMidiTrackCondition {
public:
    enum : size_t { maxVarLenBytes = 4 };

    FCMidiTrackCondition();   // ended: no track attached
    virtual ~FCMidiTrackCondition();
    FCMidiTrackCondition(const FCMidiTrackCondition&) = default;
    FCMidiTrackCondition& operator=(const FCMidiTrackCondition&) = default;

    // Tick 0, not ended, cursor and event start at data, running status 0.
    void reset(const uint8_t* data);

    // 7 bits a byte, most significant first; a byte whose top bit is set is followed by
    // another. A fourth byte with its top bit set is damage (CannotReadException).
    uint32_t readVarLen(const uint8_t* end);
    uint32_t readDeltaTime(const uint8_t* end) { return readVarLen(end); }
    // A byte below 0x80 is not consumed and the running status is answered; a byte of 0x80
    // or more is consumed and becomes the running status.
    uint8_t readStatus(const uint8_t* end);
    uint8_t readByte(const uint8_t* end);
    // The next count bytes in place (valid while the image is); the cursor moves past them.
    const uint8_t* readBytes(size_t count, const uint8_t* end);

    // clang-format off
    uint32_t m_tick;              // ticks: when the last event read was due
    int m_ended;                  // 1 at construction and at the end of the track
    const uint8_t* m_cursor;      // borrowed from the file image: the next byte
    uint8_t m_runningStatus;      // the last status byte read; 0 for none
    const uint8_t* m_eventStart;  // borrowed from the file image: where the current event began
    // clang-format on

    friend struct LayoutCheck<FCMidiTrackCondition>;
};
template<> struct LayoutCheck<FCMidiTrackCondition> {
    LAYOUT_SIZE(FCMidiTrackCondition, 24);
    LAYOUT_OFFSET(FCMidiTrackCondition, m_tick, 4);
    LAYOUT_OFFSET(FCMidiTrackCondition, m_ended, 8);
    LAYOUT_OFFSET(FCMidiTrackCondition, m_cursor, 12);
    LAYOUT_OFFSET(FCMidiTrackCondition, m_runningStatus, 16);
    LAYOUT_OFFSET(FCMidiTrackCondition, m_eventStart, 20);
};
