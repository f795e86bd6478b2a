#pragma once
// The listener interface of a wave channel: what it mixed, and that it stopped and ended.
// The layer viewport derives from it (its second base) and overrides onFinish; scenario
// code may derive its own. All bodies do nothing. Calls come on the thread that mixes or
// stops the channel (the device's worker, or the scenario thread for a stop by request).

#include "core/LayoutCheck.h"

class FCWaveNotify {
public:
    FCWaveNotify();

    // Slots in table order.
    virtual ~FCWaveNotify();
    virtual void onSilentBlock(int cookie);   // a block was mixed and was silent, or the gains were 0
    virtual void onSoundBlock(int cookie);    // a block was mixed and was audible
    virtual void onStop(bool byRequest);      // 1: the stop was asked for; 0: the sound ran out
    virtual void onFinish(int cookie);        // the channel has ended (after onStop)

    void* m_reserved;   // cleared; kept for the classes that derive from this one

    friend struct LayoutCheck<FCWaveNotify>;
};
template<> struct LayoutCheck<FCWaveNotify> {
    LAYOUT_SIZE(FCWaveNotify, 8);
    LAYOUT_OFFSET(FCWaveNotify, m_reserved, 4);
};
