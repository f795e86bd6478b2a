// FCDialog: the modal run and the item operations.

#include "core/window/dialogs/FCDialog.h"

#include "core/threads/UxCallbackGuard.h"
#include "core/FCHeap.h"

namespace {

const int itemSetSize = 10;

// Holds the ten id parameters of the set operations. Trailing ones the caller leaves out arrive as
// -1, which forEachItem skips.
struct ItemSet {
    int ids[itemSetSize];
};

HWND item(HWND dialog, int id)
{
    return GetDlgItem(dialog, id);
}

// Any nonzero state counts as checked, so an indeterminate three-state button does too. An id
// without a control answers 0, which is unchecked.
bool isChecked(HWND dialog, int id)
{
    return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) != 0;
}

// EnableWindow is called only when the state really changes, so repeated calls from a dialog
// procedure send the control no needless messages. The BOOL is compared with FALSE first to make
// it a plain bool.
void setEnabled(HWND control, bool enabled)
{
    if (control != nullptr && (IsWindowEnabled(control) != FALSE) != enabled)
        EnableWindow(control, enabled ? TRUE : FALSE);
}

template <typename Action>
void forEachItem(const ItemSet& set, Action action)
{
    for (int id : set.ids) {
        if (id >= 0)
            action(id);
    }
}

} // namespace

FCDialog::FCDialog(int templateId)
    : FCDialogBase(templateId), m_userParameter(nullptr)
{
}

FCDialog::~FCDialog() = default;

// Passes the stored parent back through setup, so only the procedure and parameter change. The
// inner doModal() is a virtual call: an override of that slot also serves both forms with
// arguments.
int FCDialog::doModal(DLGPROC procedure, void* parameter)
{
    setup(m_parent, procedure, parameter);
    return doModal();
}

int FCDialog::doModal(HWND parent, DLGPROC procedure, void* parameter)
{
    setup(parent, procedure, parameter);
    return doModal();
}

int FCDialog::doModal()
{
    // Must come directly before the creation: the first message that reaches modalProcedure takes
    // this pointer and binds it to the window.
    expectDialog();
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), m_template, m_parent, modalProcedure,
        reinterpret_cast<LPARAM>(this));
    // If creation fails before any message arrives, the pointer is still set, and the next dialog
    // of this thread would be bound to this object.
    forgetExpectedDialog();
    // Only here, with the system's frames gone, can an exception kept by the guard travel on to
    // the caller. The result is then dropped.
    UxCallbackGuard::rethrowPending();
    return static_cast<int>(result);
}

// The item operations work through m_handle, so a procedure calls this (or setHandle) before it
// uses them. The parameter is copied here, so getUserParameter gives the new value only after the
// attach.
void FCDialog::attach(HWND dialog)
{
    m_handle = dialog;
    m_userParameter = m_parameter;
    SetWindowLongA(dialog, DWLP_USER, reinterpret_cast<LONG>(this));
}

FCDialog* FCDialog::attached(HWND dialog)
{
    return reinterpret_cast<FCDialog*>(GetWindowLongA(dialog, DWLP_USER));
}

// The result refers to m_text, so the next call overwrites what an earlier caller still refers to.
// The text is emptied first because a return of 0 (no control or no text) skips the assignment. At
// most 65534 characters are read, plus the zero.
FCString& FCDialog::text(int id)
{
    const int bufferBytes = 65536;
    FCHeapBlock buffer(bufferBytes, "FCDialog - text");
    m_text.empty();
    if (GetDlgItemTextA(m_handle, id, buffer.bytes(), bufferBytes - 1) > 0)
        m_text = buffer.bytes();
    return m_text;
}

bool FCDialog::textCb(FCString& out, int id, int index, const char* defaultText)
{
    if (index >= 0) {
        LRESULT length = SendDlgItemMessageA(m_handle, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length != CB_ERR) {
            // The length leaves out the terminating zero, so the buffer must be larger: the item
            // "1024" reports 4 and gets 8 bytes.
            FCHeapBlock buffer(static_cast<std::size_t>(length) + 4, "FCDialog - textCb");
            if (SendDlgItemMessageA(m_handle, id, CB_GETLBTEXT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(buffer.bytes())) != CB_ERR) {
                out = buffer.bytes();
                return true;
            }
        }
    }
    out = defaultText != nullptr ? defaultText : "";
    return false;
}

bool FCDialog::getComboText(FCString& out, int id, const char* defaultText)
{
    // Without a selection this is CB_ERR, which is -1; textCb takes a negative index as no item
    // and gives the default.
    const int selected = static_cast<int>(SendDlgItemMessageA(m_handle, id, CB_GETCURSEL, 0, 0));
    return textCb(out, id, selected, defaultText);
}

int FCDialog::intCb(int id, int index, int defaultValue)
{
    FCString itemText;
    // The default stands in only when no item text was read. A text that is not a number still
    // goes through toInt.
    if (!textCb(itemText, id, index, nullptr))
        return defaultValue;
    return itemText.toInt(false);
}

int FCDialog::getComboInt(int id, int defaultValue)
{
    const int selected = static_cast<int>(SendDlgItemMessageA(m_handle, id, CB_GETCURSEL, 0, 0));
    return intCb(id, selected, defaultValue);
}

void FCDialog::enableItem(int id, BOOL enable)
{
    EnableWindow(item(m_handle, id), enable);
}

void FCDialog::disableItem(int id)
{
    enableItem(id, FALSE);
}

// An id without a control counts as disabled, since IsWindowEnabled answers FALSE for a null
// window.
bool FCDialog::isItemDisabled(int id)
{
    return !IsWindowEnabled(item(m_handle, id));
}

int FCDialog::getCheck(int id)
{
    return static_cast<int>(SendDlgItemMessageA(m_handle, id, BM_GETCHECK, 0, 0));
}

// An index of -1 clears the selection. The message does not make the combo box send CBN_SELCHANGE,
// so dependent items must be updated by the caller.
void FCDialog::setComboSelection(int id, int index)
{
    SendDlgItemMessageA(m_handle, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void FCDialog::selectComboString(int id, const char* text)
{
    // The search begins after item 0 and wraps round to it last. With the items "A", "B", "A",
    // looking for "A" gives 2, not 0. Case is ignored, and without a match the selection stays.
    LRESULT found = SendDlgItemMessageA(m_handle, id, CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(text));
    if (found != CB_ERR)
        setComboSelection(id, static_cast<int>(found));
}

// Works both ways: the items are enabled when the check is set and disabled when it is clear. The
// check is read once, before any item changes.
void FCDialog::enableByCheck(int checkId, int id0, int id1, int id2, int id3, int id4, int id5, int id6,
    int id7, int id8, int id9)
{
    const bool enabled = isChecked(m_handle, checkId);
    forEachItem(ItemSet{{id0, id1, id2, id3, id4, id5, id6, id7, id8, id9}},
        [&](int id) { setEnabled(item(m_handle, id), enabled); });
}

void FCDialog::enableItems(int id0, int id1, int id2, int id3, int id4, int id5, int id6, int id7, int id8,
    int id9)
{
    forEachItem(ItemSet{{id0, id1, id2, id3, id4, id5, id6, id7, id8, id9}},
        [&](int id) { setEnabled(item(m_handle, id), true); });
}

void FCDialog::disableItems(int id0, int id1, int id2, int id3, int id4, int id5, int id6, int id7, int id8,
    int id9)
{
    forEachItem(ItemSet{{id0, id1, id2, id3, id4, id5, id6, id7, id8, id9}},
        [&](int id) { setEnabled(item(m_handle, id), false); });
}

// The others are cleared before id is set. The id may appear in its own set, where it is skipped,
// or be left out, and it is checked either way.
void FCDialog::checkRadio(int id, int id0, int id1, int id2, int id3, int id4, int id5, int id6, int id7,
    int id8, int id9)
{
    forEachItem(ItemSet{{id0, id1, id2, id3, id4, id5, id6, id7, id8, id9}}, [&](int other) {
        if (other != id && isChecked(m_handle, other))
            SendDlgItemMessageA(m_handle, other, BM_SETCHECK, BST_UNCHECKED, 0);
    });
    if (!isChecked(m_handle, id))
        SendDlgItemMessageA(m_handle, id, BM_SETCHECK, BST_CHECKED, 0);
}

void FCDialog::uncheckItems(int id0, int id1, int id2, int id3, int id4, int id5, int id6, int id7, int id8,
    int id9)
{
    forEachItem(ItemSet{{id0, id1, id2, id3, id4, id5, id6, id7, id8, id9}}, [&](int id) {
        if (isChecked(m_handle, id))
            SendDlgItemMessageA(m_handle, id, BM_SETCHECK, BST_UNCHECKED, 0);
    });
}
