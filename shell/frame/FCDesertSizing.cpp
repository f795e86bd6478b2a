// FCDesert: the window-size presets, the placing of the client window, the frame's
// placement rules and its hit test.

#include "shell/frame/FCDesert.h"

#include "shell/client/FCDesertClient.h"
#include "shell/entry/RunModeFlags.h"

#include "resources/resource.h"

namespace {

const UINT stateChangedFlag = 0x8000;   // SWP_STATECHANGED: the change comes from a state change

struct SizePreset {
    int id;
    int width;    // pixels of client area
    int height;
};

const SizePreset fixedSizes[] = {
    { IDM_SIZE_1920X1200, 1920, 1200 }, { IDM_SIZE_1680X1050, 1680, 1050 }, { IDM_SIZE_1440X900, 1440, 900 },
    { IDM_SIZE_1366X768, 1366, 768 },   { IDM_SIZE_1280X800, 1280, 800 },   { IDM_SIZE_1920X1080, 1920, 1080 },
    { IDM_SIZE_1280X720, 1280, 720 },   { IDM_SIZE_1440X960, 1440, 960 },   { IDM_SIZE_1024X600, 1024, 600 },
};
static_assert(sizeof fixedSizes / sizeof fixedSizes[0] == IDM_SIZE_1024X600 - IDM_SIZE_1920X1200 + 1,
    "one size for each fixed-size command");

// A width x height rectangle centred in an area.
FCRect centred(int areaWidth, int areaHeight, int width, int height)
{
    FCRect rect;
    rect.setXYWH((areaWidth - width) / 2, (areaHeight - height) / 2, width, height);
    return rect;
}

} // namespace

void FCDesert::setWindowSizePreset(int id)
{
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER;
    if (id == 0) {
        // Sizing by one pixel and back makes the frame lay out its client again.
        int width = getWindowWidth();
        int height = getWindowHeight();
        SetWindowPos(getHandle(), nullptr, 0, 0, width + 1, height, flags);
        SetWindowPos(getHandle(), nullptr, 0, 0, width, height, flags);
        return;
    }
    int clientWidth = m_viewWidth;
    int clientHeight = m_viewHeight;
    switch (id) {
    case IDM_SIZE_X2:
        clientWidth = 2 * m_viewWidth;
        clientHeight = 2 * m_viewHeight;
        break;
    case IDM_SIZE_HALF:
        clientWidth = m_viewWidth / 2;
        clientHeight = m_viewHeight / 2;
        break;
    case IDM_SIZE_QUARTER:
        clientWidth = m_viewWidth / 4;
        clientHeight = m_viewHeight / 4;
        break;
    default:
        for (const SizePreset& preset : fixedSizes) {
            if (preset.id == id) {
                clientWidth = preset.width;
                clientHeight = preset.height;
            }
        }
        break;
    }
    SetWindowPos(getHandle(), nullptr, 0, 0, extraWidth() + clientWidth, extraHeight() + clientHeight, flags);
}

LRESULT FCDesert::onSize(WPARAM wParam, LPARAM lParam)
{
    if ((wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) && m_client != nullptr) {
        // A main view that the scenario named after the configuration was last handed over
        // is scaled from the next size on (the magnifier keeps what it has already), and its
        // output is made before the client's placing sizes it.
        applyMagnify(m_displayState == stateMaximized, false);
        placeClient(wParam == SIZE_MAXIMIZED, LOWORD(lParam), HIWORD(lParam));
    }
    return defaultProc(WM_SIZE, wParam, lParam);
}

void FCDesert::placeClient(bool maximized, int width, int height)
{
    FCRect view(0, 0, m_viewWidth, m_viewHeight);
    FCRect place = centred(width, height, m_viewWidth, m_viewHeight);
    if (hasFullscreenMonitor()) {
        const UxWindowConfig& config = m_currentConfig;
        if (config.isResizable()) {
            place = config.keepsAspect() ? view.fitAspect(width, height) : FCRect(0, 0, width, height);
        } else if (maximized && config.resolutionMode() == UxWindowConfig::resolutionGameWidth) {
            int fittedWidth = config.m_fittedWidth != 0 ? config.m_fittedWidth : m_viewWidth;
            int fittedHeight = config.m_fittedHeight != 0 ? config.m_fittedHeight : m_viewHeight;
            if (config.keepsAspect() && m_client->getClientHeight() < fittedHeight)
                fittedWidth = m_client->getClientWidth();
            place = centred(width, height, fittedWidth, fittedHeight);
        }
    } else if (::isResizable() && m_client->hasProxyView()) {
        place = m_keepMonitorAspectRatio ? view.fitAspect(width, height) : FCRect(0, 0, width, height);
    }
    m_client->move(place, TRUE, FALSE);
}

LRESULT FCDesert::onGetMinMaxInfo(WPARAM wParam, LPARAM lParam)
{
    // The client area may shrink to 16 by 12.
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize.x = extraWidth() + 16;
    info->ptMinTrackSize.y = extraHeight() + 12;
    return 0;
}

LRESULT FCDesert::onNcHitTest(WPARAM wParam, LPARAM lParam)
{
    LRESULT hit = DefWindowProcA(getHandle(), WM_NCHITTEST, wParam, lParam);
    // A frame of fixed size only moves: its sizing borders act as plain borders.
    if (!isFrameResizable() && hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
        return HTBORDER;
    return hit;
}

LRESULT FCDesert::onWindowPosChanging(WPARAM wParam, LPARAM lParam)
{
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    bool valid = hasFullscreenMonitor();
    if (m_displayState == stateMaximized && (valid || !::isResizable())) {
        if ((position->flags & SWP_NOMOVE) && (position->flags & SWP_NOSIZE))
            return defaultProc(WM_WINDOWPOSCHANGING, wParam, lParam);
        placeOverMonitor(position);
        return 0;
    }
    bool needsNoModeChange = valid && !m_currentConfig.differsFrom(m_displayModes[m_currentConfig.m_monitor]);
    if (m_displayState == stateMinimized || (!valid && ::isResizable()) || needsNoModeChange)
        return defaultProc(WM_WINDOWPOSCHANGING, wParam, lParam);

    // Windowed at a fixed size: the saved size holds.
    if (!(position->flags & SWP_NOMOVE) || !(position->flags & SWP_NOSIZE)) {
        position->cx = m_savedWindowRect.width();
        position->cy = m_savedWindowRect.height();
        if ((position->flags & stateChangedFlag) || (position->x <= 0 && position->y <= 0)) {
            position->x = m_savedWindowRect.left();
            position->y = m_savedWindowRect.top();
        } else {
            position->flags |= SWP_NOSIZE;
        }
    }
    return defaultProc(WM_WINDOWPOSCHANGING, wParam, lParam);
}

bool FCDesert::placeOverMonitor(WINDOWPOS* position)
{
    enumMonitors();
    int monitor;
    if (hasFullscreenMonitor())
        monitor = m_currentConfig.m_monitor;
    else if (m_displayModeChanged && isValidMonitor(m_changedMonitor))
        monitor = m_changedMonitor;
    else
        monitor = getWindowMonitor(nullptr);
    if (monitor < 1 || monitor > m_enumCount2)
        return false;
    // The client area covers the monitor; caption and borders lie outside it.
    const RECT& screen = m_monitors2[monitor].rcMonitor;
    int caption = GetSystemMetrics(SM_CYCAPTION);
    int border = extraWidth() / 2;
    int top = (extraHeight() - caption) / 2;
    position->flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    position->x = screen.left - border;
    position->y = screen.top - top - caption;
    position->cx = (screen.right - screen.left) + 2 * border;
    position->cy = (screen.bottom - screen.top) + 2 * top + caption;
    return true;
}
