#pragma once
// A program that a test starts as a process of its own (game.exe in a scratch folder), with
// the windows and dialogs of that process found, read and driven from the test. The
// process is ended when the object goes; every wait has a limit.

#include "core/Win32.h"

#include <string>

namespace testsupport {

class GameProcess {
public:
    // Starts program (a full path) with the arguments, in startFolder as its current directory.
    GameProcess(const std::string& program, const std::string& arguments, const std::string& startFolder);
    ~GameProcess();   // terminates the process when it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return m_process != nullptr; }
    DWORD id() const { return m_id; }
    bool waitForExit(DWORD limitMs);   // true when the process ended in time
    DWORD exitCode() const;            // STILL_ACTIVE while it runs

    // A visible top-level window of the process (null class or title: any), or null in time.
    HWND waitForWindow(const char* className, const char* title, DWORD limitMs) const;
    // A visible child window of that class at any depth under the process's windows, or null.
    HWND visibleChild(const char* className) const;
    // The first visible dialog ("#32770") of the process, or null in time.
    HWND waitForDialog(DWORD limitMs) const;

    // Copies the program and the runtime DLLs beside the test programs into a folder.
    static void copyProgram(const std::string& name, const std::string& toFolder, const std::string& asName = "");

private:
    HANDLE m_process;   // owned
    DWORD m_id;
};

// The static and edit texts (RichEdit included) of a dialog of any process, joined by "\n";
// its caption is windowText (DialogWindows.h).
std::string dialogText(HWND dialog);
// Presses a button of a dialog of any process.
void pressButton(HWND dialog, int buttonId);

} // namespace testsupport
