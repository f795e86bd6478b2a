#pragma once
// The monitors of the system. Of the records the system reads only the monitor count.

#include "core/system/UxOsVersion.h"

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
};
