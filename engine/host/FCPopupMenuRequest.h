#pragma once
// The record of the window thread's message 0x46B: a popup menu tracked for the scenario.
// Built by scenario code, which resets the host's menu event, posts the request and waits
// on the event for the answer; the window thread takes a request only while the event is
// reset, and answers it even when the record cannot be used.

#include "core/LayoutCheck.h"
#include "core/Win32.h"

struct FCPopupMenuRequest {
    DWORD m_reserved;   // not read by the window thread
    int* m_result;      // borrowed; receives the chosen command id, 0 when none
    int m_menuId;       // menu resource id; its low 16 bits are used
    HWND m_owner;       // owner of the invisible window that owns the menu
    int m_x;            // screen coordinates; both -1: at the cursor
    int m_y;
};
LAYOUT_SIZE(FCPopupMenuRequest, 24);
LAYOUT_OFFSET(FCPopupMenuRequest, m_result, 4);
LAYOUT_OFFSET(FCPopupMenuRequest, m_menuId, 8);
LAYOUT_OFFSET(FCPopupMenuRequest, m_owner, 12);
LAYOUT_OFFSET(FCPopupMenuRequest, m_x, 16);
