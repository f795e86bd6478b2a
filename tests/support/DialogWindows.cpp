/*
 * Enumeration callbacks do the work here: one stops at the first top-level window that passes the
 * process, visibility, class and title tests, the other gathers the texts of child windows. The
 * public functions start the enumerations and pass a local variable's address through LPARAM for
 * the callback to fill in.
 */
#include "support/DialogWindows.h"

namespace testsupport {
namespace {

struct Search {
    const std::string* title;   // null or empty: any
    HWND found;
};

BOOL CALLBACK findFirst(HWND window, LPARAM searchAddress)
{
    auto* search = reinterpret_cast<Search*>(searchAddress);
    if (!isOwnVisibleDialog(window))
        return TRUE;
    if (search->title != nullptr && !search->title->empty() && windowText(window) != *search->title)
        return TRUE;
    search->found = window;
    // FALSE ends the enumeration, so a later match can't replace this one.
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

bool isOwnVisibleDialog(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != GetCurrentProcessId() || !IsWindowVisible(window))
        return false;
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0;
}

HWND findOwnDialog()
{
    return findOwnDialog(std::string());
}

HWND findOwnDialog(const std::string& title)
{
    Search search = {&title, nullptr};
    EnumWindows(findFirst, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string windowText(HWND window)
{
    char text[1024] = {};
    // A longer text is cut to 1023 characters. For a window of this process this sends WM_GETTEXT,
    // so its thread must be serving messages.
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool waitUntilServing(HWND window, DWORD limitMs)
{
    DWORD_PTR answer = 0;
    // WM_NULL does nothing in the window; only the fact that it was answered within the limit
    // counts.
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, limitMs, &answer) != 0;
}

std::string staticTexts(HWND dialog)
{
    std::string joined;
    EnumChildWindows(dialog, appendStatic, reinterpret_cast<LPARAM>(&joined));
    return joined;
}

} // namespace testsupport
