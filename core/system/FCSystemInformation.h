#pragma once
// A snapshot of memory, local time, operating-system version, drives and monitors, held by
// the main frame; and the free-system-resources query of Windows 9x.

#include "core/system/UxDisplayInfo.h"
#include "core/system/UxDriveInfo.h"
#include "core/system/UxOsVersion.h"

#include "core/Win32.h"

class FCSystemInformation {
public:
    FCSystemInformation();
    virtual ~FCSystemInformation();

    void updateMemoryStatus();

    const MEMORYSTATUS& memoryStatus() const { return m_memory; }
    const SYSTEMTIME& localTime() const { return m_localTime; }
    const UxOsVersion& osVersion() const { return m_os; }
    const UxDisplayInfo& displayInfo() const { return m_display; }

private:
    int m_reserved;            // 0
    MEMORYSTATUS m_memory;     // at construction and each updateMemoryStatus
    SYSTEMTIME m_localTime;    // at construction
    UxOsVersion m_os;
    UxDriveInfo m_drive;
    UxDisplayInfo m_display;
    friend struct LayoutCheck<FCSystemInformation>;
};
static_assert(sizeof(MEMORYSTATUS) == 32 && sizeof(SYSTEMTIME) == 16, "the records the system fills");
template<> struct LayoutCheck<FCSystemInformation> {
    LAYOUT_SIZE(FCSystemInformation, 2760);
    LAYOUT_OFFSET(FCSystemInformation, m_reserved, 4);
    LAYOUT_OFFSET(FCSystemInformation, m_memory, 8);
    LAYOUT_OFFSET(FCSystemInformation, m_localTime, 40);
    LAYOUT_OFFSET(FCSystemInformation, m_os, 56);
    LAYOUT_OFFSET(FCSystemInformation, m_drive, 224);
    LAYOUT_OFFSET(FCSystemInformation, m_display, 296);
};

// System, GDI and USER resources in per cent from the Windows 9x resources library (in the
// system folder); false, nothing stored, where it or its function is missing.
bool getFreeSystemResources(int* systemPercent, int* gdiPercent, int* userPercent);
