#pragma once
// The main frame's own modal message dialogs: a plain message (template 163), a message in
// a RichEdit (164) and a yes/no question (165). Their template caption "Dialog" is always
// replaced by the title.

#include "core/text/FCString.h"

#include "core/Win32.h"

// The record the dialogs' procedures work on.
struct MessageDialogParam {
    HWND     m_owner = nullptr;
    FCString m_title;
    FCString m_text;
    FCString m_spare;   // read by no procedure
};

class DesertMessageDialogs {
public:
    // Runs the template with the owner as parent; the EndDialog value (-1 when the template
    // cannot be loaded). A null title keeps the record's empty one.
    static int run(int templateId, DLGPROC procedure, HWND owner, const char* text, const char* title);

    static INT_PTR CALLBACK messageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);   // 163, 164
    static INT_PTR CALLBACK yesNoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);     // 165

private:
    static void initDialog(HWND dialog, LPARAM lParam);
};
