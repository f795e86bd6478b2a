// FCDesert: the monitor tables and the monitor lookups, and the drive and Direct3D tables
// of the start-up checks.

#include "shell/frame/FCDesert.h"

#include "shell/display/DisplaySystem.h"

#include "graphics/present/UxDirect3D.h"

#include "core/system/UxDriveInfo.h"

#include <cstring>

namespace {

// Leaves each entry with an empty device name and with cbSize filled in, which GetMonitorInfo
// requires of the structure it is given.
void clearMonitorTable(MONITORINFOEXA* table, int size)
{
    std::memset(table, 0, sizeof(MONITORINFOEXA) * size);
    for (int n = 0; n < size; ++n)
        table[n].cbSize = sizeof(MONITORINFOEXA);
}

} // namespace

void FCDesert::readMonitorTables()
{
    DisplaySystem& displays = displaysystem::current();
    clearMonitorTable(m_monitors, tableSize);
    std::memset(m_displayModes, 0, sizeof m_displayModes);
    for (DEVMODEA& mode : m_displayModes)
        mode.dmSize = sizeof(DEVMODEA);
    // Must be zero before the enumeration: addMonitor raises the count first and then stores, so
    // the first monitor lands in entry 1.
    m_enumCount = 0;
    displays.enumMonitors(enumMonitorProc, reinterpret_cast<LPARAM>(this));
    // Entry 0 stays unused, monitors beyond the table are left out, and so is a monitor the
    // system tells nothing of: every counted monitor has a device in its entry. Without any,
    // monitor 1 stands for the whole display.
    int systemCount = displays.monitorCount();
    // With 3 monitors entered and a system count of 2, the result is 2; with none entered it
    // becomes 1.
    m_monitorCount = m_enumCount < systemCount ? m_enumCount : systemCount;
    if (m_monitorCount < 1)
        m_monitorCount = 1;
    // Runs from entry 0, whose device name is still empty, as is that of entry 1 when no monitor
    // was entered.
    for (int n = 0; n <= m_monitorCount; ++n)
        displays.readPresentMode(m_monitors[n].szDevice, m_displayModes[n]);
}

// The enumeration calls a plain function, so the frame travels as the LPARAM.
BOOL CALLBACK FCDesert::enumMonitorProc(HMONITOR monitor, HDC, LPRECT, LPARAM frame)
{
    return reinterpret_cast<FCDesert*>(frame)->onEnumMonitor(monitor);
}

BOOL CALLBACK FCDesert::enumMonitorProc2(HMONITOR monitor, HDC, LPRECT, LPARAM frame)
{
    return reinterpret_cast<FCDesert*>(frame)->onEnumMonitor2(monitor);
}

BOOL FCDesert::onEnumMonitor(HMONITOR monitor)
{
    return addMonitor(monitor, m_monitors, m_enumCount, true);
}

// Fills the second table, from which placeOverMonitor takes fresh rectangles; the first table, its
// count and m_primaryMonitor stay as they were read at start.
BOOL FCDesert::onEnumMonitor2(HMONITOR monitor)
{
    return addMonitor(monitor, m_monitors2, m_enumCount2, false);
}

BOOL FCDesert::addMonitor(HMONITOR monitor, MONITORINFOEXA* table, int& count, bool notePrimary)
{
    // The last usable index is tableSize - 1. If tableSize were 10, the ninth monitor would still
    // be entered and a tenth would end the enumeration.
    if (count + 1 >= tableSize)
        return FALSE;   // the table is full
    MONITORINFOEXA info = {};
    info.cbSize = sizeof info;
    if (!displaysystem::current().getMonitorInfo(monitor, &info) || info.szDevice[0] == '\0')
        return TRUE;    // no device to name it by: passed over
    table[++count] = info;
    if (notePrimary && (info.dwFlags & MONITORINFOF_PRIMARY) != 0)
        m_primaryMonitor = count;
    return TRUE;
}

bool FCDesert::enumMonitors()
{
    clearMonitorTable(m_monitors2, tableSize);
    m_enumCount2 = 0;
    return displaysystem::current().enumMonitors(enumMonitorProc2, reinterpret_cast<LPARAM>(this)) != FALSE;
}

// Monitors are matched by device name, as the table holds no handles. The out parameter is filled
// even when no entry matches and the answer falls back to 1.
int FCDesert::getRectMonitor(const RECT& rect, MONITORINFOEXA* out)
{
    DisplaySystem& displays = displaysystem::current();
    MONITORINFOEXA info = {};
    info.cbSize = sizeof info;
    displays.getMonitorInfo(displays.monitorFromRect(rect), &info);
    if (out != nullptr)
        *out = info;
    for (int n = 1; n <= m_monitorCount; ++n) {
        if (lstrcmpA(info.szDevice, m_monitors[n].szDevice) == 0)
            return n;
    }
    return 1;
}

int FCDesert::getWindowMonitor(MONITORINFOEXA* out)
{
    RECT window = {};
    GetWindowRect(getHandle(), &window);
    return getRectMonitor(window, out);
}

int FCDesert::getCurrentMonitor(bool useConfig)
{
    if (useConfig && m_currentConfig.isValid() && isValidMonitor(m_currentConfig.m_monitor))
        return m_currentConfig.m_monitor;
    if (m_displayState != stateMinimized)
        return getWindowMonitor(nullptr);
    // Windows parks a minimized window far off the screen, so its own rectangle says nothing about
    // the monitor; the saved one does.
    return getRectMonitor(m_savedWindowRect.rect(), nullptr);
}

void FCDesert::findFirstCdromDrive()
{
    int index = 0;
    UxDriveInfo::resetEnum(index);
    m_firstCdromDrive = -1;
    // 0 is a valid drive number, so only a negative result ends the loop. The other CD-ROM drives
    // are marked too, though just the first found is remembered.
    for (int drive; (drive = UxDriveInfo::nextDrive(index, DRIVE_CDROM)) >= 0;) {
        m_cdromDrives[drive] = 1;
        if (m_firstCdromDrive < 0)
            m_firstCdromDrive = drive;
    }
}

// Needs m_monitorCount from readMonitorTables. Without Direct3D the table is left untouched; a
// monitor whose query fails gets an entry of zeros instead of a half-filled one.
void FCDesert::readDirect3DCaps()
{
    UxDirect3D direct3D;
    if (!direct3D.isAvailable())
        return;
    for (int n = 1; n <= m_monitorCount; ++n) {
        if (!direct3D.getDeviceCaps(&m_direct3DCaps[n], n))
            std::memset(&m_direct3DCaps[n], 0, sizeof m_direct3DCaps[n]);
    }
}
