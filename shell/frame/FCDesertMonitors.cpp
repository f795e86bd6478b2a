// FCDesert: the monitor tables and the monitor lookups, the drive and Direct3D tables of
// the start-up checks, and the restoring at the end of the program.

#include "shell/frame/FCDesert.h"

#include "graphics/present/UxDirect3D.h"

#include "core/system/UxDriveInfo.h"

#include <cstring>

namespace {

void clearMonitorTable(MONITORINFOEXA* table, int size)
{
    std::memset(table, 0, sizeof(MONITORINFOEXA) * size);
    for (int n = 0; n < size; ++n)
        table[n].cbSize = sizeof(MONITORINFOEXA);
}

// Puts the present mode of a display device into the record (entry 0 and unnamed entries
// ask the whole display).
void readPresentMode(const char* device, DEVMODEA& mode)
{
    HDC context = CreateICA("DISPLAY", *device != '\0' ? device : nullptr, nullptr, nullptr);
    if (context == nullptr)
        return;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    mode.dmPelsWidth = GetDeviceCaps(context, HORZRES);
    mode.dmPelsHeight = GetDeviceCaps(context, VERTRES);
    mode.dmBitsPerPel = GetDeviceCaps(context, BITSPIXEL);
    mode.dmDisplayFrequency = GetDeviceCaps(context, VREFRESH);
    DeleteDC(context);
}

} // namespace

void FCDesert::readMonitorTables()
{
    // Entry 0 stays unused; monitors beyond the table are left out.
    m_monitorCount = m_systemInformation.displayInfo().monitorCount();
    if (m_monitorCount > tableSize - 1)
        m_monitorCount = tableSize - 1;
    clearMonitorTable(m_monitors, tableSize);
    std::memset(m_displayModes, 0, sizeof m_displayModes);
    for (DEVMODEA& mode : m_displayModes)
        mode.dmSize = sizeof(DEVMODEA);
    m_enumCount = 0;
    EnumDisplayMonitors(nullptr, nullptr, enumMonitorProc, reinterpret_cast<LPARAM>(this));
    for (int n = 0; n <= m_monitorCount; ++n)
        readPresentMode(m_monitors[n].szDevice, m_displayModes[n]);
}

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
    if (m_enumCount + 1 >= tableSize)
        return FALSE;
    MONITORINFOEXA& entry = m_monitors[++m_enumCount];
    if (GetMonitorInfoA(monitor, &entry) && (entry.dwFlags & MONITORINFOF_PRIMARY) != 0)
        m_primaryMonitor = m_enumCount;
    return TRUE;
}

BOOL FCDesert::onEnumMonitor2(HMONITOR monitor)
{
    if (m_enumCount2 + 1 >= tableSize)
        return FALSE;
    GetMonitorInfoA(monitor, &m_monitors2[++m_enumCount2]);
    return TRUE;
}

bool FCDesert::enumMonitors()
{
    clearMonitorTable(m_monitors2, tableSize);
    m_enumCount2 = 0;
    return EnumDisplayMonitors(nullptr, nullptr, enumMonitorProc2, reinterpret_cast<LPARAM>(this)) != FALSE;
}

int FCDesert::getRectMonitor(const RECT& rect, MONITORINFOEXA* out)
{
    MONITORINFOEXA info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), &info);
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
    return getRectMonitor(m_savedWindowRect.rect(), nullptr);
}

void FCDesert::findFirstCdromDrive()
{
    int index = 0;
    UxDriveInfo::resetEnum(index);
    m_firstCdromDrive = -1;
    for (int drive; (drive = UxDriveInfo::nextDrive(index, DRIVE_CDROM)) >= 0;) {
        m_cdromDrives[drive] = 1;
        if (m_firstCdromDrive < 0)
            m_firstCdromDrive = drive;
    }
}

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

bool FCDesert::restoreDisplayMode()
{
    if (!m_displayModeChanged || !isValidMonitor(m_changedMonitor))
        return false;
    m_workMode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    m_workMode.dmPelsWidth = m_savedModeWidth;
    m_workMode.dmPelsHeight = m_savedModeHeight;
    m_workMode.dmBitsPerPel = m_savedModeBits;
    m_workMode.dmDisplayFrequency = m_savedModeHz != 0 ? m_savedModeHz : m_restoreHz[m_changedMonitor];
    ChangeDisplaySettingsExA(m_monitors[m_changedMonitor].szDevice, &m_workMode, nullptr, 0, nullptr);
    m_displayModeChanged = false;
    return true;
}

void FCDesert::restoreDesktop()
{
    Sleep(1000);
    restoreDesktopIcons();
    restoreWindows();
}

void FCDesert::shutdown()
{
    restoreDisplayMode();
    restoreDesktop();   // the pause follows the end in any case
    m_powerSaving.restore();
}
