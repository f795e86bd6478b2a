#pragma once
// An information dialog with a check box that suppresses its message from then on; the
// owner keeps the suppressed set (and saves it with its settings).

#include "core/values/FCBit.h"
#include "core/text/FCString.h"

#include "core/Win32.h"

class UxInfoDialog {
public:
    UxInfoDialog();
    UxInfoDialog(const UxInfoDialog&) = delete;
    UxInfoDialog& operator=(const UxInfoDialog&) = delete;

    void init(int messageCount, int textId, int checkId);
    // 0 at once when the message is suppressed; else the dialog's result: 1 OK, 2 Cancel.
    int show(HWND parent, int templateId, int index, const char* text, const char* caption);
    void setText(HWND dialog, const char* text);
    void storeCheck(HWND dialog, int index);   // OK with the box ticked suppresses the message

    FCBit& suppressedMessages() { return m_suppressed; }

private:
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    FCBit m_suppressed;   // one bit per message index
    int   m_textId;       // -1: none
    int   m_checkId;      // -1: none
};

// The record the dialog procedure works on.
struct InfoDialogParam {
    UxInfoDialog* m_owner;     // borrowed for the dialog's run
    FCString      m_caption;
    FCString      m_text;
    int           m_index;
};
