#pragma once
// The sequencer's tempo clock. The clock advances by the nominal timer period per tick, and
// the ticks of the current tempo segment are worked out anew from the segment's start each
// time, so that no rounding accumulates; a tempo change closes the segment, keeping the
// ticks it reached. Six 32-bit words in the sequencer's fixed layout (live and saved).
// No Windows header: pure code.

#include <cstdint>

struct MidiClock {
    enum : uint32_t { defaultTempo = 120 };

    // clang-format off
    uint32_t m_tempo = defaultTempo;   // quarter notes per minute
    uint32_t m_tickBase = 0;           // ticks of the tempo segments before the current one
    uint32_t m_elapsedMs = 0;          // playing time
    uint32_t m_segmentStartMs = 0;     // where the current tempo segment began
    uint32_t m_currentMs = 0;          // the clock's reading
    uint32_t m_segmentTicks = 0;       // ticks reached in the current segment
    // clang-format on

    // Tempo 120 at time 0, no tick reached.
    void start();
    void setTempo(uint32_t quarterNotesPerMinute);
    // One timer period on; division is the file's ticks per quarter note.
    void advance(uint32_t periodMs, uint32_t division);
    uint32_t dueTick() const { return m_tickBase + m_segmentTicks; }
};
static_assert(sizeof(MidiClock) == 24, "six words in the sequencer's layout");

namespace midiclock {

// A tempo meta event's microseconds per quarter note as quarter notes per minute (the
// division truncating); 0 for 0, which sets no tempo.
uint32_t quarterNotesPerMinute(uint32_t microsecondsPerQuarter);

} // namespace midiclock
