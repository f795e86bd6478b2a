// Menus: loading from the test's resources, ownership of the handle, the item operations
// on held and raw menus, and a popup tracked for its owner and driven from the test.

#include "core/window/FCMenu.h"
#include "core/window/FCWindow.h"

#include "support/SlotIndex.h"
#include "window_test_ids.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads an item's text through the ANSI call into a zeroed buffer, so an item that is not found
// gives an empty string instead of leftover bytes. The flags decide whether item is a command id
// or a position.
std::string itemText(HMENU menu, UINT item, UINT flags)
{
    char text[128] = {};
    GetMenuStringA(menu, item, text, sizeof text, flags);
    return text;
}

class OwnerWindow : public FCWindow {
public:
    // The window goes while the object is still whole, so messages sent during destruction find
    // the derived overrides. If creation failed the handle is null and DestroyWindow merely fails.
    ~OwnerWindow() override { DestroyWindow(m_handle); }
    const char* getClassName() const override { return "MenuOwnerWindow"; }
    int getShowCommand() const override { return SW_SHOWNOACTIVATE; }
};

// Each handle is kept in a local before the next load, attach or create, because IsMenu on the old
// value is how the test sees that the replaced menu was destroyed.
TEST(Menu, LoadingReplacesAndDestroysTheHeldMenu)
{
    FCMenu menu;
    HMENU first = menu.load(IDM_POPUP);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(menu.getOwner(), nullptr);
    EXPECT_EQ(itemText(GetSubMenu(first, 0), IDM_POPUP_SECOND, MF_BYCOMMAND), "二番目");

    // A made-up value is enough here: the test only compares the owner that load stored and never
    // uses it as a window.
    HWND owner = reinterpret_cast<HWND>(0x1234);
    HMENU second = menu.load(owner, IDM_POPUP);
    EXPECT_FALSE(IsMenu(first));
    EXPECT_EQ(menu.getOwner(), owner);

    // attach takes over a menu made elsewhere. It destroys the held one and clears the owner, and
    // from then on the adopted handle is destroyed like a loaded one, as the create below shows.
    HMENU adopted = CreateMenu();
    menu.attach(adopted);
    EXPECT_FALSE(IsMenu(second));
    EXPECT_EQ(menu.getOwner(), nullptr);
    EXPECT_EQ(menu.getHandle(), adopted);
    menu.create();
    EXPECT_FALSE(IsMenu(adopted));
    EXPECT_EQ(menu.load("no such menu"), nullptr);
    {
        // The handle is copied to a variable outside the block, so it can still be tested once the
        // destructor has run.
        FCMenu scoped;
        adopted = scoped.create();
        ASSERT_TRUE(IsMenu(adopted));
    }
    EXPECT_FALSE(IsMenu(adopted));
}

TEST(Menu, ItemOperationsOnTheHeldMenuAndItsSubmenus)
{
    FCMenu menu;
    // Before any load or create there is no held menu, and each operation must answer false.
    EXPECT_FALSE(menu.append(1, "x", MF_STRING));
    EXPECT_FALSE(menu.deleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(menu.insertItem(1, "x", 0, true, nullptr, nullptr));
    EXPECT_FALSE(menu.trackPopup(0, 0, TPM_RETURNCMD, nullptr));

    menu.create();
    ASSERT_TRUE(menu.append(100, "始め", MF_STRING));
    HMENU popup = CreatePopupMenu();
    // From here the popup belongs to the held menu: Windows destroys submenus together with their
    // parent, so the test does not destroy it itself. It sits at position 1, after item 100.
    ASSERT_TRUE(menu.appendPopup(popup, "下位"));
    EXPECT_EQ(GetSubMenu(menu.getHandle(), 1), popup);

    // The first argument is the position of the submenu in the held menu, the second the new
    // command id, and the 0 with true the place inside the submenu.
    EXPECT_TRUE(menu.insertItemInSubmenu(1, 200, "表示", 0, true, nullptr, nullptr));
    EXPECT_EQ(GetMenuItemID(popup, 0), 200u);
    EXPECT_EQ(itemText(popup, 0, MF_BYPOSITION), "表示");
    // Position 0 holds no submenu: nothing is inserted anywhere.
    EXPECT_FALSE(menu.insertItemInSubmenu(0, 201, "x", 0, true, nullptr, nullptr));
    EXPECT_EQ(GetMenuItemCount(menu.getHandle()), 2);

    EXPECT_TRUE(menu.insertSeparatorInSubmenu(1, 0, true));
    EXPECT_EQ(GetMenuItemCount(popup), 2);
    // The last argument names the menu that takes the item in place of the held one. The popup now
    // holds the separator at 0 and item 200 at 1, so the new item lands at 2.
    EXPECT_TRUE(menu.insertItem(300, "後", 2, true, nullptr, popup));
    EXPECT_EQ(GetMenuItemID(popup, 2), 300u);
    // With false, 200 is read as a command id. Position 7 below holds no submenu, so that call has
    // nothing to delete from.
    EXPECT_TRUE(menu.deleteFromSubmenu(1, 200, false));
    EXPECT_EQ(GetMenuItemCount(popup), 2);
    EXPECT_FALSE(menu.deleteFromSubmenu(7, 0, true));

    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_TYPE;
    info.fType = MFT_STRING;
    info.wID = 400;
    info.dwTypeData = const_cast<char*>("記録");
    // When a filled structure is passed, it describes the item: id 400 comes from it, not the 0
    // and null text in the arguments.
    EXPECT_TRUE(menu.insertItem(0, nullptr, 0, true, &info, nullptr));
    EXPECT_EQ(GetMenuItemID(menu.getHandle(), 0), 400u);
    EXPECT_TRUE(menu.deleteMenu(400, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemID(menu.getHandle(), 0), 100u);
}

TEST(Menu, FreeOperationsOnARawMenu)
{
    EXPECT_FALSE(insertMenuString(nullptr, 1, "x", 0, true));
    EXPECT_EQ(insertSubmenu(nullptr, "x", 0, true), nullptr);
    EXPECT_FALSE(destroyMenu(nullptr));

    destroyMenuHandle menu(CreatePopupMenu());
    ASSERT_TRUE(insertMenuString(menu.get(), 40001, "登録", 0, true));
    ASSERT_TRUE(insertSeparator(menu.get(), 1, true));
    // The new popup is created and attached in one step, and the returned handle is the one
    // GetSubMenu finds at position 2.
    HMENU submenu = insertSubmenu(menu.get(), "開発", 2, true);
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(GetSubMenu(menu.get(), 2), submenu);
    EXPECT_EQ(itemText(menu.get(), 2, MF_BYPOSITION), "開発");
    EXPECT_TRUE(insertMenuString(submenu, 40002, "監視", 0, true));
    EXPECT_TRUE(insertSeparatorInSubmenu(menu.get(), 2, 1, true));
    EXPECT_EQ(GetMenuItemCount(submenu), 2);
    EXPECT_TRUE(deleteFromSubmenu(menu.get(), 2, 40002, false));
    EXPECT_EQ(GetMenuItemCount(submenu), 1);

    // The answer has three values: 1 for enabled, 0 for greyed and -1 for no such item. The last
    // argument chooses between command id (FALSE) and position (TRUE), so 99 is a position far
    // past the end.
    EXPECT_EQ(isMenuItemEnabled(menu.get(), 40001, FALSE), 1);
    EnableMenuItem(menu.get(), 40001, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_EQ(isMenuItemEnabled(menu.get(), 40001, FALSE), 0);
    EXPECT_EQ(isMenuItemEnabled(menu.get(), 99, TRUE), -1);

    HMENU spare = CreateMenu();
    EXPECT_TRUE(destroyMenu(spare));
    EXPECT_FALSE(IsMenu(spare));
}

// Ends a menu that the keys did not close, so that the test cannot hang.
void CALLBACK endStrayMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // A timer without a window belongs to the thread that set it, and the menu's loop dispatches
    // it there, so EndMenu acts on the menu of the right thread.
    EndMenu();
}

TEST(Menu, APopupIsTrackedForItsOwnerAndDrivenByKeys)
{
    OwnerWindow owner;
    ASSERT_TRUE(owner.createEx());
    FCMenu withoutOwner;
    withoutOwner.load(IDM_POPUP);
    // A menu loaded without an owner has no window to be tracked for, so the call must fail at
    // once instead of opening.
    EXPECT_FALSE(withoutOwner.trackPopup(10, 10, TPM_RETURNCMD, nullptr));

    FCMenu menu;
    ASSERT_NE(menu.load(owner.getHandle(), IDM_POPUP), nullptr);
    // The menu's own loop takes the keys that wait in the thread's queue.
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN})
        PostMessageA(owner.getHandle(), WM_KEYDOWN, key, 0);
    UINT_PTR timer = SetTimer(nullptr, 0, 5000, endStrayMenu);
    // TPM_RETURNCMD makes the chosen id the return value instead of a posted WM_COMMAND. The first
    // Down selects the first item, the second Down the next, and Return chooses it.
    BOOL command = menu.trackPopup(20, 20, TPM_RETURNCMD | TPM_NONOTIFY, nullptr);
    // Stopped before the check, so the callback cannot fire into a later test.
    KillTimer(nullptr, timer);
    EXPECT_EQ(command, IDM_POPUP_SECOND);
}

// The casts pick one overload of load each. Three of them stand at 2 to 4 and the last at 6,
// behind attach, so adding or moving a virtual method in between shifts the numbers after it.
TEST(Menu, VirtualOperationsKeepTheirSlots)
{
    EXPECT_EQ(slotIndex(&FCMenu::create), 1);
    EXPECT_EQ(slotIndex(static_cast<HMENU (FCMenu::*)(HWND, int)>(&FCMenu::load)), 2);
    EXPECT_EQ(slotIndex(static_cast<HMENU (FCMenu::*)(int)>(&FCMenu::load)), 3);
    EXPECT_EQ(slotIndex(static_cast<HMENU (FCMenu::*)(HWND, const char*)>(&FCMenu::load)), 4);
    EXPECT_EQ(slotIndex(&FCMenu::attach), 5);
    EXPECT_EQ(slotIndex(static_cast<HMENU (FCMenu::*)(const char*)>(&FCMenu::load)), 6);
    EXPECT_EQ(slotIndex(&FCMenu::appendMenu), 11);
    EXPECT_EQ(slotIndex(&FCMenu::insertItem), 13);
    EXPECT_EQ(slotIndex(&FCMenu::trackPopup), 17);
}

} // namespace
