#pragma once
// One menu handle, owned: every load, create or attach first destroys the held menu, and
// the destructor destroys it. The owner window receives the commands of trackPopup.
// Beside it, the free operations on a raw menu handle (the system menu uses them).

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCMenu {
public:
    FCMenu() : m_menu(nullptr), m_owner(nullptr) {}
    FCMenu(const FCMenu&) = delete;
    FCMenu& operator=(const FCMenu&) = delete;

    // Virtual slots in this order.
    virtual ~FCMenu();                                                          // 0
    virtual HMENU create();                                                     // 1
    virtual HMENU load(HWND owner, int id);                                     // 2
    virtual HMENU load(int id);                                                 // 3
    virtual HMENU load(HWND owner, const char* name);                           // 4
    virtual void attach(HMENU menu);                                            // 5
    virtual HMENU load(const char* name);                                       // 6
    virtual void setOwner(HWND owner);                                          // 7
    virtual BOOL appendPopup(HMENU submenu, const char* text);                  // 8
    virtual BOOL append(UINT id, const char* text, UINT flags);                 // 9
    virtual BOOL appendBitmap(UINT id, HBITMAP bitmap, UINT flags);             // 10
    virtual BOOL appendMenu(UINT flags, UINT_PTR id, const char* item);         // 11
    virtual BOOL deleteMenu(UINT position, UINT flags);                         // 12
    // Into menu (null: the held one) with info, or without info a string item.
    virtual bool insertItem(UINT id, const char* text, UINT item, bool byPosition, MENUITEMINFOA* info,
        HMENU menu);                                                            // 13
    virtual bool insertItemInSubmenu(int submenuPosition, UINT id, const char* text, UINT item,
        bool byPosition, MENUITEMINFOA* info, HMENU menu);                      // 14
    virtual bool insertSeparatorInSubmenu(int submenuPosition, UINT item, bool byPosition);   // 15
    virtual bool deleteFromSubmenu(int submenuPosition, UINT position, bool byPosition);     // 16
    // Tracks submenu 0 for the owner; 0 without a menu or an owner.
    virtual BOOL trackPopup(int x, int y, UINT flags, const RECT* rect);        // 17

    void destroy();
    HMENU getHandle() const { return m_menu; }
    HWND getOwner() const { return m_owner; }

private:
    HMENU m_menu;    // owned; null when none
    HWND m_owner;    // borrowed; receives the commands of trackPopup

    friend struct LayoutCheck<FCMenu>;
};
template<> struct LayoutCheck<FCMenu> {
    LAYOUT_SIZE(FCMenu, 12);
    LAYOUT_OFFSET(FCMenu, m_menu, 4);
    LAYOUT_OFFSET(FCMenu, m_owner, 8);
};

// Free operations on a raw menu handle; each answers false (or null) for a null menu, a
// missing submenu or a failed system call.
bool insertMenuItem(HMENU menu, MENUITEMINFOA* info, UINT item, bool byPosition);
bool insertMenuString(HMENU menu, UINT id, const char* text, UINT item, bool byPosition);
// The new popup menu, or null; a popup that cannot be inserted is destroyed again.
HMENU insertSubmenu(HMENU menu, const char* text, UINT item, bool byPosition);
bool insertSeparator(HMENU menu, UINT item, bool byPosition);
bool insertSeparatorInSubmenu(HMENU menu, int submenuPosition, UINT item, bool byPosition);
bool deleteFromSubmenu(HMENU menu, int submenuPosition, UINT position, bool byPosition);
bool destroyMenu(HMENU menu);
// 1 enabled, 0 grayed or disabled, -1 when the item cannot be read.
int isMenuItemEnabled(HMENU menu, UINT item, BOOL byPosition);

// The scope guard of a locally created popup menu: destroys it when a handle is held.
class destroyMenuHandle {
public:
    explicit destroyMenuHandle(HMENU menu) : m_menu(menu) {}
    ~destroyMenuHandle()
    {
        if (m_menu != nullptr)
            DestroyMenu(m_menu);
    }
    destroyMenuHandle(const destroyMenuHandle&) = delete;
    destroyMenuHandle& operator=(const destroyMenuHandle&) = delete;

    HMENU get() const { return m_menu; }

private:
    HMENU m_menu;   // owned
};
