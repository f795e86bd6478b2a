#pragma once
// What the main frame asks of the displays and changes on them: the monitors, their modes,
// the display-mode change, the desktop's list view and the top-level windows that a mode
// change pushes aside. All of it goes through one process-wide object: the system's calls by
// default. A test installs one of its own to offer other monitors and modes and to see the
// changes that would be made; the machines the tests run on have one monitor with one mode.
// Main thread only (the crash guard excepted, which restores through the same object).

#include "core/Win32.h"

class DisplaySystem {
public:
    virtual ~DisplaySystem();

    // SM_CMONITORS.
    virtual int monitorCount() = 0;
    // EnumDisplayMonitors over the whole desktop; the monitors go to proc in the system's order.
    virtual BOOL enumMonitors(MONITORENUMPROC proc, LPARAM data) = 0;
    virtual BOOL getMonitorInfo(HMONITOR monitor, MONITORINFOEXA* info) = 0;
    // The monitor that holds most of the rectangle, the primary one when none does.
    virtual HMONITOR monitorFromRect(const RECT& rect) = 0;

    // The device's present width, height, bits per pixel and refresh rate, as an information
    // context of the device tells them (an empty name asks the whole display). False when
    // no context can be had; the record is then left alone.
    virtual bool readPresentMode(const char* device, DEVMODEA& mode) = 0;
    // EnumDisplaySettingsA: mode number index of the device.
    virtual BOOL enumDisplaySettings(const char* device, DWORD index, DEVMODEA* mode) = 0;
    // ChangeDisplaySettingsExA on the device; a null mode goes back to the stored one.
    virtual LONG changeDisplaySettings(const char* device, DEVMODEA* mode, DWORD flags) = 0;

    // The desktop's list view of icons, or null.
    virtual HWND findDesktopListView() = 0;
    // EnumWindows.
    virtual BOOL enumTopLevelWindows(WNDENUMPROC proc, LPARAM data) = 0;
};

namespace displaysystem {

// The object in use.
DisplaySystem& current();
// Installs another (borrowed; it must outlive its use) or, with null, the system's again.
// Answers the one that was in use.
DisplaySystem* install(DisplaySystem* system);

} // namespace displaysystem
