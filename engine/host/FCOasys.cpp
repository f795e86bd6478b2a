// FCOasys: construction and destruction, the scenario DLL and the start of the scenario.

#include "engine/host/FCOasys.h"

#include "core/Diagnostic.h"
#include "core/threads/OwnMessages.h"
#include "core/threads/UxSentMessageWait.h"

#include <cstring>

FCOasys* FCOasys::s_instance = nullptr;
WNDPROC FCOasys::s_replacedProcedure = nullptr;
bool FCOasys::s_registerMonitorEnabled = false;

namespace {

const char* const defaultCloseText = "ゲームを強制終了します。よろしいですか？";

} // namespace

FCOasysLaunchInfo::FCOasysLaunchInfo()
    : m_editorLevel(0), m_mainWindow(nullptr), m_editorMessageWindow(nullptr), m_mainLayerViewport(nullptr),
      m_systemSeTable(nullptr), m_resizeMode(0), m_flags(0), m_sceneNumber(0)
{
}

// The window thread is created suspended and resumed last, so it cannot run before the events
// exist, the instance is set and the top-level window's procedure is replaced.
FCOasys::FCOasys(HWND hostWindow)
    : m_topLevelWindow(nullptr), m_hostWindow(hostWindow), m_inputArmed(0), m_inputMode(0), m_inputCode(0),
      m_inputLParam(0), m_refocusWindow(nullptr), m_inputBlocked(0), m_residentDllName(256), m_systemInfo(),
      m_applicationActive(0), m_dragRunning(0), m_currentScenario(nullptr), m_registerMonitor(nullptr),
      m_reserved(0)
{
    lstrcpynA(m_closeText, defaultCloseText, closeTextBytes);
    GetSystemInfo(&m_systemInfo);
    // The first three events start set, so a wait made before any request passes at once. The exit
    // event starts clear, as nothing has asked the scenario to end.
    m_windowOperationEvent.create(TRUE, TRUE);
    m_inputEvent.create(TRUE, TRUE);
    m_menuEvent.create(TRUE, TRUE);
    m_exitEvent.create(TRUE, FALSE);
    m_windowThread.start(windowThread, this, CREATE_SUSPENDED);
    // Set before the procedure is replaced: mainWndProc is static and gets no host pointer, and
    // messages can reach it from then on.
    s_instance = this;
    HWND topLevel = topLevelWindow(true);
    if (topLevel != nullptr) {
        s_replacedProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(topLevel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mainWndProc)));
    }
    m_windowThread.resume();
}

// Both threads were given this object's address, so each must end before the members go. The
// scenario thread ends first, while the window thread is still there to answer its requests.
FCOasys::~FCOasys()
{
    HWND topLevel = topLevelWindow(true);
    if (topLevel != nullptr && s_replacedProcedure != nullptr)
        SetWindowLongPtrA(topLevel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_replacedProcedure));
    s_replacedProcedure = nullptr;
    if (m_scenarioThread.isRunning()) {
        // The exit event first, so a wait that wakes sees it before the input event.
        m_exitEvent.set();
        // A scenario waiting for input is woken through the input event and the wait disarmed.
        if (shared::load(m_inputArmed) != 0) {
            m_inputEvent.set();
            shared::store(m_inputArmed, 0);
        }
        waitForScenarioThread();
    }
    if (m_windowThread.isRunning()) {
        endWindowThread();
        // Destroying children of this thread's windows sends messages here.
        UxSentMessageWait::forHandle(m_windowThread.handle());
    }
    // A host created later may have taken the place already; it is then left alone.
    if (s_instance == this)
        s_instance = nullptr;
}

void FCOasys::endWindowThread()
{
    ownMessages::post(m_windowThread, msgQuit, 0, 0);
}

FCOasys* FCOasys::instance()
{
    return s_instance;
}

// A null result is cached too, but the next call looks again because null never counts as a cached
// window.
HWND FCOasys::topLevelWindow(bool recompute)
{
    HWND topLevel = shared::load(m_topLevelWindow);
    if (topLevel == nullptr || recompute) {
        HWND window = m_hostWindow.getHandle();
        topLevel = window != nullptr && IsWindow(window) ? GetAncestor(window, GA_ROOT) : nullptr;
        shared::store(m_topLevelWindow, topLevel);
    }
    return topLevel;
}

void FCOasys::load(const char* dllName)
{
    if (m_scenarioDll.load(dllName))
        return;
    FCString text(dllName);
    text.append("がロードできません");
    MessageBoxA(nullptr, text.text(), "FCString class", MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
    throw CannotLoadException("FCOasys - load", text.text());
}

// Without a DLL name the entry is sought in the DLL already loaded. A failed load throws, so the
// lookup below is not reached.
FARPROC FCOasys::getEntry(const char* entryName, const char* dllName)
{
    if (entryName == nullptr)
        return nullptr;
    // Any spelling of the loaded DLL's file keeps it loaded; only another file replaces it.
    if (dllName != nullptr && dllName[0] != '\0' && !m_scenarioDll.isLoaded(dllName))
        load(dllName);
    return m_scenarioDll.getProc(entryName);
}

void FCOasys::startScenario(const char* entryName)
{
    if (m_scenarioThread.isRunning())
        return;
    // The thread is handed only the host, so the name must be stored before it starts. The check
    // above keeps a second call from changing it under a running thread.
    m_entryName = entryName;
    m_scenarioThread.start(scenarioThread, this, 0);
}

void FCOasys::waitForScenarioThread()
{
    if (m_scenarioThread.isRunning())
        UxSentMessageWait::forHandle(m_scenarioThread.handle());
}

// The switch is static, so it holds for the program and can be set before a host exists.
void FCOasys::enableRegisterMonitor(bool enabled)
{
    s_registerMonitorEnabled = enabled;
}

bool FCOasys::isRegisterMonitorEnabled()
{
    return s_registerMonitorEnabled;
}
