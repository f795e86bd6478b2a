/*
 * Fades are a ramp held in the struct: a start method sets a signed step, step() adds it on every
 * fifth call and clears it at either end, and scale() applies the level reached so far. step() is
 * meant to be called once per timer tick.
 */
#include "sound/midi/MidiVolume.h"

namespace {

// The level change per step for a fade over ms milliseconds: full × period × ticksPerStep /
// ms, at least 1.
int32_t stepSize(uint32_t periodMs, int32_t ms)
{
    // With a 10 ms period and a 1000 ms fade the step is 10 × 100 × 5 / 1000 = 5, so 20 steps of
    // 50 ms cover the full range. The minimum of 1 matters because a step of 0 means no fade.
    const uint32_t size = periodMs * MidiVolume::full * MidiVolume::ticksPerStep / static_cast<uint32_t>(ms);
    return size != 0 ? static_cast<int32_t>(size) : 1;
}

} // namespace

void MidiVolume::startFadeIn(uint32_t periodMs, int32_t ms)
{
    m_fadeLevel = 0;
    m_fadeTicks = 0;
    m_fadeStep = stepSize(periodMs, ms);
}

void MidiVolume::startFadeOut(uint32_t periodMs, int32_t ms)
{
    m_fadeTicks = 0;
    // The level is left alone, so a fade-out that interrupts a fade-in goes down from the level
    // reached.
    m_fadeStep = -stepSize(periodMs, ms);
}

void MidiVolume::endFade()
{
    m_fadeLevel = full;
    m_fadeTicks = 0;
    m_fadeStep = 0;
}

MidiVolume::Step MidiVolume::step()
{
    if (m_fadeStep == 0)
        return Step::still;
    if (++m_fadeTicks % ticksPerStep != 0)
        return Step::still;
    m_fadeLevel += m_fadeStep;
    if (m_fadeLevel <= 0) {
        m_fadeLevel = 0;
        m_fadeStep = 0;
    } else if (m_fadeLevel >= full) {
        m_fadeLevel = full;
        m_fadeStep = 0;
    }
    // fadedOut is reported once per fade: the step is 0 by then, so later calls answer still.
    return m_fadeLevel == 0 ? Step::fadedOut : Step::moved;
}

uint32_t MidiVolume::scale(uint32_t value) const
{
    // Value 100 at fade level 50 and master 80 gives 400000 / 10000 = 40.
    const int64_t scaled = static_cast<int64_t>(value) * m_fadeLevel * m_master / 10000;
    if (scaled < 0)
        return 0;
    return scaled > maxControllerValue ? static_cast<uint32_t>(maxControllerValue) : static_cast<uint32_t>(scaled);
}
