// UxMessageDialog: the About dialog, in its pages form (a page per row, chosen by buttons
// beside it) and its single-page form.

#include "core/window/dialogs/UxMessageDialog.h"

#include "core/window/dialogs/FCDialog.h"

namespace {

using DIS_INFO_ = UxMessageDialog::DIS_INFO_;

void centre(LPARAM initParameter)
{
    reinterpret_cast<FCDialog*>(initParameter)->center(-1, -1, false);
}

// The buttons both forms have: OK and Cancel end the dialog, the site button opens the link.
bool commonButton(HWND dialog, int id, const DIS_INFO_& info)
{
    if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
        return true;
    }
    if (id == IDC_ABOUT_LINK) {
        UxMessageDialog::openLink(info.m_linkAddress.text());
        return true;
    }
    return false;
}

} // namespace

void UxMessageDialog::showAbout(DIS_INFO_* info)
{
    const bool pages = info->m_mode == DIS_INFO_::modePages;
    FCDialog dialog(pages ? IDD_ABOUT_PAGES : IDD_ABOUT_SINGLE_PAGE);
    dialog.doModal(info->m_owner, pages ? pagesProc : singlePageProc, info);
}

INT_PTR CALLBACK UxMessageDialog::pagesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DIS_INFO_* info = infoOf(dialog, message, lParam);
    if (info == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        enableRichEditLinks(dialog, IDC_DIALOG_TEXT, TRUE);
        int a = 0, b = 0, c = 0, d = 0;
        FCString company, internalName, legalNotice;
        readVersionStrings(&a, &b, &c, &d, company, internalName, legalNotice);
        if (info->m_caption.length() == 0) {
            info->m_caption = internalName;
            info->m_caption.append("について");
        }
        SetWindowTextA(dialog, info->m_caption.text());
        info->m_versionText.create(" ver. %d.%d.%d  rev. %d", a, b, c, d);
        info->m_rows[0].replaceAll("%v%", info->m_versionText.text());
        info->m_rows[0].replaceAll("%c%", legalNotice.text());
        const FCString& title = info->m_titleVersion.length() > 0 ? info->m_titleVersion : info->m_productText;
        SetDlgItemTextA(dialog, IDC_ABOUT_TITLE, title.text());
        if (info->m_linkAddress.length() == 0)
            EnableWindow(GetDlgItem(dialog, IDC_ABOUT_LINK), FALSE);
        for (int row = 1; row < DIS_INFO_::rowCount; ++row) {
            if (info->m_rows[row].name().length() == 0)
                continue;
            HWND button = GetDlgItem(dialog, IDC_ABOUT_PAGE_FIRST + row);
            SetWindowTextA(button, info->m_rows[row].name().text());
            ShowWindow(button, SW_SHOWNA);
        }
        SetDlgItemTextA(dialog, IDC_ABOUT_PAGE_FIRST, info->m_rows[0].name().text());
        CheckDlgButton(dialog, IDC_ABOUT_PAGE_FIRST, BST_CHECKED);
        setRecordText(dialog, IDC_DIALOG_TEXT, info->m_rows[0], *info);
        centre(lParam);
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (commonButton(dialog, id, *info))
            return TRUE;
        if (id >= IDC_ABOUT_PAGE_FIRST && id <= IDC_ABOUT_PAGE_LAST && HIWORD(wParam) == BN_CLICKED) {
            setPlainText(GetDlgItem(dialog, IDC_DIALOG_TEXT), "");
            setRecordText(dialog, IDC_DIALOG_TEXT, info->m_rows[id - IDC_ABOUT_PAGE_FIRST], *info);
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        // Answered TRUE only for the left click that opened its link.
        const ENLINK* link = textLinkNotice(lParam);
        return link != nullptr && openRichEditLink(dialog, IDC_DIALOG_TEXT, link) ? TRUE : FALSE;
    }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK UxMessageDialog::singlePageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DIS_INFO_* info = infoOf(dialog, message, lParam);
    if (info == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowTextA(dialog, info->m_caption.text());
        int a = 0, b = 0, c = 0, d = 0;
        readFileVersion(&a, &b, &c, &d);
        // The third number follows the second without a separator.
        FCString version(info->m_productName);
        FCString numbers;
        numbers.create(" ver. %d.%d%d  rev. %d", a, b, c, d);
        version.append(numbers);
        SetDlgItemTextA(dialog, IDC_ABOUT_TITLE, version.text());
        setPlainText(GetDlgItem(dialog, IDC_DIALOG_TEXT), info->m_text.text());
        if (info->m_linkText.length() > 0 && info->m_linkAddress.length() > 0)
            SetDlgItemTextA(dialog, IDC_ABOUT_LINK, info->m_linkText.text());
        else
            EnableWindow(GetDlgItem(dialog, IDC_ABOUT_LINK), FALSE);
        centre(lParam);
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (commonButton(dialog, id, *info))
            return TRUE;
        if (id >= IDC_ABOUT_PAGE_FIRST && id <= IDC_ABOUT_PAGE_LAST && HIWORD(wParam) == BN_CLICKED) {
            setRecordText(dialog, IDC_ABOUT_LICENSE_TEXT, info->m_rows[id - IDC_ABOUT_PAGE_FIRST], *info);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}
