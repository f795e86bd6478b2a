/*
 * Keeps a numbered table of the display monitors. reset prepares empty records, and enumerate then
 * restarts the numbering and lets EnumDisplayMonitors call back once per monitor, with the object
 * passed through the LPARAM. addMonitor fills the next record, and the device names it stores are
 * what readMode later opens to query the modes. The constructor only resets, so the records stay
 * empty until enumerate is called.
 */
#include "graphics/present/UxMonitorManager.h"

#include "core/threads/UxCallbackGuard.h"

#include <cstring>

UxMonitorManager::UxMonitorManager()
{
    reset();
}

UxMonitorManager::~UxMonitorManager() = default;

void UxMonitorManager::reset()
{
    m_count = GetSystemMetrics(SM_CMONITORS);
    m_primary = 0;
    m_enumerated = 0;
    std::memset(m_monitors, 0, sizeof m_monitors);
    std::memset(m_modes, 0, sizeof m_modes);
    for (int i = 0; i < recordCount; ++i) {
        // GetMonitorInfoA needs the size set beforehand; the extended size makes it fill in the
        // device name too.
        m_monitors[i].cbSize = sizeof(MONITORINFOEXA);
        m_modes[i].dmSize = sizeof(DEVMODEA);
        m_modes[i].dmDriverExtra = 0;
        m_modes[i].dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    }
}

void UxMonitorManager::enumerate(bool withModes)
{
    m_enumerated = 0;
    EnumDisplayMonitors(nullptr, nullptr, monitorEnumProc, reinterpret_cast<LPARAM>(this));
    if (!withModes)
        return;
    // The count comes from the last reset and may exceed the records: 12 monitors still stop at
    // record 9.
    const int last = m_count < recordCount - 1 ? m_count : recordCount - 1;
    for (int number = 0; number <= last; ++number)
        readMode(number);
}

void UxMonitorManager::readMode(int number)
{
    // Record 0 names no device, so it has no context; its mode stays as it is.
    HDC context = CreateICA(m_monitors[number].szDevice, nullptr, nullptr, nullptr);
    if (context == nullptr)
        return;
    DEVMODEA& mode = m_modes[number];
    mode.dmPelsWidth = GetDeviceCaps(context, HORZRES);
    mode.dmPelsHeight = GetDeviceCaps(context, VERTRES);
    mode.dmBitsPerPel = GetDeviceCaps(context, BITSPIXEL);
    mode.dmDisplayFrequency = GetDeviceCaps(context, VREFRESH);
    DeleteDC(context);
}

bool UxMonitorManager::addMonitor(HMONITOR monitor)
{
    // A tenth monitor would write past the records.
    if (m_enumerated >= recordCount - 1)
        return false;
    const int number = ++m_enumerated;
    if (!GetMonitorInfoA(monitor, reinterpret_cast<MONITORINFO*>(&m_monitors[number])))
        return false;
    if (m_monitors[number].dwFlags == MONITORINFOF_PRIMARY)
        m_primary = number;
    return true;
}

BOOL CALLBACK UxMonitorManager::monitorEnumProc(HMONITOR monitor, HDC, LPRECT, LPARAM manager)
{
    return UxCallbackGuard::run(FALSE, [&] {
        return reinterpret_cast<UxMonitorManager*>(manager)->addMonitor(monitor) ? TRUE : FALSE;
    });
}
