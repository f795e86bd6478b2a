/*
 * Holds one menu and forwards item operations to the Windows menu calls or to the free functions
 * on raw handles. A menu must first come from create, load or attach; until then the append and
 * delete calls answer 0. trackPopup also needs an owner, given by setOwner or by a load that takes
 * one.
 */
#include "core/window/FCMenu.h"

#include "core/threads/UxCallbackGuard.h"

namespace {

HINSTANCE moduleInstance()
{
    return GetModuleHandleA(nullptr);
}

} // namespace

FCMenu::~FCMenu()
{
    destroy();
}

void FCMenu::destroy()
{
    // DestroyMenu also destroys the submenus, so handles to them are invalid afterwards.
    if (m_menu != nullptr)
        DestroyMenu(m_menu);
    m_menu = nullptr;
}

HMENU FCMenu::create()
{
    destroy();
    m_menu = CreateMenu();
    return m_menu;
}

HMENU FCMenu::load(HWND owner, int id)
{
    // The id travels as a small pointer value, which LoadMenuA tells from a name.
    return load(owner, MAKEINTRESOURCEA(id));
}

HMENU FCMenu::load(int id)
{
    return load(MAKEINTRESOURCEA(id));
}

HMENU FCMenu::load(HWND owner, const char* name)
{
    destroy();
    m_owner = owner;
    m_menu = LoadMenuA(moduleInstance(), name);
    return m_menu;
}

void FCMenu::attach(HMENU menu)
{
    destroy();
    // Unlike create and the loads without an owner, which keep the previous one, attach forgets
    // it; call setOwner before trackPopup.
    m_owner = nullptr;
    m_menu = menu;
}

HMENU FCMenu::load(const char* name)
{
    destroy();
    m_menu = LoadMenuA(moduleInstance(), name);
    return m_menu;
}

void FCMenu::setOwner(HWND owner)
{
    m_owner = owner;
}

BOOL FCMenu::appendPopup(HMENU submenu, const char* text)
{
    // With MF_POPUP the id parameter carries the submenu handle. Once appended, the submenu is
    // destroyed together with this menu and must not be destroyed separately.
    return appendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text);
}

BOOL FCMenu::append(UINT id, const char* text, UINT flags)
{
    return appendMenu(flags, id, text);
}

BOOL FCMenu::appendBitmap(UINT id, HBITMAP bitmap, UINT flags)
{
    return appendMenu(flags | MF_BITMAP, id, reinterpret_cast<const char*>(bitmap));
}

BOOL FCMenu::appendMenu(UINT flags, UINT_PTR id, const char* item)
{
    return m_menu != nullptr ? AppendMenuA(m_menu, flags, id, item) : 0;
}

BOOL FCMenu::deleteMenu(UINT position, UINT flags)
{
    return m_menu != nullptr ? DeleteMenu(m_menu, position, flags) : 0;
}

bool FCMenu::insertItem(UINT id, const char* text, UINT item, bool byPosition, MENUITEMINFOA* info, HMENU menu)
{
    HMENU target = menu != nullptr ? menu : m_menu;
    // When info is given it describes the whole item, and id and text are ignored.
    if (info != nullptr)
        return insertMenuItem(target, info, item, byPosition);
    return insertMenuString(target, id, text, item, byPosition);
}

bool FCMenu::insertItemInSubmenu(int submenuPosition, UINT id, const char* text, UINT item, bool byPosition,
    MENUITEMINFOA* info, HMENU menu)
{
    HMENU parent = menu != nullptr ? menu : m_menu;
    HMENU submenu = parent != nullptr ? GetSubMenu(parent, submenuPosition) : nullptr;
    // Without a submenu nothing is inserted (a null menu would mean the held one).
    if (submenu == nullptr)
        return false;
    return insertItem(id, text, item, byPosition, info, submenu);
}

bool FCMenu::insertSeparatorInSubmenu(int submenuPosition, UINT item, bool byPosition)
{
    // The leading :: is needed because the member of the same name hides the free function.
    return ::insertSeparatorInSubmenu(m_menu, submenuPosition, item, byPosition);
}

bool FCMenu::deleteFromSubmenu(int submenuPosition, UINT position, bool byPosition)
{
    return ::deleteFromSubmenu(m_menu, submenuPosition, position, byPosition);
}

BOOL FCMenu::trackPopup(int x, int y, UINT flags, const RECT* rect)
{
    if (m_menu == nullptr || m_owner == nullptr)
        return 0;
    // The held menu serves as a container: the popup shown is the submenu of its first item, so a
    // menu without one there shows nothing.
    BOOL result = TrackPopupMenu(GetSubMenu(m_menu, 0), flags, x, y, 0, m_owner, rect);
    // The owner's handlers run inside TrackPopupMenu; an exception kept from them is thrown on
    // here, once the system call has returned.
    UxCallbackGuard::rethrowPending();
    return result;
}
