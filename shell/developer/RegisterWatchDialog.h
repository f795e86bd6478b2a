#pragma once
// The register viewer (template 160): a modeless dialog on the main thread that lists the
// watched registers with the values scenario code last wrote and their descriptions, and
// adds, removes, clears, saves and loads the watch list. One viewer at a time; its
// parameter is the main frame, which creates it and forgets it when its window has gone.

#include "core/Win32.h"

// Fills the list anew from the watch list; sent by the main frame only, noted
// (core/threads/OwnMessages.h).
enum : UINT { registerWatchRefresh = 0x8000 };

INT_PTR CALLBACK registerWatchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
