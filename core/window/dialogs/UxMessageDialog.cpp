// UxMessageDialog: the description record and the message dialog that answers yes or no.

#include "core/window/dialogs/UxMessageDialog.h"

#include "core/window/dialogs/FCDialog.h"

namespace {

const char defaultOpen[] = "【";
const char defaultClose[] = "】";
const char unknownLicence[] = "のライセンスは不明です。調査して記載して下さい。";

} // namespace

UxMessageDialog::DIS_INFO_::DIS_INFO_()
    : m_owner(nullptr), m_results{1, 2, 6, 7}, m_flags(0), m_mode(0), m_openDelimiter(defaultOpen),
      m_closeDelimiter(defaultClose)
{
}

UxMessageDialog::DIS_INFO_::~DIS_INFO_() = default;

void UxMessageDialog::DIS_INFO_::setMessage(HWND owner, const char* text, const char* caption)
{
    if (caption != nullptr)
        m_caption = caption;
    if (text != nullptr)
        m_text = text;
    m_owner = owner != nullptr ? owner : GetDesktopWindow();
    resetResults();
}

void UxMessageDialog::DIS_INFO_::setMarkers(const char* open, const char* close)
{
    m_openDelimiter = open != nullptr ? open : defaultOpen;
    m_closeDelimiter = close != nullptr ? close : defaultClose;
}

void UxMessageDialog::DIS_INFO_::resetResults()
{
    m_results[0] = 1;
    m_results[1] = 2;
    m_results[2] = 6;
    m_results[3] = 7;
}

void UxMessageDialog::DIS_INFO_::setLicense(int row, const char* name, const char* text)
{
    if (name == nullptr || row < 0 || row >= rowCount)
        return;
    if (text != nullptr) {
        m_rows[row].set(name, text);
        return;
    }
    if (const char* notice = libraryNotice(name)) {
        m_rows[row].set(name, notice);
        return;
    }
    FCString unknown(name);
    unknown.append(unknownLicence);
    m_rows[row].set(name, unknown.text());
}

int UxMessageDialog::resultIndex(int buttonId)
{
    // clang-format off
    switch (buttonId) {
    case IDCANCEL: return 1;
    case IDYES: return 2;
    case IDNO: return 3;
    default: return 0;
    }
    // clang-format on
}

int UxMessageDialog::run(HWND owner, int templateId, const char* text, const char* caption, bool rich, const char* open,
    const char* close)
{
    DIS_INFO_ info;
    info.setMessage(owner, text, caption);
    // OK and the other buttons answer yes; Cancel (Escape) answers no.
    info.m_results[0] = IDYES;
    info.m_results[1] = IDNO;
    info.m_results[2] = IDYES;
    info.m_results[3] = IDNO;
    if (rich) {
        info.m_flags |= DIS_INFO_::flagRichText;
        info.setMarkers(open, close);
    }
    FCDialog dialog(templateId);
    int ended = dialog.doModal(info.m_owner, messageProc, &info);
    return info.m_results[resultIndex(ended)];
}

UxMessageDialog::DIS_INFO_* UxMessageDialog::infoOf(HWND dialog, UINT message, LPARAM lParam)
{
    FCDialog* object = nullptr;
    if (message == WM_INITDIALOG) {
        object = reinterpret_cast<FCDialog*>(lParam);
        object->attach(dialog);
    } else {
        object = FCDialog::attached(dialog);
    }
    return object != nullptr ? static_cast<DIS_INFO_*>(object->getUserParameter()) : nullptr;
}

INT_PTR CALLBACK UxMessageDialog::messageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DIS_INFO_* info = infoOf(dialog, message, lParam);
    if (info == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        if ((info->m_flags & DIS_INFO_::flagRichText) != 0)
            enableRichEditLinks(dialog, IDC_DIALOG_TEXT, TRUE);
        SetWindowTextA(dialog, info->m_caption.text());
        setRecordText(dialog, IDC_DIALOG_TEXT, info->m_text, *info);
        reinterpret_cast<FCDialog*>(lParam)->center(-1, -1, false);
        return TRUE;
    case WM_NOTIFY: {
        // A left click on a link opens it, and is answered whether or not it opened.
        const ENLINK* link = textLinkNotice(lParam);
        if (link == nullptr || link->msg != WM_LBUTTONDOWN)
            return FALSE;
        openLink(selectLink(dialog, IDC_DIALOG_TEXT, link).text());
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
        case IDYES:
        case IDNO:
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        case IDC_DIALOG_TEXT:
            // The text would show selected when it first takes the focus.
            if (HIWORD(wParam) == EN_SETFOCUS && (info->m_flags & DIS_INFO_::flagSelectionRemoved) == 0) {
                SendDlgItemMessageA(dialog, IDC_DIALOG_TEXT, EM_SETSEL, static_cast<WPARAM>(-1), -1);
                info->m_flags |= DIS_INFO_::flagSelectionRemoved;
            }
            return FALSE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
