// The free operations on a raw menu handle declared in FCMenu.h.

#include "core/window/FCMenu.h"

#include <cstring>

namespace {

MENUITEMINFOA emptyItemInfo()
{
    MENUITEMINFOA info = {};
    // The system checks cbSize to recognise the structure and fails the call when it is not set.
    info.cbSize = sizeof info;
    return info;
}

HMENU submenuOf(HMENU menu, int position)
{
    // Null also results when the item at this position opens no submenu or the position does not
    // exist.
    return menu != nullptr ? GetSubMenu(menu, position) : nullptr;
}

} // namespace

bool insertMenuItem(HMENU menu, MENUITEMINFOA* info, UINT item, bool byPosition)
{
    if (menu == nullptr)
        return false;
    // The new item goes before the one named by item: with byPosition, 0 means the front of the
    // menu; without it, 0 is looked up as a command id.
    return InsertMenuItemA(menu, item, byPosition ? TRUE : FALSE, info) != FALSE;
}

bool insertMenuString(HMENU menu, UINT id, const char* text, UINT item, bool byPosition)
{
    MENUITEMINFOA info = emptyItemInfo();
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_TYPE;
    info.fType = MFT_STRING;
    // Zero state bits mean an enabled, unchecked item.
    info.fState = 0;
    info.wID = id;
    info.dwTypeData = const_cast<char*>(text);
    info.cch = text != nullptr ? static_cast<UINT>(std::strlen(text)) : 0;
    return insertMenuItem(menu, &info, item, byPosition);
}

HMENU insertSubmenu(HMENU menu, const char* text, UINT item, bool byPosition)
{
    if (menu == nullptr)
        return nullptr;
    HMENU submenu = CreatePopupMenu();
    if (submenu == nullptr)
        return nullptr;
    MENUITEMINFOA info = emptyItemInfo();
    info.fMask = MIIM_SUBMENU | MIIM_STRING | MIIM_FTYPE;
    info.fType = MFT_STRING;
    info.hSubMenu = submenu;
    info.dwTypeData = const_cast<char*>(text);
    info.cch = text != nullptr ? static_cast<UINT>(std::strlen(text)) : 0;
    // A successful insertion hands the popup to the menu, which destroys it with itself. After a
    // failure no menu owns it, so it is destroyed here.
    if (!insertMenuItem(menu, &info, item, byPosition)) {
        DestroyMenu(submenu);
        return nullptr;
    }
    return submenu;
}

bool insertSeparator(HMENU menu, UINT item, bool byPosition)
{
    MENUITEMINFOA info = emptyItemInfo();
    info.fMask = MIIM_TYPE;
    info.fType = MFT_SEPARATOR;
    return insertMenuItem(menu, &info, item, byPosition);
}

bool insertSeparatorInSubmenu(HMENU menu, int submenuPosition, UINT item, bool byPosition)
{
    // A missing submenu arrives as null and is refused in insertMenuItem.
    return insertSeparator(submenuOf(menu, submenuPosition), item, byPosition);
}

bool deleteFromSubmenu(HMENU menu, int submenuPosition, UINT position, bool byPosition)
{
    HMENU submenu = submenuOf(menu, submenuPosition);
    if (submenu == nullptr)
        return false;
    // If the item opens a popup of its own, DeleteMenu destroys that popup too, and handles to it
    // become invalid.
    return DeleteMenu(submenu, position, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) != FALSE;
}

bool destroyMenu(HMENU menu)
{
    return menu != nullptr && DestroyMenu(menu) != FALSE;
}

int isMenuItemEnabled(HMENU menu, UINT item, BOOL byPosition)
{
    MENUITEMINFOA info = emptyItemInfo();
    info.fMask = MIIM_STATE;
    // The -1 is true as a condition, so callers must compare the answer with 1 rather than test it
    // for nonzero.
    if (menu == nullptr || !GetMenuItemInfoA(menu, item, byPosition, &info))
        return -1;
    // Other state bits do not count: an item that is only checked answers 1.
    return (info.fState & (MFS_GRAYED | MFS_DISABLED)) != 0 ? 0 : 1;
}
