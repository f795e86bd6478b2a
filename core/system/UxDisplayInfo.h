#pragma once
// The monitors of the system. Of the records the system reads only the monitor count.

#include "core/system/UxOsVersion.h"

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class UxDisplayInfo {
public:
    enum { maxMonitors = 10 };

    UxDisplayInfo();
    virtual ~UxDisplayInfo();

    int monitorCount() const { return m_monitorCount; }

private:
    int m_monitorCount;                       // SM_CMONITORS from Windows 98 and 2000 on, else 1
    int m_first;                              // 1
    int m_second;                             // 0
    MONITORINFOEXA m_monitors[maxMonitors];   // cleared
    DEVMODEA m_modes[maxMonitors];            // cleared
    UxOsVersion m_os;
    friend struct LayoutCheck<UxDisplayInfo>;
};
static_assert(sizeof(MONITORINFOEXA) == 72 && sizeof(DEVMODEA) == 156, "the records the system fills");
template<> struct LayoutCheck<UxDisplayInfo> {
    LAYOUT_SIZE(UxDisplayInfo, 2460);
    LAYOUT_OFFSET(UxDisplayInfo, m_monitorCount, 4);
    LAYOUT_OFFSET(UxDisplayInfo, m_first, 8);
    LAYOUT_OFFSET(UxDisplayInfo, m_second, 12);
    LAYOUT_OFFSET(UxDisplayInfo, m_monitors, 16);
    LAYOUT_OFFSET(UxDisplayInfo, m_modes, 736);
    LAYOUT_OFFSET(UxDisplayInfo, m_os, 2296);
};
