/*
 * Asks a list view for its header window, records both handles and subclasses the header; a null
 * or dead list view is ignored.
 */
#include "core/window/controls/UxHeaderControl.h"

#include <commctrl.h>

void UxHeaderControl::attachListView(HWND listView)
{
    if (listView == nullptr || !IsWindow(listView))
        return;
    record(listView, reinterpret_cast<HWND>(SendMessageA(listView, LVM_GETHEADER, 0, 0)), -1);
    subclass();
}
