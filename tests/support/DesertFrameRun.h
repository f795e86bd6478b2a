#pragma once
// The main frame started as the program entry starts it, in a start folder of its own that
// holds ZEKO.ini, a user folder and a scenario DLL whose entry waits until the game closes
// (desert_scenario_module, which the test program must be built after, as after a resident
// DLL that it names). Each run needs a
// folder name of its own: the settings written at close stay there. While it runs, the
// windows that its full screen records and puts back are this process's only.

#include "shell/frame/FCDesert.h"

#include "support/FakeDisplays.h"

#include "core/Win32.h"

#include <memory>
#include <string>

namespace testsupport {

// Lines of ZEKO.ini's sections.
struct DesertProfile {
    std::string setting = "USER_FOLDER=user\r\n";
    std::string release;
    std::string option;
    std::string userSettings;   // config.zdk in the user folder, when not empty
    std::string residentModule; // a fixture DLL beside the tests, copied in as resident.dll when named
};

class DesertFrameRun {
public:
    DesertFrameRun(const std::string& name, const char* commandLine, const DesertProfile& profile);
    ~DesertFrameRun() { end(); }
    DesertFrameRun(const DesertFrameRun&) = delete;
    DesertFrameRun& operator=(const DesertFrameRun&) = delete;

    // Closes the game as the player would (minimised, so the close is not questioned) and
    // runs the message loop until the scenario has ended and the frame is gone; then shuts
    // down as the program does.
    void end();

    FCDesert& frame() { return *m_frame; }
    HWND window() const { return m_frame->getHandle(); }
    bool created() const { return m_created; }
    const std::string& folder() const { return m_folder; }
    std::string file(const char* name) const;
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) { return SendMessageA(window(), message, wParam, lParam); }

private:
    OwnWindowsDisplays m_ownWindows;   // outlives the frame
    std::string m_commandLine;   // the frame borrows it
    std::string m_folder;
    std::unique_ptr<FCDesert> m_frame;
    bool m_created = false;
};

}   // namespace testsupport
