/*
 * Runs a modal dialog on a record that lives on the stack of run. The record travels as the
 * FCDialog's user parameter; at WM_INITDIALOG initDialog takes the FCDialog from lParam, attaches
 * the window, and fills in title and text. Later messages need no state: the button's id goes to
 * EndDialog and comes back as run's result.
 */
#include "shell/dialogs/DesertMessageDialogs.h"

#include "core/window/dialogs/FCDialog.h"
#include "core/window/dialogs/UxMessageDialog.h"

#include "resources/resource.h"

int DesertMessageDialogs::run(int templateId, DLGPROC procedure, HWND owner, const char* text, const char* title)
{
    MessageDialogParam param;
    param.m_owner = owner;
    if (title != nullptr)
        param.m_title = title;
    param.m_text = text;
    FCDialog dialog(templateId);
    // The record may be local because doModal returns only after the dialog has ended.
    return dialog.doModal(owner, procedure, &param);
}

void DesertMessageDialogs::initDialog(HWND dialog, LPARAM lParam)
{
    auto* object = reinterpret_cast<FCDialog*>(lParam);
    object->attach(dialog);
    auto* param = static_cast<MessageDialogParam*>(object->getUserParameter());
    SetWindowTextA(dialog, param->m_title.text());
    // Plain text, in the RichEdit too.
    UxMessageDialog::setPlainText(GetDlgItem(dialog, IDC_MESSAGE_TEXT), param->m_text.text());
    object->center(-1, -1, false);
}

INT_PTR CALLBACK DesertMessageDialogs::messageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        initDialog(dialog, lParam);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK DesertMessageDialogs::yesNoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        initDialog(dialog, lParam);
        return TRUE;
    }
    // Escape sends IDCANCEL, so a caller can get a third answer besides yes and no.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}
