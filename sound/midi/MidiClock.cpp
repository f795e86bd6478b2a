/*
 * Counts ticks from milliseconds, each tempo change starting a new segment on top of the ticks
 * already reached.
 */
#include "sound/midi/MidiClock.h"

void MidiClock::start()
{
    m_segmentTicks = 0;
    m_tickBase = 0;
    m_elapsedMs = 0;
    setTempo(defaultTempo);
}

void MidiClock::setTempo(uint32_t quarterNotesPerMinute)
{
    m_tickBase += m_segmentTicks;
    m_segmentTicks = 0;
    m_tempo = quarterNotesPerMinute;
    m_segmentStartMs = m_elapsedMs;
    m_currentMs = m_elapsedMs;
}

void MidiClock::advance(uint32_t periodMs, uint32_t division)
{
    m_elapsedMs += periodMs;
    m_currentMs += periodMs;
    const uint64_t segmentMs = m_currentMs - m_segmentStartMs;
    // segmentMs is 64-bit, so the product does not wrap at 32 bits: 500 ms at tempo 120, division
    // 480 give 480 ticks.
    m_segmentTicks = static_cast<uint32_t>(segmentMs * m_tempo * division / 60000);
}

uint32_t midiclock::quarterNotesPerMinute(uint32_t microsecondsPerQuarter)
{
    return microsecondsPerQuarter != 0 ? 60000000u / microsecondsPerQuarter : 0;
}
