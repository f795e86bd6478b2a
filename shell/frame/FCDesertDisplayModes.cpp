// FCDesert: the display modes of a monitor, the choice of the full-screen mode, and the
// display-mode change with its restoring.

#include "shell/frame/FCDesert.h"

#include "shell/display/DisplaySystem.h"

#include "core/threads/SharedWord.h"

namespace {

// Lists a monitor's display modes, picks the smallest one that holds the view, and switches the
// monitor to it and back. enterFullscreenMode settles m_changedMonitor and saves the present mode
// before changeDisplayMode tries the new one; restoreDisplayMode later returns to the saved
// values. m_displayModeChanged links both ends: it is set only after a successful switch and
// cleared by the restore. Reading, changing and restoring share m_workMode, which is why the saved
// values have fields of their own.
const int areaBound = 100000000;   // larger than any mode's area

FCDesert::DEV_INFO_ modeInfo(const DEVMODEA& mode)
{
    return { static_cast<int>(mode.dmBitsPerPel), static_cast<int>(mode.dmPelsWidth),
        static_cast<int>(mode.dmPelsHeight), static_cast<int>(mode.dmDisplayFlags),
        static_cast<int>(mode.dmDisplayFrequency) };
}

// The same bits per pixel, the same rate unless the present one is unknown, the same aspect.
bool hasShapeOf(const FCDesert::DEV_INFO_& mode, const FCDesert::DEV_INFO_& present)
{
    if (mode.m_bitsPerPel != present.m_bitsPerPel)
        return false;
    if (present.m_frequency != 0 && mode.m_frequency != present.m_frequency)
        return false;
    // Cross products compare the aspect without rounding: 1280 x 960 against 1024 x 768 gives
    // 983040 on both sides, while 1280 x 1024 gives 983040 against 1048576 and is refused.
    return static_cast<long long>(mode.m_width) * present.m_height ==
        static_cast<long long>(mode.m_height) * present.m_width;
}

} // namespace

// Replaces the contents of the list and returns the new count. A monitor number that is not valid
// means the primary monitor.
int FCDesert::listDisplayModes(FCNList<DEV_INFO_>& list, int monitor, int filter)
{
    if (!isValidMonitor(monitor))
        monitor = m_primaryMonitor;
    const DEV_INFO_ present = modeInfo(m_displayModes[monitor]);
    const bool sameShape = filter == modesSameShape || filter == modesSameShapeHoldingView;
    const bool holdingView = filter == modesHoldingView || filter == modesSameShapeHoldingView;
    list.removeAll();
    DisplaySystem& displays = displaysystem::current();
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    for (DWORD index = 0; displays.enumDisplaySettings(m_monitors[monitor].szDevice, index, &mode); ++index) {
        DEV_INFO_ info = modeInfo(mode);
        // Modes that differ only in members modeInfo does not copy would otherwise be listed
        // twice.
        if (list.contains(info))
            continue;
        if (sameShape && !hasShapeOf(info, present))
            continue;
        if (holdingView && (info.m_width < m_viewWidth || info.m_height < m_viewHeight))
            continue;
        list.addTail(info);
    }
    return list.count();
}

// Takes the mode of least area that covers the view both ways: for a 640 x 480 view, 800 x 600
// (480000) wins over 1024 x 768 (786432). If none fits, the result is false and width and height
// keep their values.
bool FCDesert::pickDisplayMode(FCNList<DEV_INFO_>& list, int& width, int& height) const
{
    const FCRect view(0, 0, m_viewWidth, m_viewHeight);
    long long smallest = areaBound;
    bool found = false;
    FCNListIterator<DEV_INFO_> walk(list);
    while (const DEV_INFO_* mode = walk.next()) {
        const FCRect rect(0, 0, mode->m_width, mode->m_height);
        long long area = static_cast<long long>(mode->m_width) * mode->m_height;
        if (!rect.contains(view) || area >= smallest)
            continue;   // the first of equal areas stays
        smallest = area;
        width = mode->m_width;
        height = mode->m_height;
        found = true;
    }
    return found;
}

bool FCDesert::pickFullscreenMode(int monitor, bool sameShape, int& width, int& height)
{
    FCNList<DEV_INFO_> modes;
    if (sameShape) {
        listDisplayModes(modes, monitor, modesSameShape);
        if (pickDisplayMode(modes, width, height))
            return true;
    }
    // Second choice: any aspect, depth and rate will do as long as the view fits. The list is
    // emptied first, so nothing remains of the first pass.
    listDisplayModes(modes, monitor, modesHoldingView);
    return pickDisplayMode(modes, width, height);
}

void FCDesert::readPresentMode(int monitor)
{
    m_workMode.dmSize = sizeof m_workMode;
    displaysystem::current().readPresentMode(m_monitors[monitor].szDevice, m_workMode);
    m_savedModeWidth = static_cast<int>(m_workMode.dmPelsWidth);
    m_savedModeHeight = static_cast<int>(m_workMode.dmPelsHeight);
    m_savedModeBits = static_cast<int>(m_workMode.dmBitsPerPel);
    m_savedModeHz = static_cast<int>(m_workMode.dmDisplayFrequency);
}

void FCDesert::setWorkMode(int width, int height, int bitsPerPel, int frequency)
{
    // A depth or rate of 0 (or less) asks for none: the driver keeps its own.
    m_workMode.dmSize = sizeof m_workMode;
    // Only members named in dmFields take effect, so what an earlier read left in m_workMode does
    // no harm.
    m_workMode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    m_workMode.dmPelsWidth = width;
    m_workMode.dmPelsHeight = height;
    m_workMode.dmBitsPerPel = bitsPerPel > 0 ? bitsPerPel : 0;
    m_workMode.dmDisplayFrequency = frequency > 0 ? frequency : 0;
    if (bitsPerPel > 0)
        m_workMode.dmFields |= DM_BITSPERPEL;
    if (frequency > 0)
        m_workMode.dmFields |= DM_DISPLAYFREQUENCY;
}

// Needs m_changedMonitor to be set. It reports no result: enterFullscreenMode answers
// fullscreenAttempted either way, and only m_displayModeChanged tells whether the switch took
// place.
void FCDesert::changeDisplayMode(int width, int height, int bitsPerPel, int frequency)
{
    setWorkMode(width, height, bitsPerPel, frequency);
    DisplaySystem& displays = displaysystem::current();
    const char* device = m_monitors[m_changedMonitor].szDevice;
    if (displays.changeDisplaySettings(device, &m_workMode, CDS_TEST) != DISP_CHANGE_SUCCESSFUL)
        return;
    // For this process only: the system puts the mode back when the process ends, however it
    // ends, and nothing is stored in the registry.
    if (displays.changeDisplaySettings(device, &m_workMode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL)
        return;
    shared::store(m_displayModeChanged, true);
    armCrashGuard();
}

int FCDesert::enterFullscreenMode(bool reload)
{
    // A second entry would save the full-screen mode as the present one, and the desktop's own
    // mode would be lost for the restore.
    if (shared::load(m_displayModeChanged))
        return fullscreenAlreadyChanged;
    if (hasFullscreenMonitor()) {
        const UxWindowConfig& config = m_currentConfig;
        m_changedMonitor = config.m_monitor;
        if (!config.differsFrom(m_displayModes[m_changedMonitor]))
            return fullscreenNoChange;
        // Must come before the change, since the restore relies on the values saved here.
        readPresentMode(m_changedMonitor);
        changeDisplayMode(config.m_width, config.m_height, static_cast<int>(m_displayModes[m_changedMonitor].dmBitsPerPel),
            m_fullscreenHz[m_changedMonitor]);
        return fullscreenAttempted;
    }

    if (reload)
        loadSettings(false);
    m_changedMonitor = m_gameMonitor;
    // Falls back from the game monitor to the current one, or to monitor 1 if there is only one;
    // the next test catches a current monitor that is not valid either.
    if (!isValidMonitor(m_changedMonitor))
        m_changedMonitor = m_monitorCount > 1 ? getCurrentMonitor(true) : 1;
    if (!isValidMonitor(m_changedMonitor))
        m_changedMonitor = 1;
    readPresentMode(m_changedMonitor);
    int width = 0;
    int height = 0;
    if (!pickFullscreenMode(m_changedMonitor, m_keepMonitorAspectRatio, width, height))
        return fullscreenNoMode;
    // Only the size counts: a mode that differs from the present one just in depth or rate causes
    // no switch.
    if (width == m_savedModeWidth && height == m_savedModeHeight)
        return fullscreenNoChange;
    changeDisplayMode(width, height, m_screenDepth, m_fullscreenHz[m_changedMonitor]);
    return fullscreenAttempted;
}

// True means that a change was pending, not that the system accepted the old mode;
// restoreAfterCrash waits for the desktop only in that case.
bool FCDesert::restoreDisplayMode()
{
    // Taken in one step: the crash guard may restore from another thread.
    if (!shared::exchange(m_displayModeChanged, false))
        return false;
    if (m_changedMonitor < 1 || m_changedMonitor >= tableSize)
        return true;
    // A saved rate of 0 is unknown, so the monitor's m_restoreHz stands in. If that is 0 too,
    // setWorkMode leaves the rate out of the request.
    int frequency = m_savedModeHz != 0 ? m_savedModeHz : m_restoreHz[m_changedMonitor];
    setWorkMode(m_savedModeWidth, m_savedModeHeight, m_savedModeBits, frequency);
    displaysystem::current().changeDisplaySettings(m_monitors[m_changedMonitor].szDevice, &m_workMode, 0);
    return true;
}
