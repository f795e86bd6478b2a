// FCDesert: the frame's own message and question dialogs, the About dialog and the window
// settings dialog.

#include "shell/frame/FCDesert.h"

#include "core/window/dialogs/FCDialog.h"

#include "resources/resource.h"

namespace {

// The record the message dialogs' procedures work on.
struct MessageDialogParam {
    HWND     m_owner = nullptr;
    FCString m_title;
    FCString m_text;
    FCString m_spare;   // read by no procedure
};

// WM_INITDIALOG of both procedures: the title, the text (plain text in the RichEdit too)
// and the place; the parameter record for the later messages.
void initMessageDialog(HWND dialog, LPARAM lParam)
{
    auto* object = reinterpret_cast<FCDialog*>(lParam);
    object->attach(dialog);
    auto* param = static_cast<MessageDialogParam*>(object->getUserParameter());
    SetWindowTextA(dialog, param->m_title.text());
    SetDlgItemTextA(dialog, IDC_MESSAGE_TEXT, param->m_text.text());
    object->center(-1, -1, false);
}

INT_PTR CALLBACK messageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        initMessageDialog(dialog, lParam);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK yesNoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        initMessageDialog(dialog, lParam);
        return TRUE;
    }
    if (message == WM_COMMAND &&
        (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

int runMessageDialog(int templateId, DLGPROC procedure, HWND owner, const char* text, const char* caption)
{
    MessageDialogParam param;
    param.m_owner = owner;
    if (caption != nullptr)
        param.m_title = caption;
    param.m_text = text;
    FCDialog dialog(templateId);
    return dialog.doModal(owner, procedure, &param);
}

} // namespace

void FCDesert::showMessage(HWND owner, const char* text, const char* caption, bool plain)
{
    runMessageDialog(plain ? IDD_MESSAGE : IDD_MESSAGE_RICH, messageDialogProc,
        owner != nullptr ? owner : getHandle(), text, caption);
}

bool FCDesert::askYesNo(HWND owner, const char* text, const char* caption)
{
    // Escape (IDCANCEL) answers no.
    return runMessageDialog(IDD_YES_NO, yesNoDialogProc, owner != nullptr ? owner : getHandle(), text, caption) ==
        IDYES;
}

void FCDesert::showAbout()
{
    // The About pages come with the message-dialog classes and their library notices;
    // until then the command shows nothing.
}

void FCDesert::runWindowSettings(bool firstStart)
{
    // The window settings dialog comes with full screen and its monitor choices; until
    // then the command changes nothing.
}
