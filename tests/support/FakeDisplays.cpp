/*
 * Answers display queries from an in-memory list of monitors and narrows window enumeration to one
 * process. Constructing either class installs it, and its destructor puts back what
 * displaysystem::install returned, so nested objects must be destroyed in reverse order of
 * construction. In FakeDisplays, monitor handles encode list positions and device names lead to a
 * monitor through find. A granted change that is not a test rewrites the monitor's present mode
 * and rectangle, which later queries then report. Requests are recorded whether granted or
 * refused.
 */
#include "support/FakeDisplays.h"

#include <cstdio>

namespace testsupport {

namespace {

// The first monitor gets handle 1, because index 0 taken as it is would be a null handle.
// getMonitorInfo subtracts the one again.
HMONITOR handleOf(size_t index)
{
    return reinterpret_cast<HMONITOR>(index + 1);
}

// The shared area in pixels. Rectangles that only touch at an edge count as 0, while {0,0,800,600}
// and {700,500,900,700} share 100 x 100 = 10000.
long overlap(const RECT& a, const RECT& b)
{
    RECT common = {};
    if (!IntersectRect(&common, &a, &b))
        return 0;
    return (common.right - common.left) * (common.bottom - common.top);
}

// Only the named fields and dmDisplayFlags are written; everything else in the caller's structure,
// dmSize included, keeps its value.
void putMode(const FakeDisplays::Mode& from, DEVMODEA& to)
{
    to.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    to.dmPelsWidth = from.width;
    to.dmPelsHeight = from.height;
    to.dmBitsPerPel = from.bitsPerPel;
    to.dmDisplayFrequency = from.frequency;
    to.dmDisplayFlags = 0;
}

struct WindowFilter {
    WNDENUMPROC proc;
    LPARAM data;
    DWORD processId;
};

BOOL CALLBACK filteredWindow(HWND window, LPARAM filter)
{
    const auto* wanted = reinterpret_cast<const WindowFilter*>(filter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // A window of another process answers TRUE, so the enumeration goes on past it. For a wanted
    // window the caller's procedure decides, and its FALSE stops the enumeration.
    return processId != wanted->processId || wanted->proc(window, wanted->data);
}

} // namespace

// m_previous is the last member declared, so the object is installed only once its other members
// are initialized.
FakeDisplays::FakeDisplays()
    : m_reportedCount(-1), m_listView(nullptr), m_windowProcess(GetCurrentProcessId()),
      m_previous(displaysystem::install(this))
{
}

FakeDisplays::~FakeDisplays()
{
    displaysystem::install(m_previous);
}

int FakeDisplays::addMonitor(int left, int top, Mode present, std::vector<Mode> modes, bool primary)
{
    Monitor monitor;
    // The number is taken before the monitor is added: an empty list gives \\.\DISPLAY1. Monitors
    // added through the other overload count too, whatever their names.
    monitor.device = "\\\\.\\DISPLAY" + std::to_string(m_monitors.size() + 1);
    // Right and bottom are exclusive: 1024x768 at (800, 0) covers {800, 0, 1824, 768}.
    monitor.rect = { left, top, left + present.width, top + present.height };
    monitor.present = present;
    monitor.modes = std::move(modes);
    monitor.primary = primary;
    return addMonitor(monitor);
}

int FakeDisplays::addMonitor(const Monitor& monitor)
{
    // Both lists must grow together, since a change back to the stored mode uses a monitor's
    // position in m_monitors as the index into m_storedModes.
    m_monitors.push_back(monitor);
    m_storedModes.push_back(monitor.present);
    return static_cast<int>(m_monitors.size());
}

std::string FakeDisplays::changeText(const Change& change)
{
    // snprintf cuts a longer line to 159 characters and still terminates it.
    char text[160];
    if (change.withMode)
        std::snprintf(text, sizeof text, "%s %dx%d %d %d flags=%lu -> %ld", change.device.c_str(), change.mode.width,
            change.mode.height, change.mode.bitsPerPel, change.mode.frequency, change.flags, change.result);
    else
        std::snprintf(text, sizeof text, "%s stored flags=%lu -> %ld", change.device.c_str(), change.flags, change.result);
    return text;
}

int FakeDisplays::monitorCount()
{
    return m_reportedCount >= 0 ? m_reportedCount : static_cast<int>(m_monitors.size());
}

BOOL FakeDisplays::enumMonitors(MONITORENUMPROC proc, LPARAM data)
{
    for (size_t index = 0; index < m_monitors.size(); ++index) {
        // The procedure gets a copy, so writing to the rectangle does not move the monitor.
        RECT rect = m_monitors[index].rect;
        if (!proc(handleOf(index), nullptr, &rect, data))
            return FALSE;
    }
    return TRUE;
}

BOOL FakeDisplays::getMonitorInfo(HMONITOR monitor, MONITORINFOEXA* info)
{
    // A null handle wraps around to the largest size_t, so the range check below refuses it as
    // well.
    size_t index = reinterpret_cast<size_t>(monitor) - 1;
    if (index >= m_monitors.size() || m_monitors[index].device.empty())
        return FALSE;
    const Monitor& held = m_monitors[index];
    info->rcMonitor = held.rect;
    info->rcWork = held.rect;
    info->dwFlags = held.primary ? MONITORINFOF_PRIMARY : 0;
    lstrcpynA(info->szDevice, held.device.c_str(), sizeof info->szDevice);
    return TRUE;
}

// Answers 0 when no monitor is marked primary and also when the list is empty, so a caller must
// check for an empty list before using the result as an index.
int FakeDisplays::primaryIndex() const
{
    for (size_t index = 0; index < m_monitors.size(); ++index) {
        if (m_monitors[index].primary)
            return static_cast<int>(index);
    }
    return 0;
}

HMONITOR FakeDisplays::monitorFromRect(const RECT& rect)
{
    size_t best = static_cast<size_t>(primaryIndex());
    long bestOverlap = 0;
    for (size_t index = 0; index < m_monitors.size(); ++index) {
        long common = overlap(rect, m_monitors[index].rect);
        // Strictly greater, so the earlier monitor wins a tie. A rectangle that overlaps no
        // monitor gets the primary one, not the nearest.
        if (common > bestOverlap) {
            best = index;
            bestOverlap = common;
        }
    }
    return handleOf(best);
}

// A null or empty name matches nothing, not even a monitor added without a device name. The
// comparison is case-sensitive, and the pointer holds only until another monitor is added.
FakeDisplays::Monitor* FakeDisplays::find(const char* device)
{
    for (Monitor& monitor : m_monitors) {
        if (device != nullptr && *device != '\0' && monitor.device == device)
            return &monitor;
    }
    return nullptr;
}

bool FakeDisplays::readPresentMode(const char* device, DEVMODEA& mode)
{
    const Monitor* monitor = find(device);
    // An unknown name falls back to the primary monitor just as a null one does, whereas
    // enumDisplaySettings refuses both.
    if (monitor == nullptr && !m_monitors.empty())
        monitor = &m_monitors[primaryIndex()];   // the whole display
    if (monitor == nullptr)
        return false;
    putMode(monitor->present, mode);
    return true;
}

BOOL FakeDisplays::enumDisplaySettings(const char* device, DWORD index, DEVMODEA* mode)
{
    const Monitor* monitor = find(device);
    if (monitor == nullptr)
        return FALSE;
    // This must come before the range check: ENUM_CURRENT_SETTINGS is the largest DWORD and would
    // be refused as an index there.
    if (index == ENUM_CURRENT_SETTINGS) {
        putMode(monitor->present, *mode);
        return TRUE;
    }
    if (index >= monitor->modes.size())
        return FALSE;
    putMode(monitor->modes[index], *mode);
    return TRUE;
}

LONG FakeDisplays::changeDisplaySettings(const char* device, DEVMODEA* mode, DWORD flags)
{
    // The record starts out as a refusal, so a device that find does not know leaves with
    // DISP_CHANGE_BADPARAM and a null name is recorded as an empty one.
    Change change = { device != nullptr ? device : "", mode != nullptr, { 0, 0, 0, 0 }, 0, flags,
        DISP_CHANGE_BADPARAM };
    Monitor* monitor = find(device);
    if (monitor != nullptr && mode == nullptr) {
        change.result = DISP_CHANGE_SUCCESSFUL;
        // With CDS_TEST the request is answered and recorded, but the present mode stays. The
        // pointer difference is the monitor's index.
        if (!(flags & CDS_TEST))
            monitor->present = m_storedModes[monitor - m_monitors.data()];
    } else if (monitor != nullptr) {
        change.fields = mode->dmFields;
        // A value counts only when dmFields names it. The zeros left for the others mean "any" for
        // depth and frequency below, but width and height must equal an offered mode's.
        change.mode.width = (mode->dmFields & DM_PELSWIDTH) ? static_cast<int>(mode->dmPelsWidth) : 0;
        change.mode.height = (mode->dmFields & DM_PELSHEIGHT) ? static_cast<int>(mode->dmPelsHeight) : 0;
        change.mode.bitsPerPel = (mode->dmFields & DM_BITSPERPEL) ? static_cast<int>(mode->dmBitsPerPel) : 0;
        change.mode.frequency = (mode->dmFields & DM_DISPLAYFREQUENCY) ? static_cast<int>(mode->dmDisplayFrequency) : 0;
        change.result = DISP_CHANGE_BADMODE;
        // The first fit wins. With 800x600x16 at 60 Hz offered before 800x600x32 at 75 Hz, a
        // request for 800x600 alone takes the 16-bit mode; the monitor gets that whole mode, while
        // the record keeps 0 for depth and frequency.
        for (const Mode& offered : monitor->modes) {
            if (offered.width != change.mode.width || offered.height != change.mode.height)
                continue;
            if (change.mode.bitsPerPel != 0 && offered.bitsPerPel != change.mode.bitsPerPel)
                continue;
            if (change.mode.frequency != 0 && offered.frequency != change.mode.frequency)
                continue;
            change.result = DISP_CHANGE_SUCCESSFUL;
            if (!(flags & CDS_TEST))
                monitor->present = offered;
            break;
        }
    }
    if (monitor != nullptr) {
        // The top-left corner stays where it is and the far edges follow the present mode; other
        // monitors are not shifted to make room.
        monitor->rect.right = monitor->rect.left + monitor->present.width;
        monitor->rect.bottom = monitor->rect.top + monitor->present.height;
    }
    m_changes.push_back(change);
    if (!m_logPath.empty()) {
        // Opening and closing the file for each change hands the line to the system before the
        // caller goes on. A file that cannot be opened loses the line but does not alter the
        // result.
        if (FILE* log = std::fopen(m_logPath.c_str(), "ab")) {
            std::fprintf(log, "%s\n", changeText(change).c_str());
            std::fclose(log);
        }
    }
    return change.result;
}

BOOL FakeDisplays::enumTopLevelWindows(WNDENUMPROC proc, LPARAM data)
{
    return enumWindowsOfProcess(m_windowProcess, proc, data);
}

OwnWindowsDisplays::OwnWindowsDisplays() : m_system(displaysystem::install(this))
{
}

OwnWindowsDisplays::~OwnWindowsDisplays()
{
    displaysystem::install(m_system);
}

BOOL OwnWindowsDisplays::enumTopLevelWindows(WNDENUMPROC proc, LPARAM data)
{
    return enumWindowsOfProcess(GetCurrentProcessId(), proc, data);
}

BOOL enumWindowsOfProcess(DWORD processId, WNDENUMPROC proc, LPARAM data)
{
    // The filter may live on the stack because EnumWindows makes all its callbacks before it
    // returns.
    WindowFilter filter = { proc, data, processId };
    return EnumWindows(filteredWindow, reinterpret_cast<LPARAM>(&filter));
}

} // namespace testsupport
