#include "support/DialogDriver.h"

namespace testsupport {
namespace {

struct Search {
    HWND found;
};

BOOL CALLBACK findDialog(HWND window, LPARAM param)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != GetCurrentProcessId() || !IsWindowVisible(window))
        return TRUE;
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpA(className, "#32770") != 0)
        return TRUE;
    reinterpret_cast<Search*>(param)->found = window;
    return FALSE;
}

BOOL CALLBACK appendStatic(HWND child, LPARAM out)
{
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0) {
        std::string text = windowText(child);
        if (!text.empty()) {
            std::string& joined = *reinterpret_cast<std::string*>(out);
            if (!joined.empty())
                joined += "\n";
            joined += text;
        }
    }
    return TRUE;
}

} // namespace

std::string windowText(HWND window)
{
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string staticTexts(HWND dialog)
{
    std::string joined;
    EnumChildWindows(dialog, appendStatic, reinterpret_cast<LPARAM>(&joined));
    return joined;
}

DialogDriver::DialogDriver(Action action, DWORD waitMs)
    : m_action(std::move(action)), m_waitMs(waitMs), m_thread(nullptr), m_seen(false)
{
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
    while (GetTickCount() - start < self->m_waitMs) {
        Search search{nullptr};
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            // Let the dialog finish its initialisation before it is read.
            Sleep(50);
            self->m_title = windowText(search.found);
            self->m_text = staticTexts(search.found);
            self->m_seen = true;
            if (self->m_action)
                self->m_action(search.found);
            return 0;
        }
        Sleep(20);
    }
    return 1;
}

} // namespace testsupport
