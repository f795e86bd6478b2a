// FCDesert: the entries added to the system menu, their enabled states, the tracking of
// the menu and the system commands.

#include "shell/frame/FCDesert.h"

#include "shell/entry/RunModeFlags.h"

#include "core/window/FCMenu.h"

#include "resources/resource.h"

namespace {

const char keepAspectInformation[] =
    "この機能を有効にすると、最大化時の画面モードが、\n\n"
    "１．そのモニタで表示可能な、\n"
    "２．現在の画面モードと同じ縦横比率を持った解像度のうち\n"
    "３．ゲーム画面のすべてが表示可能で、かつその大きさに最も近いもの\n\n"
    "になります。そのため、モニタによっては、まったく解像度が切り替わらない場合もありますのでご了承下さい。"
    "余った領域は黒で塗りつぶされます。";

// The entries' texts and popups come from the menu template of the resources.
class SystemMenuTemplate {
public:
    SystemMenuTemplate() : m_menu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_SYSTEM_MENU))) {}

    // The position counts the template's top-level entries from 0. Texts are cut to 127 bytes, and
    // the zeroed buffer turns a failed read into an empty string.
    FCString popupText(int position) const
    {
        char text[128] = {};
        GetMenuStringA(m_menu.get(), position, text, sizeof text, MF_BYPOSITION);
        return FCString(text);
    }

    // A copy of one popup of the template, owned by the caller.
    HMENU copyPopup(int position) const
    {
        // The template's popup is destroyed together with m_menu, while the system menu keeps what
        // is appended to it, hence a copy. A position without a popup gives null here, skips the
        // loop and yields an empty popup.
        HMENU source = GetSubMenu(m_menu.get(), position);
        HMENU popup = CreatePopupMenu();
        for (int item = 0; source != nullptr && item < GetMenuItemCount(source); ++item) {
            UINT id = GetMenuItemID(source, item);
            // Separators in the template carry id 0, so the id tells them from commands.
            if (id == 0) {
                AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            char text[128] = {};
            GetMenuStringA(source, item, text, sizeof text, MF_BYPOSITION);
            AppendMenuA(popup, MF_STRING, id, text);
        }
        return popup;
    }

    void appendPopup(HMENU menu, int position, UINT flags) const
    {
        // Once appended, the popup belongs to the menu and goes with it. After a failed append
        // nobody else owns it, so it is destroyed here.
        HMENU popup = copyPopup(position);
        if (!AppendMenuA(menu, MF_POPUP | flags, reinterpret_cast<UINT_PTR>(popup), popupText(position).text()))
            DestroyMenu(popup);
    }

    void appendCommand(HMENU menu, UINT id, UINT flags) const
    {
        char text[128] = {};
        // The text is looked up by command id inside the commands popup, so the order of the
        // template's entries does not matter.
        GetMenuStringA(GetSubMenu(m_menu.get(), IDR_SYSTEM_MENU_COMMANDS), id, text, sizeof text, MF_BYCOMMAND);
        AppendMenuA(menu, MF_STRING | flags, id, text);
    }

private:
    destroyMenuHandle m_menu;   // owned
};

void setItemEnabled(HMENU menu, UINT item, UINT byWhat, bool enabled)
{
    EnableMenuItem(menu, item, byWhat | (enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace

// Appends to the window's own copy of the system menu, which GetSystemMenu hands out when its
// second argument is FALSE. Each call appends the whole set again, so one call per menu is enough.
void FCDesert::extendSystemMenu()
{
    SystemMenuTemplate entries;
    HMENU menu = GetSystemMenu(getHandle(), FALSE);
    UINT sizeFlags = m_currentConfig.isResizable() ? 0 : MF_GRAYED;
    AppendMenuA(menu, MF_SEPARATOR, 0xFFFF, nullptr);
    // The count before appending is the index the size popup will get. With seven entries at the
    // start, the separator takes index 7, the count is 8 and the popup lands at position 8.
    m_sizeSubmenuPosition = GetMenuItemCount(menu);
    entries.appendPopup(menu, IDR_SYSTEM_MENU_SIZES, sizeFlags);
    entries.appendCommand(menu, IDM_WINDOW_SETTINGS, m_displayState == stateMaximized ? MF_GRAYED : 0);
    // A scenario path brings the register view, the scenario editing and the developer sizes.
    // Debug mode without a path brings the register view alone.
    if (m_scenarioPath.length() != 0) {
        entries.appendCommand(menu, IDM_VIEW_REGISTERS, 0);
        entries.appendCommand(menu, IDM_EDIT_SCENARIO, 0);
        entries.appendPopup(menu, IDR_SYSTEM_MENU_DEVELOPER_SIZES, sizeFlags);
    } else if (m_debug) {
        entries.appendCommand(menu, IDM_VIEW_REGISTERS, 0);
    }
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    entries.appendCommand(menu, IDM_ABOUT, 0);
    DrawMenuBar(getHandle());
}

// A popup entry has no command id to search for, so it is found by its text. Both sides are read
// through 128-byte buffers and are therefore cut alike. Returns -1 when no entry matches.
int FCDesert::findSizeSubmenu(HMENU menu) const
{
    FCString sizeText = SystemMenuTemplate().popupText(IDR_SYSTEM_MENU_SIZES);
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        char text[128] = {};
        // Separators have no text. The length test keeps them from matching if the template's text
        // could not be read and is empty.
        if (GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION) > 0 && sizeText == text)
            return position;
    }
    return -1;
}

// Sets the entries whose bit is in mask to the state of the same bit in flags, and leaves the
// others alone. With flags itemAbout and all three bits in mask, About is enabled and the other
// two are greyed. The result holds the earlier enabled bits of all three entries, whatever the
// mask.
int FCDesert::enableSystemMenuItems(int flags, int mask)
{
    if (m_sizeSubmenuPosition < 0)
        return 0;
    HMENU menu = GetSystemMenu(getHandle(), FALSE);
    // The size popup is addressed by position, which shifts when entries before it come or go, so
    // it is searched again on each call. If the search fails, the last known position stays in
    // use.
    int sizePosition = findSizeSubmenu(menu);
    if (sizePosition >= 0)
        m_sizeSubmenuPosition = sizePosition;
    struct Item {
        int bit;
        UINT item;
        UINT byWhat;
    };
    const Item items[] = {
        { itemWindowSettings, IDM_WINDOW_SETTINGS, MF_BYCOMMAND },
        { itemSizeSubmenu, static_cast<UINT>(m_sizeSubmenuPosition), MF_BYPOSITION },
        { itemAbout, IDM_ABOUT, MF_BYCOMMAND },
    };
    int previous = 0;
    for (const Item& entry : items) {
        bool enabled = isMenuItemEnabled(menu, entry.item, entry.byWhat == MF_BYPOSITION) == 1;
        if (enabled)
            previous |= entry.bit;
        bool wanted = (flags & entry.bit) != 0;
        if ((mask & entry.bit) != 0 && wanted != enabled)
            setItemEnabled(menu, entry.item, entry.byWhat, wanted);
    }
    return previous;
}

// Shows the menu at the client area's top left corner, after setting the standard entries from
// m_displayState. A chosen command is sent back as WM_SYSCOMMAND and so reaches the window like a
// directly issued one.
LRESULT FCDesert::trackSystemMenu(LPARAM lParam, bool fromMouse)
{
    HMENU menu = GetSystemMenu(getHandle(), FALSE);
    bool maximized = m_displayState == stateMaximized;
    bool minimized = m_displayState == stateMinimized;
    setItemEnabled(menu, SC_RESTORE, MF_BYCOMMAND, maximized || minimized);
    setItemEnabled(menu, SC_MOVE, MF_BYCOMMAND, !maximized && !minimized);
    setItemEnabled(menu, SC_SIZE, MF_BYCOMMAND, !maximized && !minimized);
    setItemEnabled(menu, SC_MINIMIZE, MF_BYCOMMAND, !minimized);
    setItemEnabled(menu, SC_MAXIMIZE, MF_BYCOMMAND, !maximized);
    setItemEnabled(menu, SC_CLOSE, MF_BYCOMMAND, true);

    POINT origin = { 0, 0 };
    ClientToScreen(getHandle(), &origin);
    // TrackPopupMenu returns only when the menu has closed, so this start time measures how long
    // it was open. The unsigned difference also survives the counter's wrap: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    DWORD openedMs = GetTickCount();
    // TPM_RETURNCMD makes the choice the return value instead of a message to the window. Zero
    // means that nothing was chosen.
    UINT command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, origin.x, origin.y, 0,
        getHandle(), nullptr);
    if (command != 0)
        return sendMessage(WM_SYSCOMMAND, command, lParam);
    // A second click on the icon within the double-click time closes, as a double click would.
    if (fromMouse && GetTickCount() - openedMs <= GetDoubleClickTime()) {
        POINT cursor = {};
        GetCursorPos(&cursor);
        // The cursor may have moved elsewhere before the menu closed, so the hit test confirms
        // that it is still on the icon.
        if (sendMessage(WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y)) == HTSYSMENU)
            sendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
}

// Handles the added commands completely. For minimize, maximize and restore, the handlers run
// first and defaultProc then changes the window itself, so they still see the old window rectangle
// and display state.
LRESULT FCDesert::onSysCommand(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case IDM_ABOUT:
        showAbout();
        return 0;
    case IDM_KEEP_ASPECT_RATIO:
        toggleKeepAspectRatio();
        return 0;
    case IDM_VIEW_REGISTERS:
        openRegisterWatch();
        return 0;
    case IDM_WINDOW_SETTINGS:
        // The first-start flag is read here and cleared below, after the modal dialog has ended.
        // The entries are set in between because the dialog can change m_currentConfig.
        runWindowSettings((m_configFlags & configFirstStart) != 0);
        enableSystemMenuItems(m_currentConfig.isResizable() ? itemWindowSettings | itemSizeSubmenu : itemWindowSettings,
            itemWindowSettings | itemSizeSubmenu);
        m_configFlags &= ~(configSettingsPending | configFirstStart);
        return 0;
    default:
        break;
    }
    if (wParam >= IDM_SIZE_FIRST && wParam <= IDM_SIZE_1024X600) {
        setWindowSizePreset(static_cast<int>(wParam));
    } else if (wParam >= 0xF000) {
        // Windows uses the low four bits of a system command internally, so they are masked off
        // before comparing. 0xF012, for example, compares as 0xF010.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            onMinimizeCommand();
            break;
        case SC_MAXIMIZE:
            onMaximizeCommand();
            break;
        case SC_RESTORE:
            onRestoreCommand();
            break;
        case SC_MOUSEMENU:
            return trackSystemMenu(lParam, true);
        case SC_KEYMENU:
            // lParam holds the key pressed with Alt. Only Alt+Space opens the menu here, other
            // keys go on to defaultProc.
            if (lParam == ' ')
                return trackSystemMenu(lParam, false);
            break;
        default:
            break;
        }
    }
    return defaultProc(WM_SYSCOMMAND, wParam, lParam);
}

// Keeps the check mark and the member in step and saves the new value in both directions. The
// explanation appears only when the option is switched on.
void FCDesert::toggleKeepAspectRatio()
{
    HMENU menu = GetSystemMenu(getHandle(), FALSE);
    if (m_keepMonitorAspectRatio) {
        CheckMenuItem(menu, IDM_KEEP_ASPECT_RATIO, MF_BYCOMMAND | MF_UNCHECKED);
        m_keepMonitorAspectRatio = false;
    } else {
        CheckMenuItem(menu, IDM_KEEP_ASPECT_RATIO, MF_BYCOMMAND | MF_CHECKED);
        m_keepMonitorAspectRatio = true;
        m_infoDialog.show(getHandle(), IDD_INFORMATION, 1, keepAspectInformation, "game Information");
    }
    saveKeepAspectRatio();
}

// The saved rectangle is meant for the windowed state. Minimizing passes stateMaximized and
// maximizing passes stateMinimized, so neither a full-screen nor an iconic rectangle overwrites
// it.
void FCDesert::saveWindowRectUnless(int state)
{
    if (m_displayState != state)
        getWindowRect(&m_savedWindowRect);
}

void FCDesert::setTopmost(bool topmost)
{
    SetWindowPos(getHandle(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Both recordings come before the mode change, because Windows may move windows and icons when the
// resolution changes.
void FCDesert::enterFullscreen()
{
    rememberWindows();
    saveDesktopIcons();
    enterFullscreenMode(true);
}

void FCDesert::onMinimizeCommand()
{
    bool resizable = ::isResizable();
    if (hasFullscreenMonitor()) {
        enableSystemMenuItems(0, itemWindowSettings | itemSizeSubmenu | itemAbout);
        resizable = m_currentConfig.isResizable();
    }
    if (!resizable)
        saveWindowRectUnless(stateMaximized);
    // A resizable window never switched the display mode, so there is nothing to restore. The
    // desktop is restored last, and only if the mode really changed back.
    bool restoredMode = !resizable && restoreDisplayMode();
    setStateMinimized();
    setTopmost(false);
    if (restoredMode)
        restoreDesktop();
}

void FCDesert::onMaximizeCommand()
{
    // With a full-screen monitor both kinds of window are handled here, and only the fixed-size
    // one switches the display mode. Without one, a resizable window is left to defaultProc alone.
    if (hasFullscreenMonitor()) {
        if (!m_currentConfig.isResizable()) {
            saveWindowRectUnless(stateMinimized);
            enterFullscreen();
        }
        setStateMaximized();
        applyMagnify(true, false);
        setTopmost(true);
        enableSystemMenuItems(itemAbout, itemWindowSettings | itemSizeSubmenu | itemAbout);
    } else if (!::isResizable()) {
        saveWindowRectUnless(stateMinimized);
        enterFullscreen();
        setStateMaximized();
        setTopmost(true);
    }
}

void FCDesert::onRestoreCommand()
{
    // Must be read before the state setters below change it. A window minimized while maximized
    // returns to maximized, not to windowed.
    bool fromMaximizedIcon = m_displayState == stateMinimized && m_previousDisplayState == stateMaximized;
    bool resizable = isFrameResizable();
    if (hasFullscreenMonitor()) {
        const int all = itemWindowSettings | itemSizeSubmenu | itemAbout;
        // Minimizing greyed all three entries. Going back to maximized brings back About only,
        // since the settings and the sizes stay greyed while maximized.
        if (fromMaximizedIcon)
            enableSystemMenuItems(itemAbout, itemAbout);
        else
            enableSystemMenuItems(resizable ? all : itemWindowSettings | itemAbout, all);
    }
    if (fromMaximizedIcon) {
        // Minimizing gave the desktop its own display mode back, so a fixed-size window has to
        // enter full screen again.
        if (!resizable)
            enterFullscreen();
        setStateMaximized();
        setTopmost(true);
        return;
    }
    bool restoredMode = !resizable && restoreDisplayMode();
    setStateWindowed();
    setTopmost(false);
    if (restoredMode)
        restoreDesktop();
    applyMagnify(false, false);
}
