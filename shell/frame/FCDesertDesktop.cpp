// FCDesert: the desktop around a display-mode change: the icon positions of the desktop's
// list view and the other programs' windows are kept before the change and put back after
// the mode is restored, at the end of the program, and by the crash guard.

#include "shell/frame/FCDesert.h"

#include "shell/display/DesktopIconTransfer.h"
#include "shell/display/DisplaySystem.h"
#include "shell/entry/CrashGuard.h"

#include "core/threads/SharedWord.h"

#include <commctrl.h>

namespace {

// Window recording modes.
enum : int { recordCounting = 0, recordRecording = 1, recordRestoring = 2 };
const int spareRecords = 8;         // windows that may appear between counting and recording
const int titleBytes = 1024;

int listViewItemCount(HWND listView)
{
    return static_cast<int>(SendMessageA(listView, LVM_GETITEMCOUNT, 0, 0));
}

} // namespace

bool FCDesert::saveDesktopIcons()
{
    if (!m_restoreIcons)
        return true;
    HWND listView = displaysystem::current().findDesktopListView();
    if (listView == nullptr)
        return false;
    delete[] shared::exchange(m_iconPositions, nullptr);
    m_iconCount = 0;
    int count = listViewItemCount(listView);
    if (count <= 0)
        return false;
    POINT* positions = new POINT[count];
    bool read;
    if (m_systemInformation.osVersion().record().dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
        FCString failure;
        read = desktopicons::readThroughMapping(listView, positions, count, failure);
        if (!read)
            MessageBoxA(getHandle(), failure.text(), "FCString class", MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
    } else {
        read = desktopicons::readThroughProcessMemory(listView, positions, count);
    }
    if (!read) {
        delete[] positions;
        return false;
    }
    m_iconCount = count;
    shared::store(m_iconPositions, positions);
    armCrashGuard();
    return true;
}

void FCDesert::restoreDesktopIcons()
{
    POINT* positions = shared::exchange(m_iconPositions, nullptr);
    if (positions == nullptr)
        return;
    // Icons are put back by their index: once the desktop holds another number of icons the
    // indexes name other icons, and moving them would shuffle the desktop.
    HWND listView = displaysystem::current().findDesktopListView();
    if (listView != nullptr && listViewItemCount(listView) == m_iconCount) {
        for (int item = 0; item < m_iconCount; ++item)
            SendMessageA(listView, LVM_SETITEMPOSITION, item, MAKELPARAM(positions[item].x, positions[item].y));
    }
    delete[] positions;
    m_iconCount = 0;
}

BOOL CALLBACK FCDesert::enumWindowsProc(HWND window, LPARAM frame)
{
    return reinterpret_cast<FCDesert*>(frame)->onEnumWindow(window);
}

bool FCDesert::takesPartInRecording(HWND window, FCString& title, FCString& className) const
{
    if (window == getHandle() || !IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr)
        return false;
    char text[titleBytes] = {};
    if (GetWindowTextA(window, text, sizeof text) <= 0)
        return false;
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "Progman") == 0)
        return false;
    title = text;
    className = name;
    return true;
}

BOOL FCDesert::onEnumWindow(HWND window)
{
    FCString title;
    FCString className;
    if (!takesPartInRecording(window, title, className))
        return TRUE;
    switch (m_recordMode) {
    case recordCounting:
        ++m_recordCount;
        return TRUE;
    case recordRecording:
        if (m_recordIndex >= m_recordCount)
            return FALSE;
        if (IsIconic(window))
            return TRUE;
        m_recordTitles[m_recordIndex] = title;
        m_recordClassNames[m_recordIndex] = className;
        m_recordHandles[m_recordIndex] = window;
        GetWindowRect(window, &m_recordRects[m_recordIndex].rect());
        ++m_recordIndex;
        return TRUE;
    default:
        // Entries past the recorded ones hold no window and match none.
        for (int n = 0; n < m_recordCount; ++n) {
            if (m_recordHandles[n] == window && m_recordTitles[n] == title && m_recordClassNames[n] == className) {
                // Posted to a window of another thread: a program that does not answer
                // never holds the game up.
                const FCRect& place = m_recordRects[n];
                SetWindowPos(window, nullptr, place.left(), place.top(), place.width(), place.height(),
                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
                break;
            }
        }
        return ++m_recordIndex < m_recordCount ? TRUE : FALSE;
    }
}

void FCDesert::rememberWindows()
{
    if (!m_restoreWindows)
        return;
    freeWindowRecords();
    DisplaySystem& displays = displaysystem::current();
    m_recordMode = recordCounting;
    m_recordCount = 0;
    displays.enumTopLevelWindows(enumWindowsProc, reinterpret_cast<LPARAM>(this));
    m_recordCount += spareRecords;
    m_recordTitles = new FCString[m_recordCount];
    m_recordClassNames = new FCString[m_recordCount];
    m_recordRects = new FCRect[m_recordCount];
    m_recordHandles = new HWND[m_recordCount]();
    m_recordIndex = 0;
    m_recordMode = recordRecording;
    displays.enumTopLevelWindows(enumWindowsProc, reinterpret_cast<LPARAM>(this));
    armCrashGuard();
}

void FCDesert::freeWindowRecords()
{
    delete[] m_recordTitles;
    delete[] m_recordClassNames;
    delete[] m_recordRects;
    delete[] m_recordHandles;
    m_recordTitles = nullptr;
    m_recordClassNames = nullptr;
    m_recordRects = nullptr;
    m_recordHandles = nullptr;
}

void FCDesert::restoreWindows()
{
    // Taken in one step: the crash guard may restore from another thread.
    if (shared::exchange(m_recordMode, recordRestoring) == recordRestoring)
        return;
    if (m_recordTitles != nullptr && m_recordClassNames != nullptr && m_recordRects != nullptr &&
        m_recordHandles != nullptr) {
        m_recordIndex = 0;   // counts the windows taking part, matched or not
        displaysystem::current().enumTopLevelWindows(enumWindowsProc, reinterpret_cast<LPARAM>(this));
    }
    freeWindowRecords();
    shared::store(m_recordMode, recordCounting);
}

void FCDesert::restoreDesktop()
{
    Sleep(1000);   // the desktop lays itself out for the restored mode first
    restoreDesktopIcons();
    restoreWindows();
}

void FCDesert::shutdown()
{
    restoreDisplayMode();
    restoreDesktop();   // the pause follows the end in any case
    m_powerSaving.restore();
}

void FCDesert::armCrashGuard()
{
    crashguard::arm(crashguard::desktop, restoreAfterCrash, this);
}

void FCDesert::restoreAfterCrash(void* holder)
{
    auto* frame = static_cast<FCDesert*>(holder);
    if (frame->restoreDisplayMode())
        Sleep(1000);
    frame->restoreDesktopIcons();
    frame->restoreWindows();
}
