#pragma once
// The system sound-effect settings (template 181): the player mutes events and, for an event
// with several candidate effects, picks another one in template 182. The dialogs change the
// table directly; there is no cancel in 181, its close keeps every change, and the owner
// has the table saved afterwards.

#include "core/Win32.h"

class SystemSeTable;

class SystemSeDialogs {
public:
    // Runs template 181 over the owner; the EndDialog value (-1 when it cannot be created).
    static int run(HWND owner, SystemSeTable& table);

    // Template 181; the parameter is the table.
    static INT_PTR CALLBACK systemSoundEffectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // Template 182; the parameter is one slot (SystemSeSlot). Ends with IDOK once the slot
    // has taken the selected candidate's id, with IDCANCEL leaving it as it was.
    static INT_PTR CALLBACK selectSoundEffectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};
