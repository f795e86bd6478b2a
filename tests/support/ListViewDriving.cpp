/*
 * Turns list view messages and a button command into plain calls. SendMessageA returns only once
 * the window has handled the message, so the local structs can be read straight afterwards. They
 * are passed by address, so the list must belong to this process.
 */
#include "support/ListViewDriving.h"

#include <commctrl.h>

namespace testsupport {

int listRowCount(HWND list)
{
    return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

std::string listCellText(HWND list, int row, int column)
{
    char text[512] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

bool isListRowChecked(HWND list, int row)
{
    const LRESULT state = SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
    // The state image index starts at bit 12: 0x2000 gives 2, ticked, and 0x1000 gives 1,
    // unticked.
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void setListRowCheck(HWND list, int row, bool checked)
{
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void selectListRow(HWND list, int row)
{
    LVITEMA item = {};
    // Only bits in the mask change, so the row's tick stays.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

LPARAM listRowData(HWND list, int row)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    // This message takes the row from iItem, not from wParam.
    item.iItem = row;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.lParam;
}

bool commandReturns(HWND dialog, int id, DWORD limitMs)
{
    DWORD_PTR answer = 0;
    // Zero means timeout or failure.
    return SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)), SMTO_NORMAL, limitMs, &answer)
        != 0;
}

} // namespace testsupport
