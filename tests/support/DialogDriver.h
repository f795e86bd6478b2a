#pragma once
// Drives a dialog that the code under test opens (a message box, a modal dialog): a thread
// waits for the first visible dialog of this process, reads it and hands it to an action,
// which typically presses a button. The watchdog leaves dialogs alone while a driver lives.

#include "support/DialogWindows.h"
#include "support/Watchdog.h"

#include "core/Win32.h"

#include <atomic>
#include <functional>
#include <string>

namespace testsupport {

class DialogDriver {
public:
    using Action = std::function<void(HWND dialog)>;

    // Starts watching at once; `action` runs on the driver's thread for the first dialog,
    // or, with a title, for the first dialog of that title (while others stay open).
    explicit DialogDriver(Action action, DWORD waitMs = 15000, std::string title = std::string());
    ~DialogDriver();   // waits for the driver thread
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    bool sawDialog() const;      // after the dialog was handled
    std::string title() const;   // the dialog's caption
    std::string text() const;    // its static texts, joined by "\n"

    // Common actions.
    static Action press(int buttonId);   // IDOK, IDCANCEL, IDRETRY, IDYES ...

private:
    static DWORD WINAPI run(void* self);

    ExpectDialogs m_expect;
    Action m_action;
    DWORD m_waitMs;
    std::string m_wantedTitle;   // empty: any dialog
    HANDLE m_thread;
    std::atomic<bool> m_seen;
    std::string m_title;
    std::string m_text;
};

} // namespace testsupport
