/*
 * Edits a caller's RegisterOperation, which reaches the procedure as the FCDialog's user
 * parameter. WM_INITDIALOG ties that FCDialog to the window and shows the record, and later
 * commands find the object again from the window handle. The record is written back on OK alone,
 * so after a cancel the caller still has its old values.
 */
#include "shell/developer/RegisterOperationDialog.h"

#include "core/window/dialogs/FCDialog.h"

#include "resources/resource.h"

namespace {

void showOperation(FCDialog& object, HWND dialog, const RegisterOperation& operation)
{
    SetDlgItemInt(dialog, IDC_OPERATION_FIRST, static_cast<UINT>(operation.m_from), TRUE);
    SetDlgItemInt(dialog, IDC_OPERATION_LAST, static_cast<UINT>(operation.m_to), TRUE);
    SetDlgItemTextA(dialog, IDC_OPERATION_COMMENT, operation.m_comment.text());
    object.center(-1, -1, false);
}

void takeOperation(FCDialog& object, RegisterOperation& operation)
{
    operation.m_from = object.text(IDC_OPERATION_FIRST).toInt(false);
    // Needs m_from to be set already. With 5 and 9 in the fields, a ticked box gives 5 to 9 and a
    // clear one 5 to 5.
    operation.m_to =
        object.getCheck(IDC_OPERATION_RANGE) != 0 ? object.text(IDC_OPERATION_LAST).toInt(false) : operation.m_from;
    operation.m_comment = object.text(IDC_OPERATION_COMMENT);
}

}   // namespace

INT_PTR CALLBACK registerOperationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* object = reinterpret_cast<FCDialog*>(lParam);
        object->attach(dialog);
        showOperation(*object, dialog, *static_cast<RegisterOperation*>(object->getUserParameter()));
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    auto* object = FCDialog::attached(dialog);
    // A command that comes before the object is attached has no record to work on.
    if (object == nullptr)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_OPERATION_RANGE:
        object->enableItem(IDC_OPERATION_LAST, object->getCheck(IDC_OPERATION_RANGE) != 0 ? TRUE : FALSE);
        return TRUE;
    case IDOK:
        takeOperation(*object, *static_cast<RegisterOperation*>(object->getUserParameter()));
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 2);
        return TRUE;
    default:
        return FALSE;
    }
}
