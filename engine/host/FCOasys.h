#pragma once
// The scenario host: one per client window, reached through FCOasys::instance. It owns the
// window thread, which creates, owns and pumps every window the scenario asks for and turns
// clicks and keys into input codes, and the scenario thread, which runs the chain of
// entries exported by the resident and scenario DLLs. Other threads reach the window thread
// only by the thread messages below and wait on the host's events. The host also replaces
// the top-level window's procedure, so that keys reach an armed input wait, the player's
// close request ends the scenario first, and the register monitor can attach.
//
// The scenario DLLs act on this object directly: its member order and widths, the thread
// messages and the entry signatures are part of the interface with them. Their own copy of
// this class's code runs on their threads, so nothing here that they call may depend on
// program-wide variables.
//
// Section index of the implementation:
//   FCOasys.cpp                  construction, destruction, DLLs, the scenario's start
//   FCOasysScenarioThread.cpp    the entry chain
//   FCOasysWindowThread.cpp      the window thread's loop, drags and input codes
//   FCOasysWindows.cpp           the window factory, destruction, searches, popup menus
//   FCOasysViewports.cpp         the factory's viewports and popups
//   FCOasysRequests.cpp          requester side: window requests, input waits
//   FCOasysMainWindow.cpp        the top-level window's procedure and the close decision
//   FCOasysMonitor.cpp           the register monitor's requests, forgetting the scenario

#include "engine/host/FCOasysLaunchInfo.h"

#include "core/window/FCVWin.h"
#include "core/threads/FCCriticalSection.h"
#include "core/system/FCDll.h"
#include "core/threads/FCEvent.h"
#include "core/text/FCString.h"
#include "core/threads/FCThread.h"
#include "core/threads/SharedWord.h"
#include "core/containers/FCXList.h"
#include "core/Win32.h"

#include <exception>

class FCReg;
class FCScenario;
struct FCWindowDescriptor;
struct FCPopupMenuRequest;

class FCOasys {
public:
    // Thread messages of the window thread (posted with a null window). Those marked noted
    // come only from the host's own code and carry its note (core/threads/OwnMessages.h);
    // the others come from scenario code as well, which runs its own copy of the requesters.
    enum : UINT {
        msgQuit = 0x464,             // noted: destroy all scenario windows and end the thread
        msgCreateWindow = 0x465,     // wParam FCVWin** receiving the window, lParam FCWindowDescriptor*
        msgDestroyWindow = 0x466,    // wParam the window's name (const char*)
        msgDestroyAll = 0x467,       // destroy all scenario windows; no event
        msgSetCursor = 0x468,        // wParam FCCursor*
        msgActivateApp = 0x469,      // noted, from a popup: wParam activation flag, lParam thread id
        msgActivatePopups = 0x46A,   // noted: wParam activation flag
        msgTrackPopupMenu = 0x46B,   // wParam FCPopupMenuRequest*; answered by the menu event
        msgArmInput = 0x46E,         // set input armed
        msgInputCode = 0x46F,        // noted: wParam input code, lParam its lParam
        msgRefocus = 0x470,          // noted: give the focus back to the window to refocus
    };
    // Messages to the host window (the client window).
    enum : UINT {
        msgCloseModalLoops = 0x463,  // posted after a confirmed close; scenario code posts it too
        msgScenarioEnded = 0x4BD,    // noted: posted by the scenario thread at its end
        msgCloseQuery = 0x8001,      // noted, sent with closeQueryGuard; answered like a Yes/No/Cancel box
    };
    // Marks the close query as coming from the host's window procedure.
    enum : WPARAM { closeQueryGuard = 0x4F415359 };
    // Input modes of a wait: in the first clicks and keys become Enter or Escape (the wheel
    // passes, other keys are ignored); in any other mode every key but Shift and Control
    // ends the wait with its own code.
    enum : int {
        inputModeAnyKey = 0,
        inputModeEnterEscape = 1,
    };
    // Input codes carried by 0x46F, and the answer of a wait that ran out.
    enum : int {
        inputLeftButton = 1,
        inputRightButton = 2,
        inputEnter = 13,
        inputEscape = 27,
        inputSpace = 32,
        inputWheelTowardUser = 0xFFF1,
        inputWheelAwayFromUser = 0xFFF2,
        inputTimedOut = 258,
    };
    // Window-type ids the factory and the clean-up know.
    enum : int {
        viewportTypeId = 5,
        popupTypeId = 6,
        animatedControlTypeId = 7,
        barePopupTypeId = 8,         // makes a popup of type 6 without a caption
        screenWindowTypeId = 12,
        viewport24TypeId = 13,
        layerViewportTypeId = 14,
        aviViewTypeId = 37,
    };
    enum : int { scenarioExceptionExitCode = 256 };
    enum { closeTextBytes = 256 };

    explicit FCOasys(HWND hostWindow);   // on the main thread, from the client window

    // Virtual slots in this order.
    virtual ~FCOasys();                  // 0: on the main thread

    // The program's one host, or null.
    static FCOasys* instance();

    FCOasysLaunchInfo* getLaunchInfo() { return &m_launchInfo; }
    // The host window's top-level ancestor, cached unless asked to look again.
    HWND topLevelWindow(bool recompute);
    // The scenario DLL, loaded by its full path in the start folder; the one loaded before
    // is freed first. A failure shows "<name>がロードできません" and throws CannotLoadException.
    void load(const char* dllName);
    // The entry's address or null; a DLL name that is not the loaded DLL loads it first.
    FARPROC getEntry(const char* entryName, const char* dllName);
    // Starts the scenario thread at the entry unless it runs already.
    void startScenario(const char* entryName);
    // Waits for the scenario thread to end while serving messages sent to this thread:
    // the scenario thread may be inside a sent request to this thread's windows.
    void waitForScenarioThread();
    // Ends the running scenario as a confirmed close does: the host window's modal loops end
    // (0x463) and the exit event is set; the scenario's end then closes the main window.
    void endScenario();
    // Asks the window thread to destroy every scenario window and end (0x464), without
    // waiting; the host's destruction does this once the scenario thread has ended.
    void endWindowThread();

    // Requester side (any thread but the window thread).
    // Posts a request to the window thread, or sets the window-operation event again when
    // the thread has ended and nothing could be posted.
    void postOrRelease(UINT message, WPARAM wParam, LPARAM lParam);
    void winDestroy(const char* windowName);
    void waitDragEnd(DWORD intervalMs);
    HANDLE armInput(int mode);
    // time in tenths of a second, or in milliseconds with the flag; -1 waits without limit.
    // The input code, inputTimedOut, or ExitScenarioException when the game closes.
    int waitInput(int time, int mode, int inMilliseconds);

    // Searches of the window list, under the window-list lock.
    FCVWin* findWindowByType(int typeId);
    FCVWin* findWindowByName(const char* name);
    FCVWin* findDraggableWindow(HWND window);
    int windowCount();

    // The scenario stops being current, when it is. The change is made on the main thread,
    // where the monitor uses the current scenario, through a message sent to the top-level
    // window, so the caller may delete the scenario afterwards; it is made directly only
    // when that window does not take the message (no monitor request reaches it then).
    void forgetScenario(FCScenario* scenario);
    // After the chain's EXIT_ENTRY, the same way: the pointers that scenario code left in
    // the launch record and here (the main layer viewport, the sound-effect table, the
    // editor's message window, the window to refocus) are forgotten, so that nothing the
    // main and window threads do afterwards reaches what the scenario's end frees. The
    // scenario is no longer current by then, and the main thread reads the table only for
    // a current scenario.
    void forgetEndedScenario(FCScenario* scenario);

    // The register monitor (main thread).
    void detachMonitor(bool notify);
    void sendIntRegisters();
    void sendSystemRegisters();
    void sendStringRegister(int index);
    void sendEntryName();
    void setIntRegister(int index, int value);
    void setSystemRegister(int index, int value);
    void setStringRegister(int index, const char* text);
    // The monitor is served only while the developer entries are on (a scenario path on the
    // command line, or the settings ask for debugging); the client window says so.
    static void enableRegisterMonitor(bool enabled);
    static bool isRegisterMonitorEnabled();

    // Window-thread operations.
    void createWindowRequest(FCVWin** out, const FCWindowDescriptor* descriptor);
    void winCreate(const FCWindowDescriptor& descriptor, FCVWin** out);
    void destroyWindowByName(const char* name, bool setEvent);
    void destroyAllWindows();
    void activatePopups(BOOL active);
    void trackPopupMenu(FCPopupMenuRequest* request);

    // Reports what a window-thread operation threw, as the scenario thread reports what an
    // entry lets out; nothing leaves the window thread.
    static void reportWindowThreadFault(const std::exception_ptr& fault);

    static unsigned __stdcall windowThread(void* host);
    static unsigned __stdcall scenarioThread(void* host);
    static LRESULT CALLBACK mainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // What an armed wait of this mode makes of a 0x46F code: the accepted code, or -1 when
    // the wait stays armed.
    static int acceptInputCode(int mode, int code);

    // Members in the fixed order; the scenario code reads and writes them directly. Words
    // marked shared are read by other threads than their writers: shared::load and
    // shared::store only.
    // clang-format off
    HWND m_topLevelWindow;                // shared; cache of topLevelWindow
    FCVWin m_hostWindow;                  // the client window the host was created in
    FCEvent m_windowOperationEvent;       // manual; set while no window request is between reset and answer
    FCEvent m_inputEvent;                 // manual; set while no input wait is armed
    FCEvent m_menuEvent;                  // manual; set when a popup menu has been tracked
    FCEvent m_exitEvent;                  // manual; set when the scenario must end
    int m_inputArmed;                     // shared; written by waiters and the window thread
    int m_inputMode;                      // shared; inputModeAnyKey, inputModeEnterEscape or another
    int m_inputCode;                      // shared; the code that ended the last wait
    int m_inputLParam;                    // shared; the lParam that came with it
    FCVWin* m_refocusWindow;              // shared, borrowed; set by scenario code
    FCThread m_windowThread;
    int m_inputBlocked;                   // shared; non-zero: the window thread drops key and mouse messages
    FCCriticalSection m_windowListLock;   // guards m_windows
    FCString m_residentDllName;           // unit 256; empty: "resident.dll"
    FCString m_entryName;                 // the first scenario entry
    FCDll m_scenarioDll;                  // loaded on the main thread, then by the chain
    FCThread m_scenarioThread;
    FCXList<FCVWin> m_windows;            // every window made on request; owned per node
    SYSTEM_INFO m_systemInfo;             // read at construction
    int m_applicationActive;              // shared; 1 while the program is the active application
    int m_dragRunning;                    // shared; 1 while the window thread moves a window
    FCString m_startArgument;             // handed to INIT_ENTRY; the user folder when set
    FCOasysLaunchInfo m_launchInfo;
    char m_closeText[closeTextBytes];     // empty: close without asking
    FCScenario* m_currentScenario;        // shared, borrowed; set by the scenario object, cleared by forgetScenario
    HWND m_registerMonitor;               // shared; the attached register monitor; null when none
    DWORD m_reserved;                     // neither set nor read by the program
    // clang-format on

private:
    FCOasys(const FCOasys&) = delete;
    FCOasys& operator=(const FCOasys&) = delete;

    // Sent noted to the top-level window by forgetScenario and forgetEndedScenario: wParam
    // the scenario, lParam the host. Apart from the monitor's numbers; answered with
    // scenarioForgotten.
    enum : UINT { msgForgetScenario = 0x750, msgForgetEndedScenario = 0x751 };
    enum : LRESULT { scenarioForgotten = 0x46524754 };

    // clang-format off
    static FCOasys* s_instance;               // the program's host; set by the constructor
    static WNDPROC s_replacedProcedure;       // the top-level window's own procedure
    static bool s_registerMonitorEnabled;     // set by the client window
    // clang-format on

    // Types 5, 6, 8, 13 and 14 of winCreate, under the window-list lock; others leave out alone.
    void winCreateViewport(const FCWindowDescriptor& descriptor, HWND parent, FCVWin** out);
    void runEntryChain(FCScenario& scenario);
    // The chain has ended: the scenario stops being current and scenario input is blocked,
    // before EXIT_ENTRY runs.
    void endChain(FCScenario* scenario);
    void runWindowThread();
    // The top-level window's messages that the host handles; false passes one on (with
    // wParam as it is then).
    bool handleMainWindowMessage(HWND window, UINT message, WPARAM& wParam, LPARAM lParam, LRESULT& answer);
    void closeDecision(HWND window);
    bool handleMonitorMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer);
    // msgForgetScenario or msgForgetEndedScenario, on the main thread or, without a
    // top-level window to take it, on the caller's.
    void sendForget(UINT message, FCScenario* scenario);
    void forget(UINT message, FCScenario* scenario);
    // The attached monitor while its window lives; a monitor that went away is forgotten.
    HWND liveMonitor();
    void sendToMonitor(ULONG_PTR kind, const void* data, DWORD bytes);
    void sendRegisterArray(ULONG_PTR kind, FCReg FCScenario::*array);
};
LAYOUT_OFFSET(FCOasys, m_topLevelWindow, 4);
LAYOUT_OFFSET(FCOasys, m_hostWindow, 8);
LAYOUT_OFFSET(FCOasys, m_windowOperationEvent, 28);
LAYOUT_OFFSET(FCOasys, m_inputEvent, 36);
LAYOUT_OFFSET(FCOasys, m_menuEvent, 44);
LAYOUT_OFFSET(FCOasys, m_exitEvent, 52);
LAYOUT_OFFSET(FCOasys, m_inputArmed, 60);
LAYOUT_OFFSET(FCOasys, m_inputMode, 64);
LAYOUT_OFFSET(FCOasys, m_inputCode, 68);
LAYOUT_OFFSET(FCOasys, m_inputLParam, 72);
LAYOUT_OFFSET(FCOasys, m_refocusWindow, 76);
LAYOUT_OFFSET(FCOasys, m_windowThread, 80);
LAYOUT_OFFSET(FCOasys, m_inputBlocked, 96);
LAYOUT_OFFSET(FCOasys, m_windowListLock, 100);
LAYOUT_OFFSET(FCOasys, m_residentDllName, 132);
LAYOUT_OFFSET(FCOasys, m_entryName, 144);
LAYOUT_OFFSET(FCOasys, m_scenarioDll, 156);
LAYOUT_OFFSET(FCOasys, m_scenarioThread, 176);
LAYOUT_OFFSET(FCOasys, m_windows, 192);
LAYOUT_OFFSET(FCOasys, m_systemInfo, 204);
LAYOUT_OFFSET(FCOasys, m_applicationActive, 240);
LAYOUT_OFFSET(FCOasys, m_dragRunning, 244);
LAYOUT_OFFSET(FCOasys, m_startArgument, 248);
LAYOUT_OFFSET(FCOasys, m_launchInfo, 260);
LAYOUT_OFFSET(FCOasys, m_closeText, 304);
LAYOUT_OFFSET(FCOasys, m_currentScenario, 560);
LAYOUT_OFFSET(FCOasys, m_registerMonitor, 564);
LAYOUT_OFFSET(FCOasys, m_reserved, 568);
LAYOUT_SIZE(FCOasys, 572);
