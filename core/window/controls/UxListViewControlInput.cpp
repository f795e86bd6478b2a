// UxListViewControl: the control's own messages (dialog code, wheel, dropped files) and its
// check boxes.

#include "core/window/controls/UxListViewControl.h"

#include "core/window/FCDropFiles.h"

namespace {

enum : UINT { stateImageBits = 0xF000, uncheckedImage = 1, checkedImage = 2 };

} // namespace

LRESULT UxListViewControl::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE && m_dialogCode != 0)
        return m_dialogCode;
    if (message == WM_MOUSEWHEEL && (m_options & optionWheelToParent) != 0) {
        // Wheel positions are screen coordinates and can be negative on a monitor left of or above
        // the primary one. Without the casts to short, -100 would read as 65436.
        POINT pointer = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT list = {};
        GetWindowRect(window, &list);
        if (!PtInRect(&list, pointer)) {
            PostMessageA(m_parent, message, wParam, lParam);
            return 0;
        }
    }
    if (message == WM_DROPFILES && m_dropColumn >= 0) {
        onDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    return UxViewControl::windowProc(window, message, wParam, lParam);
}

void UxListViewControl::onDropFiles(HDROP drop)
{
    if (m_dropColumn < 0)
        return;
    FCDropFiles files;
    files.attach(drop);
    const COLORREF keep = static_cast<COLORREF>(-1);
    // New rows go after the existing ones: with 3 rows, two dropped files become rows 3 and 4.
    int row = getItemCount();
    for (const char* name = files.next(); name != nullptr; name = files.next(), ++row) {
        // setCell makes a row through column 0 alone, so an empty first cell has to create it
        // before the name can go into a later column.
        if (m_dropColumn > 0)
            insertCell(row, 0, "", keep, keep, -1, 0);
        insertCell(row, m_dropColumn, name, keep, keep, -1, 0);
        if ((m_options & optionCheckDropped) != 0)
            setStateImage(row, checkedImage);
    }
    files.finish();
}

// The mask limits the change to the state image bits, so selection and focus stay as they are.
// Image 2 becomes the state 0x2000.
void UxListViewControl::setStateImage(int item, int image)
{
    if (m_control == nullptr)
        return;
    LVITEMA record = {};
    record.stateMask = LVIS_STATEIMAGEMASK;
    record.state = INDEXTOSTATEIMAGEMASK(image);
    SendMessageA(m_control, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&record));
}

bool UxListViewControl::isChecked(int item) const
{
    if (m_control == nullptr)
        return false;
    LRESULT state = SendMessageA(m_control, LVM_GETITEMSTATE, item, LVIS_STATEIMAGEMASK);
    return ((state & stateImageBits) >> 12) != uncheckedImage;
}

void UxListViewControl::uncheckItem(int item)
{
    setStateImage(item, uncheckedImage);
}

void UxListViewControl::checkItem(int item)
{
    setStateImage(item, checkedImage);
}

// The search begins after start, so passing the last answer back in walks through the selected
// rows until -1.
int UxListViewControl::getSelectedItem(int start) const
{
    if (m_control == nullptr)
        return -1;
    return static_cast<int>(SendMessageA(m_control, LVM_GETNEXTITEM, start, LVNI_SELECTED));
}

// A selection change flips bits outside 0xF000 and does not count. Checking a row takes its state
// from 0x1000 to 0x2000, where the XOR gives 0x3000.
bool UxListViewControl::isCheckChange(const NMLISTVIEW* change)
{
    return change->iSubItem == 0 && (change->uChanged & LVIF_STATE) != 0
        && ((change->uOldState ^ change->uNewState) & stateImageBits) != 0;
}
