#pragma once
// Finding and reading the dialogs (class "#32770") of this process.

#include "core/Win32.h"

#include <string>

namespace testsupport {

bool isOwnVisibleDialog(HWND window);   // a visible top-level "#32770" of this process
HWND findOwnDialog();                   // the first such window, or null
HWND findOwnDialog(const std::string& title);   // the first of that title (any when empty)
std::string windowText(HWND window);
std::string staticTexts(HWND dialog);   // texts of its "Static" children, joined by "\n"
// True once the thread of a window of any process takes messages again: a dialog found as
// soon as it shows has then finished its set-up and runs its loop. False when the time ran
// out or the window went.
bool waitUntilServing(HWND window, DWORD limitMs);

} // namespace testsupport
