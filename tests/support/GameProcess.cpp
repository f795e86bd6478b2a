/*
 * Starts a program, finds its windows by process id, and reads or presses the controls of its
 * dialogs. The constructor keeps the process handle and id; the searches pass a WindowSearch
 * holding that id through the enumeration callbacks, which fill in the window found. Waiting for a
 * window repeats such a search until the limit passes. If the process could not be started, the
 * handle stays null, and waiting for exit, exitCode and the destructor all cope with that.
 */
#include "support/GameProcess.h"

#include "support/TestPaths.h"

#include <vector>

namespace testsupport {
namespace {

const char* const runtimeFiles[] = {
    "libgcc_s_dw2-1.dll", "libstdc++-6.dll", "libwinpthread-1.dll", "libmpg123-0.dll",
};

// Passed by pointer through the callbacks' LPARAM. Null means any only in matchWindow; matchChild
// compares className directly and needs one.
struct WindowSearch {
    DWORD process;
    const char* className;   // null: any
    const char* title;       // null: any
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process || !IsWindowVisible(window))
        return TRUE;
    char className[256] = {};
    GetClassNameA(window, className, sizeof className);
    if (search->className != nullptr && lstrcmpA(className, search->className) != 0)
        return TRUE;
    // Both texts must match in full and in case. A caption longer than 511 characters is cut here
    // and so cannot match its full title.
    char title[512] = {};
    GetWindowTextA(window, title, sizeof title);
    if (search->title != nullptr && lstrcmpA(title, search->title) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

// A visible window of the class among the descendants of the process's top-level windows.
BOOL CALLBACK matchChild(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    char className[256] = {};
    GetClassNameA(window, className, sizeof className);
    // IsWindowVisible also requires every parent to be visible, so children of a hidden top-level
    // window are passed over without a check of their own.
    if (IsWindowVisible(window) && lstrcmpA(className, search->className) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK searchChildren(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process)
        EnumChildWindows(window, matchChild, data);
    // A match in matchChild ends only the inner enumeration, so the outer one has to be stopped
    // here.
    return search->found == nullptr;
}

BOOL CALLBACK appendText(HWND child, LPARAM out)
{
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    bool text = lstrcmpiA(className, "Static") == 0 || lstrcmpiA(className, "Edit") == 0 ||
        lstrcmpiA(className, "RichEdit20A") == 0 || lstrcmpiA(className, "RICHEDIT") == 0;
    if (!text)
        return TRUE;
    // WM_GETTEXT itself: the text of a RichEdit of another process is not its window text.
    std::vector<char> buffer(8192, '\0');
    DWORD_PTR copied = 0;
    // The system carries the text across processes for this message. The time limit keeps a hung
    // dialog from blocking the test for good; a control that does not answer leaves the buffer
    // empty and is skipped.
    SendMessageTimeoutA(child, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_BLOCK,
        5000, &copied);
    // Empty controls add no separator: "Error", "" and "Retry?" give "Error\nRetry?".
    if (buffer[0] != '\0') {
        std::string& joined = *reinterpret_cast<std::string*>(out);
        if (!joined.empty())
            joined += "\n";
        joined += buffer.data();
    }
    return TRUE;
}

} // namespace

GameProcess::GameProcess(const std::string& program, const std::string& arguments, const std::string& startFolder)
    : m_process(nullptr), m_id(0)
{
    // The quotes keep a path with spaces together as the program's first argument.
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (CreateProcessA(program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, startFolder.c_str(),
            &startup, &info)) {
        // The thread handle is not needed. The process handle stays open, which also keeps the
        // system from giving the id to another process while windows are matched by it.
        CloseHandle(info.hThread);
        m_process = info.hProcess;
        m_id = info.dwProcessId;
    }
}

GameProcess::~GameProcess()
{
    if (m_process == nullptr)
        return;
    if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process, 99);
        // TerminateProcess returns before the process is gone, so this waits up to ten seconds for
        // its end.
        WaitForSingleObject(m_process, 10000);
    }
    CloseHandle(m_process);
}

bool GameProcess::waitForExit(DWORD limitMs)
{
    return m_process != nullptr && WaitForSingleObject(m_process, limitMs) == WAIT_OBJECT_0;
}

DWORD GameProcess::exitCode() const
{
    // A process that never started also answers STILL_ACTIVE, so started() has to be asked to tell
    // the two apart.
    DWORD code = STILL_ACTIVE;
    if (m_process != nullptr)
        GetExitCodeProcess(m_process, &code);
    return code;
}

HWND GameProcess::waitForWindow(const char* className, const char* title, DWORD limitMs) const
{
    DWORD start = GetTickCount();
    // Looks at least once, even with a limit of 0. The unsigned difference survives the tick
    // counter's wrap: from 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
    do {
        WindowSearch search = { m_id, className, title, nullptr };
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr)
            return search.found;
        Sleep(50);
    } while (GetTickCount() - start < limitMs);
    return nullptr;
}

HWND GameProcess::visibleChild(const char* className) const
{
    WindowSearch search = {m_id, className, nullptr, nullptr};
    EnumWindows(searchChildren, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND GameProcess::waitForDialog(DWORD limitMs) const
{
    return waitForWindow("#32770", nullptr, limitMs);
}

void GameProcess::copyProgram(const std::string& name, const std::string& toFolder, const std::string& asName)
{
    // Fails without harm when the folder exists. Only the last folder of the path is made, so its
    // parent must be there already.
    CreateDirectoryA(toFolder.c_str(), nullptr);
    std::string from = exeDir() + "\\";
    // FALSE lets the copy replace a file from an earlier run.
    CopyFileA((from + name).c_str(), (toFolder + "\\" + (asName.empty() ? name : asName)).c_str(), FALSE);
    for (const char* file : runtimeFiles)
        CopyFileA((from + file).c_str(), (toFolder + "\\" + file).c_str(), FALSE);
}

std::string dialogText(HWND dialog)
{
    std::string joined;
    EnumChildWindows(dialog, appendText, reinterpret_cast<LPARAM>(&joined));
    return joined;
}

void pressButton(HWND dialog, int buttonId)
{
    // Posted, not sent, so the test is not held up while the dialog's handler runs, for instance
    // when it opens another dialog. The message has the form of a real click: the id in the low
    // word, BN_CLICKED in the high word and the button's window as lParam.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
        reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

} // namespace testsupport
