#pragma once
// Displays of a test's own making, installed as the display system while the object lives:
// monitors with their rectangles, present modes and offered modes; every display-mode change
// asked for kept in order (and written to a log file line by line when one is named, so that
// a test sees what a program did before it crashed); the desktop's list view the test names;
// and, of the top-level windows, only those of one process (this one unless told), so that
// a test never moves another program's windows. A change to an offered mode is made: the
// monitor's present mode becomes it until the next change or a change back with no mode.

#include "shell/display/DisplaySystem.h"

#include <string>
#include <vector>

namespace testsupport {

class FakeDisplays : public DisplaySystem {
public:
    struct Mode {
        int width;
        int height;
        int bitsPerPel;
        int frequency;   // Hz
    };
    struct Monitor {
        std::string device;     // empty: the monitor names no device
        RECT rect;
        Mode present;           // also the mode a change with no mode goes back to
        std::vector<Mode> modes;
        bool primary;
    };
    struct Change {
        std::string device;
        bool withMode;          // false: back to the stored mode
        Mode mode;              // fields the request did not name are 0
        DWORD fields;
        DWORD flags;
        LONG result;
    };

    FakeDisplays();
    ~FakeDisplays() override;

    // A monitor named "\\.\DISPLAYn" (n its 1-based number) at (left, top) of the present
    // mode's size; answers n.
    int addMonitor(int left, int top, Mode present, std::vector<Mode> modes, bool primary);
    int addMonitor(const Monitor& monitor);
    // What SM_CMONITORS answers; the number of monitors added until set.
    void reportMonitorCount(int count) { m_reportedCount = count; }
    void setDesktopListView(HWND listView) { m_listView = listView; }
    void enumerateWindowsOf(DWORD processId) { m_windowProcess = processId; }
    // Every change is also written to the file, one line each (see changeText).
    void logChangesTo(const std::string& path) { m_logPath = path; }

    const std::vector<Change>& changes() const { return m_changes; }
    void clearChanges() { m_changes.clear(); }
    Mode presentMode(int monitor) const { return m_monitors[monitor - 1].present; }
    // "device WxH bits Hz flags=F -> R", or "device stored flags=F -> R".
    static std::string changeText(const Change& change);

    int monitorCount() override;
    BOOL enumMonitors(MONITORENUMPROC proc, LPARAM data) override;
    BOOL getMonitorInfo(HMONITOR monitor, MONITORINFOEXA* info) override;
    HMONITOR monitorFromRect(const RECT& rect) override;
    bool readPresentMode(const char* device, DEVMODEA& mode) override;
    BOOL enumDisplaySettings(const char* device, DWORD index, DEVMODEA* mode) override;
    LONG changeDisplaySettings(const char* device, DEVMODEA* mode, DWORD flags) override;
    HWND findDesktopListView() override { return m_listView; }
    BOOL enumTopLevelWindows(WNDENUMPROC proc, LPARAM data) override;

private:
    FakeDisplays(const FakeDisplays&) = delete;
    FakeDisplays& operator=(const FakeDisplays&) = delete;
    Monitor* find(const char* device);
    int primaryIndex() const;

    std::vector<Monitor> m_monitors;   // m_monitors[n - 1] is monitor n
    std::vector<Mode> m_storedModes;   // each monitor's mode when it was added
    int m_reportedCount;               // -1: the number of monitors
    HWND m_listView;
    DWORD m_windowProcess;
    std::string m_logPath;
    std::vector<Change> m_changes;
    DisplaySystem* m_previous;         // put back at destruction
};

// The system's monitors and modes, but of the top-level windows only this process's: what a
// test that starts the main frame on the real display installs, so that the windows its
// full screen records and puts back are never another test program's.
class OwnWindowsDisplays : public DisplaySystem {
public:
    OwnWindowsDisplays();
    ~OwnWindowsDisplays() override;

    int monitorCount() override { return m_system->monitorCount(); }
    BOOL enumMonitors(MONITORENUMPROC proc, LPARAM data) override { return m_system->enumMonitors(proc, data); }
    BOOL getMonitorInfo(HMONITOR monitor, MONITORINFOEXA* info) override { return m_system->getMonitorInfo(monitor, info); }
    HMONITOR monitorFromRect(const RECT& rect) override { return m_system->monitorFromRect(rect); }
    bool readPresentMode(const char* device, DEVMODEA& mode) override { return m_system->readPresentMode(device, mode); }
    BOOL enumDisplaySettings(const char* device, DWORD index, DEVMODEA* mode) override
    {
        return m_system->enumDisplaySettings(device, index, mode);
    }
    LONG changeDisplaySettings(const char* device, DEVMODEA* mode, DWORD flags) override
    {
        return m_system->changeDisplaySettings(device, mode, flags);
    }
    HWND findDesktopListView() override { return m_system->findDesktopListView(); }
    BOOL enumTopLevelWindows(WNDENUMPROC proc, LPARAM data) override;

private:
    OwnWindowsDisplays(const OwnWindowsDisplays&) = delete;
    OwnWindowsDisplays& operator=(const OwnWindowsDisplays&) = delete;

    DisplaySystem* m_system;     // the one in use before, put back at destruction
};

// EnumWindows over the windows of one process only.
BOOL enumWindowsOfProcess(DWORD processId, WNDENUMPROC proc, LPARAM data);

} // namespace testsupport
