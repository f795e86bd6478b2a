#pragma once
// Animated values: a start and an end that a value moves between over a duration, eased by
// a mode. Scenario code sets the ends and calls calc with the current time; the engine
// draws with the current values. Overlays embed these, so the layouts are fixed.

#include "core/LayoutCheck.h"
#include "core/Win32.h"

class UxCalcData {
public:
    UxCalcData() : m_duration(0), m_defaultMode(0) {}
    virtual ~UxCalcData() = default;
    // The value at time t; a negative mode means the default mode.
    virtual void calc(DWORD t, int mode) = 0;

    DWORD m_duration;    // in the caller's time unit; compared unsigned
    int m_defaultMode;   // an easing mode (Easing.h)
};
template<> struct LayoutCheck<UxCalcData> {
    LAYOUT_SIZE(UxCalcData, 12);
    LAYOUT_OFFSET(UxCalcData, m_duration, 4);
    LAYOUT_OFFSET(UxCalcData, m_defaultMode, 8);
};

// One integer, an overlay's opacity level.
class UxIntData : public UxCalcData {
public:
    UxIntData() : m_current(0), m_start(0), m_end(0) {}
    void calc(DWORD t, int mode) override;
    // At rest at v.
    void set(int v);

    int m_current;
    int m_start;
    int m_end;
};
template<> struct LayoutCheck<UxIntData> {
    LAYOUT_SIZE(UxIntData, 24);
    LAYOUT_OFFSET(UxIntData, m_current, 12);
    LAYOUT_OFFSET(UxIntData, m_end, 20);
};
