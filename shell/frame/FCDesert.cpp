// FCDesert: construction, the window-class answers, creation and close, the settings
// forwarders and the display-state helpers.

#include "shell/frame/FCDesert.h"

#include "shell/entry/AppStrings.h"
#include "shell/entry/CommandLineSwitches.h"
#include "shell/entry/CrashGuard.h"
#include "shell/client/FCDesertClient.h"
#include "shell/entry/RunModeFlags.h"

#include "engine/host/FCOasys.h"

#include "core/window/dialogs/FCModelessDialog.h"

#include "resources/resource.h"

#include <cstring>

namespace {

const DWORD editorStyle = 0x82CA0000;   // popup, clip children, caption, system menu, minimise box
const DWORD gameStyle = 0x82CF0000;     // the same with sizing frame and maximise box

bool shiftHeld()
{
    return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
}

// A close that waits for a modal dialog or box to end is made again on this timer.
const UINT_PTR closeAgainTimer = 1;
const UINT closeAgainMs = 100;

struct OwnedWindowSearch {
    HWND frame;
    bool found;
};

BOOL CALLBACK findEnabledOwnedWindow(HWND window, LPARAM search)
{
    auto* wanted = reinterpret_cast<OwnedWindowSearch*>(search);
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner != nullptr && GetAncestor(owner, GA_ROOT) == wanted->frame && IsWindowEnabled(window)
        && IsWindowVisible(window)) {
        wanted->found = true;
        return FALSE;
    }
    return TRUE;
}

// A modal dialog or box of this thread runs over the frame: the frame is disabled while a
// window that it owns is not. A frame disabled by scenario code alone is not waited for.
bool modalRunsOver(HWND frame)
{
    if (IsWindowEnabled(frame))
        return false;
    OwnedWindowSearch search = {frame, false};
    EnumThreadWindows(GetCurrentThreadId(), findEnabledOwnedWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CALLBACK closeAgain(HWND frame, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(frame, timer);
    PostMessageA(frame, WM_CLOSE, 0, 0);
}

} // namespace

FCDesert::FCDesert(HINSTANCE instance, const char* commandLine, int showCommand)
    : FCAppWindow(instance, commandLine, showCommand),
      m_client(nullptr),
      m_monitorCount(1), m_primaryMonitor(1), m_enumCount(0), m_enumCount2(0),
      m_gameMonitor(-1), m_screenDepth(0), m_keepMonitorAspectRatio(false),
      m_sx(0), m_sy(0), m_sw(0), m_sh(0),
      m_changedMonitor(-1), m_savedModeWidth(0), m_savedModeHeight(0), m_savedModeBits(0), m_savedModeHz(0),
      m_firstCdromDrive(-1), m_iconPositions(nullptr), m_iconCount(0),
      m_recordMode(0), m_recordCount(0), m_recordIndex(0),
      m_recordTitles(nullptr), m_recordClassNames(nullptr), m_recordRects(nullptr), m_recordHandles(nullptr),
      m_restoreIcons(true), m_restoreWindows(true), m_displayModeChanged(false),
      m_displayState(stateWindowed), m_previousDisplayState(stateWindowed), m_created(false),
      m_debug(false), m_viewWidth(640), m_viewHeight(480), m_editorValue(0),
      m_dpMode(0), m_configFlags(configInUse), m_sizeSubmenuPosition(-1), m_registerWatchDialog(nullptr)
{
    std::memset(m_monitors, 0, sizeof m_monitors);
    std::memset(m_monitors2, 0, sizeof m_monitors2);
    std::memset(m_displayModes, 0, sizeof m_displayModes);
    for (int n = 0; n < tableSize; ++n) {
        m_monitors[n].cbSize = sizeof(MONITORINFOEXA);
        m_monitors2[n].cbSize = sizeof(MONITORINFOEXA);
        m_displayModes[n].dmSize = sizeof(DEVMODEA);
        m_fullscreenHz[n] = 0;
        m_restoreHz[n] = 0;
    }
    std::memset(&m_workMode, 0, sizeof m_workMode);
    m_workMode.dmSize = sizeof(DEVMODEA);
    for (int& drive : m_cdromDrives)
        drive = 0;
    std::memset(m_direct3DCaps, 0, sizeof m_direct3DCaps);
    m_infoDialog.init(suppressedMessageCount, IDC_MESSAGE_TEXT, IDC_DO_NOT_SHOW_AGAIN);

    // A later value replaces an earlier one.
    readCommandLine(commandLine,
        [this](char letter, FCIdString& value) {
            if (letter == 'C')
                m_scenarioPath = value;
            else if (letter == 'U')
                m_userFolder = value;
        },
        [this](FCIdString& value) { m_scenarioPath = value; });
}

FCDesert::~FCDesert()
{
    crashguard::disarm(crashguard::desktop, this);
    delete m_client;
    m_client = nullptr;
    // The viewer's end forgets its object; it must not come after the frame's.
    if (isRegisterWatchOpen())
        DestroyWindow(m_registerWatchDialog->getHandle());
    delete m_registerWatchDialog;
    delete[] m_iconPositions;
    delete[] m_recordTitles;
    delete[] m_recordClassNames;
    delete[] m_recordRects;
    delete[] m_recordHandles;
}

UINT FCDesert::getClassStyle() const
{
    return CS_VREDRAW | CS_HREDRAW | CS_BYTEALIGNCLIENT;
}

HICON FCDesert::getIcon() const
{
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_GAME), IMAGE_ICON, 32, 32, 0));
}

HBRUSH FCDesert::getBackground() const
{
    return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
}

const char* FCDesert::getClassName() const
{
    return appWindowClassName.text();
}

HICON FCDesert::getSmallIcon() const
{
    return nullptr;
}

const char* FCDesert::getTitle() const
{
    return appTitle.text();
}

DWORD FCDesert::getStyle() const
{
    return isEditorMode() ? editorStyle : gameStyle;
}

int FCDesert::getX() const
{
    return shiftHeld() ? 0 : m_sx;
}

int FCDesert::getY() const
{
    return shiftHeld() ? 0 : m_sy;
}

int FCDesert::getWidth() const
{
    return m_viewWidth + 2 * GetSystemMetrics(isEditorMode() ? SM_CXFIXEDFRAME : SM_CXSIZEFRAME);
}

int FCDesert::getHeight() const
{
    int frame = GetSystemMetrics(isEditorMode() ? SM_CYFIXEDFRAME : SM_CYSIZEFRAME);
    return m_viewHeight + 2 * frame + GetSystemMetrics(SM_CYCAPTION);
}

void FCDesert::onCreated()
{
    for (int n = 1; n <= m_monitorCount && n < tableSize; ++n) {
        if (m_displayModes[n].dmBitsPerPel <= 8) {
            MessageBoxA(getHandle(),
                "２５６色以下のモードで動作しているモニタが存在しています。\n"
                "このゲームはハイカラー以上の設定になっているモニタでしか、\n"
                "動作しませんのでご注意下さい。",
                "game Manager", MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
            break;
        }
    }

    // The client's creation makes the host and starts the scenario; a scenario DLL that
    // cannot be loaded throws out of here to the program entry.
    m_client = new FCDesertClient(getHandle(), this);
    if (m_client->create() && isLive())
        PostMessageA(getHandle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(getClientWidth(), getClientHeight()));

    if (!isEditorMode()) {
        loadSettings(false);
        extendSystemMenu();
    }

    getWindowRect(&m_savedWindowRect);
    if (m_savedWindowRect.width() != getWidth() || m_savedWindowRect.height() != getHeight())
        m_savedWindowRect.setXYWH(m_savedWindowRect.left(), m_savedWindowRect.top(), getWidth(), getHeight());

    applyWindowConfig(false);
    m_created = true;
}

BOOL FCDesert::onClose()
{
    // Such a dialog runs inside a handler of the client or the host, which the close deletes
    // (the scenario's end closes the frame while the player may have one open): the close
    // is made once it has ended.
    if (modalRunsOver(getHandle())) {
        SetTimer(getHandle(), closeAgainTimer, closeAgainMs, closeAgain);
        return 0;
    }
    // The client window posts WM_CLOSE once the scenario has ended. Another program's while
    // it runs (a task list's End Task) would wait for a scenario thread that may be inside
    // a request to this very thread: the scenario is ended as a confirmed close ends it, and
    // its end closes the window.
    FCOasys* host = m_client != nullptr ? m_client->getHost() : nullptr;
    if (host != nullptr && host->m_scenarioThread.isRunning()) {
        host->endScenario();
        return 0;
    }
    saveSettings();
    delete m_client;   // ends the host's threads
    m_client = nullptr;
    return 1;
}

bool FCDesert::getConfigPath(FCString& out) const
{
    return DesertSettings::getConfigPath(m_userFolder, out);
}

DesertSettingsFields FCDesert::settingsFields()
{
    // The settings index the frame's tables by their own counts.
    static_assert(int(tableSize) == int(DesertSettingsFields::configCount)
            && int(tableSize) == int(DesertSettingsFields::frequencyCount)
            && int(suppressedMessageCount) == int(DesertSettingsFields::suppressedMessageCount),
        "the settings' counts are the frame's table sizes");
    return { this, &m_userFolder, m_dpMode, &m_configFlags, &m_currentConfig, m_configs, &m_sx, &m_sy, &m_sw,
             &m_sh, &m_screenDepth, &m_gameMonitor, m_fullscreenHz, m_restoreHz, &m_keepMonitorAspectRatio,
             &m_restoreWindows, &m_restoreIcons, &m_infoDialog.suppressedMessages() };
}

void FCDesert::loadSettings(bool full)
{
    DesertSettings::loadSettings(settingsFields(), full);
}

void FCDesert::saveSettings()
{
    DesertSettings::saveSettings(settingsFields(), getHandle(), m_client != nullptr);
}

void FCDesert::saveKeepAspectRatio()
{
    DesertSettings::saveKeepAspectRatio(settingsFields());
}

bool FCDesert::isEditorMode() const
{
    return ::isEditorMode();
}

bool FCDesert::isValidMonitor(int monitor) const
{
    return monitor >= 1 && monitor <= m_monitorCount;
}

bool FCDesert::hasFullscreenMonitor() const
{
    return (m_configFlags & configInUse) != 0 && m_currentConfig.isValid() &&
        isValidMonitor(m_currentConfig.m_monitor);
}

bool FCDesert::isFrameResizable() const
{
    return hasFullscreenMonitor() ? m_currentConfig.isResizable() : ::isResizable();
}

void FCDesert::setStateMaximized()
{
    m_previousDisplayState = m_displayState;
    m_displayState = stateMaximized;
}

void FCDesert::setStateMinimized()
{
    m_previousDisplayState = m_displayState;
    m_displayState = stateMinimized;
}

void FCDesert::setStateWindowed()
{
    m_previousDisplayState = m_displayState;
    m_displayState = stateWindowed;
}

void FCDesert::setModeFlags(bool firstStart)
{
    m_configFlags |= configSettingsPending;
    if (firstStart)
        m_configFlags |= configFirstStart;
}

FCOasysLaunchInfo* FCDesert::getOasysSettings() const
{
    if (m_client == nullptr || m_client->getHost() == nullptr)
        return nullptr;
    return m_client->getHost()->getLaunchInfo();
}
