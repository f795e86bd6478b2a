/*
 * A worker thread polls for a dialog of this process, stores its caption and static texts, raises
 * the seen flag and then runs the action on it. The destructor joins that thread, so destruction
 * can last as long as the wait and the action do.
 */
#include "support/DialogDriver.h"

namespace testsupport {

DialogDriver::DialogDriver(Action action, DWORD waitMs, std::string title)
    : m_action(std::move(action)), m_waitMs(waitMs), m_wantedTitle(std::move(title)), m_thread(nullptr), m_seen(false)
{
    // Started last, when the members that the thread uses are all built.
    m_thread = CreateThread(nullptr, 0, run, this, 0, nullptr);
}

DialogDriver::~DialogDriver()
{
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
}

bool DialogDriver::sawDialog() const { return m_seen.load(); }
std::string DialogDriver::title() const { return m_title; }
std::string DialogDriver::text() const { return m_text; }

DialogDriver::Action DialogDriver::press(int buttonId)
{
    return [buttonId](HWND dialog) {
        HWND button = GetDlgItem(dialog, buttonId);
        if (button != nullptr)
            SendMessageA(button, BM_CLICK, 0, 0);
        else
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
    };
}

DWORD WINAPI DialogDriver::run(void* param)
{
    auto* self = static_cast<DialogDriver*>(param);
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps to 0.
    while (GetTickCount() - start < self->m_waitMs) {
        if (HWND dialog = findOwnDialog(self->m_wantedTitle)) {
            waitUntilServing(dialog, self->m_waitMs);
            self->m_title = windowText(dialog);
            self->m_text = staticTexts(dialog);
            // Set after both strings, so whoever reads true finds them complete, though the action
            // may still be running.
            self->m_seen = true;
            if (self->m_action)
                self->m_action(dialog);
            return 0;
        }
        Sleep(20);
    }
    return 1;
}

} // namespace testsupport
