#include "core/window/dialogs/UxInfoDialog.h"

#include "core/window/dialogs/FCDialog.h"

UxInfoDialog::UxInfoDialog()
    : m_textId(-1), m_checkId(-1)
{
}

void UxInfoDialog::init(int messageCount, int textId, int checkId)
{
    m_suppressed.resize(static_cast<unsigned>(messageCount));
    m_textId = textId;
    m_checkId = checkId;
}

int UxInfoDialog::show(HWND parent, int templateId, int index, const char* text, const char* caption)
{
    if (index >= 0 && static_cast<unsigned>(index) < m_suppressed.bitCount() && m_suppressed.test(index))
        return 0;
    InfoDialogParam param{ this, FCString(caption), FCString(text), index };
    FCDialog dialog(templateId);
    return dialog.doModal(parent, dialogProc, &param);
}

void UxInfoDialog::setText(HWND dialog, const char* text)
{
    if (m_textId >= 0)
        SetDlgItemTextA(dialog, m_textId, text);
}

void UxInfoDialog::storeCheck(HWND dialog, int index)
{
    if (m_checkId < 0 || index < 0 || static_cast<unsigned>(index) >= m_suppressed.bitCount())
        return;
    if (IsDlgButtonChecked(dialog, m_checkId) == BST_CHECKED)
        m_suppressed.set(index);
}

INT_PTR CALLBACK UxInfoDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* object = reinterpret_cast<FCDialog*>(lParam);
        object->attach(dialog);
        auto* param = static_cast<InfoDialogParam*>(object->getUserParameter());
        SetWindowTextA(dialog, param->m_caption.text());
        param->m_owner->setText(dialog, param->m_text.text());
        object->center(-1, -1, false);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    auto* object = FCDialog::attached(dialog);
    if (object == nullptr)
        return FALSE;
    auto* param = static_cast<InfoDialogParam*>(object->getUserParameter());
    switch (LOWORD(wParam)) {
    case IDOK:
        param->m_owner->storeCheck(dialog, param->m_index);
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 2);
        return TRUE;
    default:
        return FALSE;
    }
}
