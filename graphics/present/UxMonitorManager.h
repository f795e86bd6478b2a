#pragma once
// The display monitors with their names, rectangles and current display modes. Monitors take
// the numbers 1 to 9 in the order EnumDisplayMonitors reports them; record i belongs to
// monitor i and record 0 stays empty, so further monitors are left out.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class UxMonitorManager {
public:
    enum : int { recordCount = 10 };

    UxMonitorManager();
    virtual ~UxMonitorManager();

    // The monitor count from the system and empty records.
    void reset();
    // Fills the records afresh; withModes also reads each recorded monitor's current mode.
    void enumerate(bool withModes);
    // The next record from the monitor; false (which ends an enumeration) when the system
    // has no information on it or the records are full.
    bool addMonitor(HMONITOR monitor);
    static BOOL CALLBACK monitorEnumProc(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM manager);

    int count() const { return m_count; }
    int primary() const { return m_primary; }
    const MONITORINFOEXA& monitor(int number) const { return m_monitors[number]; }
    const DEVMODEA& mode(int number) const { return m_modes[number]; }

private:
    void readMode(int number);

    int m_count;                                  // SM_CMONITORS at construction
    int m_primary;                                // number of the primary monitor; 0 until found
    MONITORINFOEXA m_monitors[recordCount];       // record i: monitor i
    DEVMODEA m_modes[recordCount];                // record i: monitor i's current mode
    int m_enumerated;                             // numbers given by the running enumeration
    friend struct LayoutCheck<UxMonitorManager>;
};
template<> struct LayoutCheck<UxMonitorManager> {
    LAYOUT_SIZE(UxMonitorManager, 2296);
    LAYOUT_OFFSET(UxMonitorManager, m_count, 4);
    LAYOUT_OFFSET(UxMonitorManager, m_primary, 8);
    LAYOUT_OFFSET(UxMonitorManager, m_monitors, 12);
    LAYOUT_OFFSET(UxMonitorManager, m_modes, 732);
    LAYOUT_OFFSET(UxMonitorManager, m_enumerated, 2292);
};
