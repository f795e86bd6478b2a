#pragma once
// The sequencer's volume: the master volume and the fade, which step every fifth timer tick
// so that a fade over m milliseconds reaches its end after about m milliseconds. Every
// controller-7 value goes out scaled by both. Four 32-bit words in the sequencer's layout.
// No Windows header: pure code.

#include <cstdint>

struct MidiVolume {
    enum : int32_t { full = 100, ticksPerStep = 5, maxControllerValue = 127 };

    // clang-format off
    int32_t m_master = full;      // 0 .. 100, set by the scenario code's command
    int32_t m_fadeLevel = full;   // 0 .. 100
    int32_t m_fadeStep = 0;       // level change every ticksPerStep ticks; 0: no fade
    int32_t m_fadeTicks = 0;      // ticks since the fade began
    // clang-format on

    // From silence up over ms (> 0) milliseconds.
    void startFadeIn(uint32_t periodMs, int32_t ms);
    // From the current level down over ms (> 0) milliseconds.
    void startFadeOut(uint32_t periodMs, int32_t ms);
    // Full level, no fade.
    void endFade();

    enum class Step {
        still,      // no fade, or not a fifth tick
        moved,      // the level moved: the channels' volumes go out again
        fadedOut,   // the level moved and is 0: the music ends
    };
    Step step();

    // value × fade level × master volume / 10000, kept within 0 .. 127.
    uint32_t scale(uint32_t value) const;
};
static_assert(sizeof(MidiVolume) == 16, "four words in the sequencer's layout");
