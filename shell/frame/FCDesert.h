#pragma once
// The main frame: the program's top-level window. It holds the client window (which holds
// the scenario host), the window and full-screen state, the monitor and display-mode
// tables, the window configurations and the settings read at start, and the developer
// links. Everything here runs on the main thread.
//
// Files: FCDesert.cpp (construction, class answers, creation, close), FCDesertStartup.cpp
// (view size, save folder, start-up checks), FCDesertSystemMenu.cpp (menu, system
// commands), FCDesertSizing.cpp (size presets, placement, hit test), FCDesertMessages.cpp
// (application messages, keys), FCDesertMonitors.cpp (monitor tables and lookups, the
// drive and Direct3D tables), FCDesertDisplayModes.cpp (mode lists, the display-mode change
// and its restoring), FCDesertDesktop.cpp (icons and windows around a mode change, the
// restoring at the end and after a crash), FCDesertFullscreen.cpp (the configuration at
// start, the magnifier), FCDesertDisplayControls.cpp (Direct3D tests and the settings
// dialog's monitor controls), FCDesertWindowSettings.cpp and
// FCDesertWindowSettingsControls.cpp (the window settings dialog), FCDesertDialogs.cpp
// (message boxes and the About dialog), FCDesertDeveloper.cpp (editor link, scene
// clipboard, register viewer).

#include "shell/developer/RegisterWatchList.h"
#include "shell/frame/DesertSettings.h"
#include "shell/entry/PowerSavingSettings.h"

#include "engine/viewport/UxWindowConfig.h"

#include "core/containers/FCNList.h"
#include "core/threads/FCCriticalSection.h"
#include "core/text/FCIdString.h"
#include "core/values/FCRect.h"
#include "core/text/FCString.h"
#include "core/system/FCSystemInformation.h"
#include "core/window/FCAppWindow.h"
#include "core/window/dialogs/UxInfoDialog.h"

#include "core/Win32.h"

#include <d3d9.h>

class FCDesertClient;
class FCDialog;
class FCModelessDialog;
struct FCOasysLaunchInfo;

class FCDesert : public FCAppWindow {
public:
    // One display mode as the system lists it (five values copied from a DEVMODE).
    struct DEV_INFO_ {
        int m_bitsPerPel;
        int m_width;          // pixels
        int m_height;
        int m_displayFlags;
        int m_frequency;      // Hz; 0 or 1 the hardware's default
    };

    enum { tableSize = 10, driveCount = 26, suppressedMessageCount = 32 };
    enum DisplayState { stateWindowed = 0, stateMinimized = 1, stateMaximized = 2 };
    // clang-format off
    enum : int {
        configInUse = 0x01,             // window configurations in use
        configSettingsPending = 1 << 25,
        configFirstStart = 1 << 26,     // the next settings dialog runs in first-start mode
    };
    // clang-format on
    // enableSystemMenuItems bits.
    enum : int { itemWindowSettings = 1, itemSizeSubmenu = 2, itemAbout = 4 };
    // checkStartup answers.
    enum : int { startupGoOn = 0, startupOsDeclined = 1, startupGdiDeclined = 2 };

    FCDesert(HINSTANCE instance, const char* commandLine, int showCommand);
    // clang-format off
    ~FCDesert() override;                                         // 0

    // Window-class answers.
    UINT getClassStyle() const override;                          // 14
    HICON getIcon() const override;                               // 17
    HBRUSH getBackground() const override;                        // 19
    const char* getClassName() const override;                    // 21
    HICON getSmallIcon() const override;                          // 22
    const char* getTitle() const override;                        // 24
    DWORD getStyle() const override;                              // 25
    int getX() const override;                                    // 26
    int getY() const override;                                    // 27
    int getWidth() const override;                                // 28
    int getHeight() const override;                               // 29
    void onCreated() override;                                    // 35

    // Handled messages; WM_KEYDOWN (65) and WM_SIZING (72) keep the default handling.
    BOOL onClose() override;                                      // 36
    LRESULT onAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;   // 42
    LRESULT onSysCommand(WPARAM wParam, LPARAM lParam) override;  // 51
    LRESULT onSysKeyDown(WPARAM wParam, LPARAM lParam) override;  // 68
    LRESULT onSize(WPARAM wParam, LPARAM lParam) override;        // 71
    LRESULT onGetMinMaxInfo(WPARAM wParam, LPARAM lParam) override;       // 73
    LRESULT onWindowPosChanging(WPARAM wParam, LPARAM lParam) override;   // 77
    LRESULT onNcHitTest(WPARAM wParam, LPARAM lParam) override;   // 90
    // clang-format on

    // Start-up (called by the program entry before the window exists).
    void setDpMode(int dpMode) { m_dpMode = dpMode; }
    void setDebug(bool debug) { m_debug = debug; }
    void setViewSize(int width, int height, const FCString& userFolder);
    bool checkSaveFolder(DWORD waitMs, const char* systemDataName, const char* title);
    int checkStartup(const char* title);
    void shutdown();
    // The warning of free GDI resources below 80 %; false when the percentage passes.
    static bool gdiWarningText(const char* title, int percent, FCString& out);

    // Settings files.
    bool getConfigPath(FCString& out) const;
    void loadSettings(bool full);
    void saveSettings();
    void saveKeepAspectRatio();

    // Monitors, display modes, window configurations (FCDesertMonitors.cpp,
    // FCDesertDisplayModes.cpp, FCDesertFullscreen.cpp). The monitors and modes are the
    // display system's (shell/display/DisplaySystem.h).
    bool isValidMonitor(int monitor) const;
    bool hasFullscreenMonitor() const;
    int getWindowMonitor(MONITORINFOEXA* out);
    int getRectMonitor(const RECT& rect, MONITORINFOEXA* out);
    int getCurrentMonitor(bool useConfig);
    bool enumMonitors();
    // Filters of listDisplayModes.
    enum : int { modesAll = 0, modesSameShape = 1, modesHoldingView = 2, modesSameShapeHoldingView = 3 };
    int listDisplayModes(FCNList<DEV_INFO_>& list, int monitor, int filter);
    bool pickDisplayMode(FCNList<DEV_INFO_>& list, int& width, int& height) const;
    // The full-screen mode of the monitor: the smallest that holds the view, of the monitor's
    // shape when sameShape asks it and one is, else of any shape. False when none holds it.
    bool pickFullscreenMode(int monitor, bool sameShape, int& width, int& height);
    // enterFullscreenMode answers.
    enum : int { fullscreenAlreadyChanged = 0, fullscreenAttempted = 1, fullscreenNoChange = 2, fullscreenNoMode = 255 };
    int enterFullscreenMode(bool reload);
    bool restoreDisplayMode();
    void restoreDesktop();
    bool saveDesktopIcons();
    void restoreDesktopIcons();
    void rememberWindows();
    void restoreWindows();
    void applyWindowConfig(bool retry);
    int applyMagnify(bool fullscreenForm, bool sizeX1First);

    // What the window settings dialog asks (FCDesertDisplayControls.cpp). A monitor of 0 is
    // the primary one.
    bool canUseDirect3D(int monitor) const;
    bool hasFilterCaps(int monitor, DWORD mask) const;
    int fillFilterCombo(FCDialog& dialog, int control, int monitor) const;
    void fillMonitorCombo(FCDialog& dialog, int control, int selected) const;
    void setResolutionRadios(FCDialog& dialog, const UxWindowConfig& config) const;
    int getMonitorCount() const { return m_monitorCount; }
    int getPrimaryMonitor() const { return m_primaryMonitor; }
    // Monitor n's entry and its mode at start; n from 0 to tableSize - 1.
    const MONITORINFOEXA& getMonitorInfo(int monitor) const { return m_monitors[monitor]; }
    const DEVMODEA& getStartMode(int monitor) const { return m_displayModes[monitor]; }
    bool isDisplayModeChanged() const { return m_displayModeChanged; }
    int getChangedMonitor() const { return m_changedMonitor; }
    UxWindowConfig& getConfig(int monitor) { return m_configs[monitor]; }
    void setCurrentConfig(const UxWindowConfig& config) { m_currentConfig.assign(config); }

    // Window state and the system menu.
    void setStateMaximized();
    void setStateMinimized();
    void setStateWindowed();
    int enableSystemMenuItems(int flags, int mask);
    void setWindowSizePreset(int id);
    LRESULT trackSystemMenu(LPARAM lParam, bool fromMouse);
    void setModeFlags(bool firstStart);

    // Dialogs.
    void showMessage(HWND owner, const char* text, const char* caption, bool plain);
    bool askYesNo(HWND owner, const char* text, const char* caption);
    void showAbout();

    // The window settings dialog (FCDesertWindowSettings.cpp, its controls in
    // FCDesertWindowSettingsControls.cpp): the ten configurations edited on a copy, stored
    // when the player confirms. In first-start mode it cannot be cancelled.
    void runWindowSettings(bool firstStart);
    void initWindowSettingsDialog(FCDialog& dialog, UxWindowConfig& config, int monitor);
    void collectWindowSettings(FCDialog& dialog, UxWindowConfig& config, int monitor);
    void showWindowSettingsSummary(FCDialog& dialog, UxWindowConfig& config, int monitor, bool collect);
    // The monitor's modes of its depth and rate as width " x " height; the monitor used.
    int fillResolutionCombo(FCDialog& dialog, int id, int monitor, bool sameShape);
    static INT_PTR CALLBACK windowSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // Developer tools and the editor link. The watch operations take the register-watch
    // lock; the watching ones answer false when the list is full.
    HWND findEditorWindow() const;
    void clearSceneNameClipboard();
    void openRegisterWatch();
    bool isRegisterWatchOpen() const;
    void refreshRegisterWatch();
    void deleteRegisterWatch();
    bool watchRegister(int index, const char* description);
    bool watchRegisterRange(int first, int last, const char* description);
    void unwatchRegister(int index);
    void clearWatch();
    FCCriticalSection& getRegisterWatchLock() { return m_registerWatchLock; }
    // Under the lock: what the viewer shows.
    const RegisterWatchList& getRegisterWatch() const { return m_registerWatch; }
    FCString& getWatchListPath() { return m_watchListPath; }
    // Scenario code's editor requests, under the lock: the watch map to write the values
    // into while the viewer is open (else null), and the end of that writing, which
    // refreshes the viewer.
    FCIdStringMap* holdRegisterWatchMap();
    void releaseRegisterWatchMap();

    // What the client window and the scenario host read and set.
    FCOasysLaunchInfo* getOasysSettings() const;
    FCDesertClient* getClient() const { return m_client; }
    bool isEditorMode() const;
    int getViewWidth() const { return m_viewWidth; }
    int getViewHeight() const { return m_viewHeight; }
    const FCString& getUserFolder() const { return m_userFolder; }
    const FCString& getScenarioPath() const { return m_scenarioPath; }
    bool getDebug() const { return m_debug; }
    int getDisplayState() const { return m_displayState; }
    int getConfigFlags() const { return m_configFlags; }
    const UxWindowConfig& getCurrentConfig() const { return m_currentConfig; }
    void setHbxPath(const FCString& text) { m_hbxPath = text; }
    void setEditorValue(int value) { m_editorValue = value; }

protected:
    // The frame's width and height less the view's (the caption and borders).
    int extraWidth() const { return getWidth() - m_viewWidth; }
    int extraHeight() const { return getHeight() - m_viewHeight; }
    // Not resizable: the configuration's flag with a valid configuration, else the run mode.
    bool isFrameResizable() const;
    void extendSystemMenu();
    int findSizeSubmenu(HMENU systemMenu) const;
    void toggleKeepAspectRatio();
    void onMinimizeCommand();
    void onMaximizeCommand();
    void onRestoreCommand();
    void saveWindowRectUnless(int state);
    void setTopmost(bool topmost);
    void enterFullscreen();   // other windows recorded, icons saved, display mode changed
    void placeClient(bool maximized, int clientWidth, int clientHeight);
    bool placeOverMonitor(WINDOWPOS* position);
    void applyStartupWindowState();
    LRESULT copyPicture(HWND window);
    LRESULT onEditorRequest(WPARAM code, LPARAM lParam);
    void jumpToClipboardScene();
    LRESULT forwardToEditor(WPARAM wParam, LPARAM lParam);
    LRESULT onDragProbe(WPARAM code, LPARAM lParam);
    DesertSettingsFields settingsFields();
    void readMonitorTables();
    void findFirstCdromDrive();
    void readDirect3DCaps();

    static BOOL CALLBACK enumMonitorProc(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM frame);
    static BOOL CALLBACK enumMonitorProc2(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM frame);
    static BOOL CALLBACK enumWindowsProc(HWND window, LPARAM frame);
    BOOL onEnumMonitor(HMONITOR monitor);
    BOOL onEnumMonitor2(HMONITOR monitor);
    BOOL onEnumWindow(HWND window);
    // The next monitor of an enumeration into table, whose counter is count.
    BOOL addMonitor(HMONITOR monitor, MONITORINFOEXA* table, int& count, bool notePrimary);
    // The monitor's present mode into the working mode and the saved one.
    void readPresentMode(int monitor);
    // The working mode; a depth or rate that is not positive is left to the driver.
    void setWorkMode(int width, int height, int bitsPerPel, int frequency);
    // Tests the working mode with the given size, bits and rate on the changed monitor and
    // makes it when the test passes.
    void changeDisplayMode(int width, int height, int bitsPerPel, int frequency);
    bool takesPartInRecording(HWND window, FCString& title, FCString& className) const;
    void freeWindowRecords();
    // What the crash guard puts back: the display mode, then the icons and the windows.
    static void restoreAfterCrash(void* frame);
    void armCrashGuard();

    // clang-format off
    FCDesertClient*     m_client;                     // owned; null until created and after close
    FCSystemInformation m_systemInformation;          // its OS version serves the start-up checks
    PowerSavingSettings m_powerSaving;                // which of the three were on at start
    int                 m_monitorCount;               // the system's, taken at start
    int                 m_primaryMonitor;             // 1 until the enumeration marks one
    int                 m_enumCount;                  // monitors entered into m_monitors so far
    MONITORINFOEXA      m_monitors[tableSize];        // entry n for monitor n; filled at start
    DEVMODEA            m_displayModes[tableSize];    // monitor n's mode at start
    int                 m_enumCount2;                 // the same for the second table
    MONITORINFOEXA      m_monitors2[tableSize];       // refreshed before a maximised window is placed
    int                 m_gameMonitor;                // "gameMonitor"; -1: the current one
    int                 m_screenDepth;                // bits per pixel for full screen
    bool                m_keepMonitorAspectRatio;     // "keepMonitorAspectRatio"
    int                 m_sx;                         // pixels: the saved window position and size
    int                 m_sy;
    int                 m_sw;
    int                 m_sh;
    int                 m_fullscreenHz[tableSize];    // "fq", by monitor number
    int                 m_restoreHz[tableSize];       // "refq", by monitor number
    DEVMODEA            m_workMode;                   // for display-mode changes
    int                 m_changedMonitor;             // -1 when no mode is changed
    int                 m_savedModeWidth;             // the mode before the change
    int                 m_savedModeHeight;
    int                 m_savedModeBits;
    int                 m_savedModeHz;
    int                 m_cdromDrives[driveCount];    // 1 for each CD-ROM drive letter
    int                 m_firstCdromDrive;            // 0 for A; -1 when none
    POINT*              m_iconPositions;              // owned; desktop icons before a mode change
    int                 m_iconCount;
    int                 m_recordMode;                 // window recording: 0 count, 1 record, 2 restore
    int                 m_recordCount;
    int                 m_recordIndex;
    FCString*           m_recordTitles;               // owned arrays of m_recordCount
    FCString*           m_recordClassNames;
    FCRect*             m_recordRects;
    HWND*               m_recordHandles;
    bool                m_restoreIcons;               // "restoreIcon"
    bool                m_restoreWindows;             // "restoreWindow"
    bool                m_displayModeChanged;
    int                 m_displayState;               // DisplayState
    int                 m_previousDisplayState;
    bool                m_created;                    // set at the end of onCreated
    FCRect              m_savedWindowRect;            // before maximising or minimising
    bool                m_debug;                      // "debug"
    int                 m_viewWidth;                  // pixels
    int                 m_viewHeight;
    FCString            m_scenarioPath;               // /C or a bare value; the editor's window title
    FCString            m_hbxPath;                    // set by the editor request 12345
    int                 m_editorValue;                // set by the editor request 12346
    FCString            m_userFolder;                 // /U, else "USER_FOLDER"; empty when none
    UxInfoDialog        m_infoDialog;                 // 32 messages, text 1001, check box 1113
    int                 m_dpMode;                     // preset of missing configurations
    UxWindowConfig      m_currentConfig;
    UxWindowConfig      m_configs[tableSize];         // by monitor number
    D3DCAPS9            m_direct3DCaps[tableSize];    // by monitor number; zero when unknown
    int                 m_configFlags;                // configInUse, configSettingsPending, configFirstStart
    int                 m_sizeSubmenuPosition;        // of the size submenu in the system menu; -1 none
    FCCriticalSection   m_registerWatchLock;          // shared with the client's editor requests
    FCModelessDialog*   m_registerWatchDialog;        // owned; null while the viewer is closed
    FCString            m_watchListPath;              // the register list file last chosen
    RegisterWatchList   m_registerWatch;              // the map scenario code writes values into, and the viewer's edits
    // clang-format on

    friend struct LayoutCheck<FCDesert>;
};
// Modes are listed once each: all five values decide.
template<> struct FCListEquality<FCDesert::DEV_INFO_> {
    static bool equal(const FCDesert::DEV_INFO_& element, const FCDesert::DEV_INFO_& given)
    {
        return element.m_bitsPerPel == given.m_bitsPerPel && element.m_width == given.m_width &&
            element.m_height == given.m_height && element.m_displayFlags == given.m_displayFlags &&
            element.m_frequency == given.m_frequency;
    }
};
// Where each group of members begins; the watch map at the end is the library's own type,
// so the size is left open.
template<> struct LayoutCheck<FCDesert> {
    LAYOUT_OFFSET(FCDesert, m_client, 76);
    LAYOUT_OFFSET(FCDesert, m_systemInformation, 80);
    LAYOUT_OFFSET(FCDesert, m_powerSaving, 2840);
    LAYOUT_OFFSET(FCDesert, m_monitorCount, 2852);
    LAYOUT_OFFSET(FCDesert, m_monitors, 2864);
    LAYOUT_OFFSET(FCDesert, m_enumCount2, 5144);
    LAYOUT_OFFSET(FCDesert, m_gameMonitor, 5868);
    LAYOUT_OFFSET(FCDesert, m_screenDepth, 5872);
    LAYOUT_OFFSET(FCDesert, m_keepMonitorAspectRatio, 5876);
    LAYOUT_OFFSET(FCDesert, m_sx, 5880);
    LAYOUT_OFFSET(FCDesert, m_fullscreenHz, 5896);
    LAYOUT_OFFSET(FCDesert, m_workMode, 5976);
    LAYOUT_OFFSET(FCDesert, m_cdromDrives, 6152);
    LAYOUT_OFFSET(FCDesert, m_iconPositions, 6260);
    LAYOUT_OFFSET(FCDesert, m_recordMode, 6268);
    LAYOUT_OFFSET(FCDesert, m_restoreIcons, 6296);
    LAYOUT_OFFSET(FCDesert, m_displayState, 6300);
    LAYOUT_OFFSET(FCDesert, m_created, 6308);
    LAYOUT_OFFSET(FCDesert, m_savedWindowRect, 6312);
    LAYOUT_OFFSET(FCDesert, m_debug, 6332);
    LAYOUT_OFFSET(FCDesert, m_viewWidth, 6336);
    LAYOUT_OFFSET(FCDesert, m_scenarioPath, 6344);
    LAYOUT_OFFSET(FCDesert, m_hbxPath, 6356);
    LAYOUT_OFFSET(FCDesert, m_editorValue, 6368);
    LAYOUT_OFFSET(FCDesert, m_userFolder, 6372);
    LAYOUT_OFFSET(FCDesert, m_infoDialog, 6384);
    LAYOUT_OFFSET(FCDesert, m_dpMode, 6408);
    LAYOUT_OFFSET(FCDesert, m_currentConfig, 6412);
    LAYOUT_OFFSET(FCDesert, m_configs, 6444);
    LAYOUT_OFFSET(FCDesert, m_direct3DCaps, 6764);
    LAYOUT_OFFSET(FCDesert, m_configFlags, 9804);
    LAYOUT_OFFSET(FCDesert, m_sizeSubmenuPosition, 9808);
    LAYOUT_OFFSET(FCDesert, m_registerWatchLock, 9812);
};

