// Dialogs from the test's own templates: a modal run driven to OK and to Cancel, the item
// operations, anchors, centring, exceptions in a dialog procedure, and the file dialog.

#include "core/Diagnostic.h"
#include "core/threads/UxCallbackGuard.h"
#include "core/window/dialogs/FCDialog.h"
#include "core/window/dialogs/FCFileDialog.h"
#include "core/window/dialogs/FCModelessDialog.h"
#include "core/window/FCWindow.h"

#include "support/SlotIndex.h"
#include "support/DialogDriver.h"
#include "support/TestPaths.h"
#include "core/window/window_test_ids.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::DialogDriver;

// --- centring ---------------------------------------------------------------------------

struct CenterCase {
    const char* what;
    RECT dialog;
    RECT parent;
    // -1 centres the dialog on that axis; another value is an offset from the parent's left or top
    // edge. The two axes are independent.
    int x, y;
    // The position expected for the dialog's top left corner.
    int left, top;
};

// Horizontally the expected result is moved to a multiple of 8, vertically it is left as it is.
// Adding 4 before rounding down picks the nearest multiple: centring 50 in 200 gives 75, then 79,
// then 72.
TEST(DialogCenter, ArithmeticTable)
{
    // The second row works out as 100 + 10 + 4 = 114, rounded down to 112. The third halves 100 -
    // 201 = -101 to -50, not -51. In the fourth the left edge is -205 + 50 + 4 = -151, which
    // rounds down to -152; cutting toward zero would give -144.
    const CenterCase cases[] = {
        {"300 wide over 1024 from 0: 366 rounded down", {0, 0, 300, 200}, {0, 0, 1024, 768}, -1, -1, 360, 284},
        {"offsets 10, 10: left + 14 rounded down, top + 10", {0, 0, 300, 200}, {100, 50, 900, 650}, 10, 10, 112, 60},
        {"odd differences halve toward zero", {0, 0, 300, 201}, {0, 0, 301, 100}, -1, -1, 0, -50},
        {"a negative left rounds down", {0, 0, 100, 100}, {-205, 0, -5, 100}, -1, -1, -152, 0},
        {"only one axis centred", {0, 0, 50, 60}, {0, 0, 200, 200}, -1, 0, 72, 0},
    };
    for (const CenterCase& c : cases) {
        POINT topLeft = FCDialogBase::centeredTopLeft(c.dialog, c.parent, c.x, c.y);
        EXPECT_EQ(topLeft.x, c.left) << c.what;
        EXPECT_EQ(topLeft.y, c.top) << c.what;
    }
}

// A real window of known place and size for dialogs to be centred on or owned by. It is shown
// without being activated, so it does not take the focus.
class ParentWindow : public FCWindow {
public:
    // DestroyWindow sends its messages before it returns, so calling it here lets them arrive
    // while the object still exists.
    ~ParentWindow() override { DestroyWindow(m_handle); }
    const char* getClassName() const override { return "DialogParentWindow"; }
    int getShowCommand() const override { return SW_SHOWNOACTIVATE; }
    int getX() const override { return 40; }
    int getY() const override { return 30; }
    int getWidth() const override { return 600; }
    int getHeight() const override { return 400; }
};

INT_PTR CALLBACK silentProcedure(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE at initialisation lets the system set the focus; FALSE for the rest leaves the default
    // handling in place.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// A hidden modeless dialog of a test template, destroyed with the fixture.
class HiddenDialog : public testing::Test {
protected:
    // Creates one window and ties two objects to it: the modeless one owns the handle used by the
    // fixture, the other offers the item operations. Opening again replaces both objects but does
    // not destroy the earlier window, so TearDown() has to be called first.
    void open(int templateId, HWND parent)
    {
        m_dialog = std::make_unique<FCDialog>(templateId);
        m_modeless = std::make_unique<FCModelessDialog>(templateId);
        HWND window = m_modeless->create(parent, silentProcedure, nullptr);
        // Fails the test but returns only from open(); the test body goes on after the call.
        ASSERT_NE(window, nullptr);
        // silentProcedure does not tell the object about its window, so the handle is set by hand.
        // handle() and TearDown() depend on it.
        m_modeless->setHandle(window);
        m_dialog->attach(window);
    }
    void TearDown() override
    {
        // Nothing is destroyed when open() was not called or its window could not be created.
        if (m_modeless && m_modeless->getHandle() != nullptr)
            DestroyWindow(m_modeless->getHandle());
    }
    HWND handle() const { return m_modeless->getHandle(); }
    static RECT windowRect(HWND window)
    {
        RECT rect;
        GetWindowRect(window, &rect);
        return rect;
    }

    std::unique_ptr<FCModelessDialog> m_modeless;
    std::unique_ptr<FCDialog> m_dialog;   // the item operations on the same window
};

TEST_F(HiddenDialog, CenterOnTheParentAndOnTheDesktop)
{
    ParentWindow parent;
    ASSERT_TRUE(parent.createEx());
    open(IDD_ITEMS, parent.getHandle());
    m_modeless->center(-1, -1, false);
    const RECT dialog = windowRect(handle());
    // Computed from the rectangle after the move, so the check relies on the arithmetic using only
    // the dialog's size, which moving does not change.
    const POINT expected = FCDialogBase::centeredTopLeft(dialog, windowRect(parent.getHandle()), -1, -1);
    EXPECT_EQ(dialog.left, expected.x);
    EXPECT_EQ(dialog.top, expected.y);
    EXPECT_EQ(dialog.left % 8, 0);

    // Destroys the first dialog before its objects are replaced. The second is opened without a
    // parent, so it is not owned by the ParentWindow, which goes away at the end of the body,
    // before the fixture's own TearDown().
    HiddenDialog::TearDown();
    open(IDD_ITEMS, nullptr);
    m_modeless->center(-1, -1, false);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    const RECT alone = windowRect(handle());
    EXPECT_EQ(alone.left, FCDialogBase::centeredTopLeft(alone, desktop, -1, -1).x);
    EXPECT_EQ(alone.top, FCDialogBase::centeredTopLeft(alone, desktop, -1, -1).y);

    // Clamped to the monitor's work area, a dialog pushed far to the right comes back whole.
    m_modeless->center(5000, 5000, true);
    const RECT clamped = windowRect(handle());
    // The work area lies inside the desktop rectangle, so this bound holds with or without a
    // taskbar.
    EXPECT_LE(clamped.right, desktop.right);
    EXPECT_LE(clamped.bottom, desktop.bottom);
    // The dialog must be moved back, not made narrower to fit.
    EXPECT_EQ(clamped.right - clamped.left, alone.right - alone.left);
}

// --- anchors ----------------------------------------------------------------------------

RECT controlRect(HWND dialog, int id)
{
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    // Maps both corners of the rectangle from the screen to the dialog's client area, so that
    // positions before and after a resize can be compared directly.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST_F(HiddenDialog, AnchorsFollowAndStretchWithTheDialog)
{
    open(IDD_ANCHORS, nullptr);
    // Without an anchor there is nothing to arrange, and layout() says so by answering false.
    EXPECT_FALSE(m_modeless->layout());
    struct AnchorCase {
        // Bit 1 ties a control to the right edge and bit 4 to the bottom; 2 and 8 keep the left
        // and top edges where they are. A control tied on one side moves, one held on both sides
        // stretches: 3 is 1 + 2 and widens, 12 is 4 + 8 and grows in height.
        int flags;
        int leftMoves, widthGrows, topMoves, heightGrows;   // multiples of the growth
    };
    const AnchorCase cases[] = {
        {0, 0, 0, 0, 0},       // stays
        {1, 1, 0, 0, 0},       // follows the right edge
        {3, 0, 1, 0, 0},       // stretches horizontally
        {2, 0, 0, 0, 0},       // left edge kept alone: stays
        {4, 0, 0, 1, 0},       // follows the bottom edge
        {12, 0, 0, 0, 1},      // stretches vertically
        {15, 0, 1, 0, 1},      // stretches both ways
    };
    RECT before[7];
    for (int i = 0; i < 7; ++i) {
        // Rectangles are taken and anchors added at the original size, before the resize whose
        // growth layout() has to pass on.
        before[i] = controlRect(handle(), IDC_ANCHOR_FIRST + i);
        m_modeless->addAnchor(IDC_ANCHOR_FIRST + i, cases[i].flags);
    }
    FCDialogBase::POS_ probe;
    // Only the id is filled in, so the lookup must compare ids and ignore the flags. The element
    // found is the control with index 4, whose flags in the table are also 4.
    probe.m_id = IDC_ANCHOR_FIRST + 4;
    ASSERT_TRUE(m_modeless->getAnchors().contains(probe));
    EXPECT_EQ(m_modeless->getAnchors().find(probe)->m_element->m_flags, 4);

    const int grow = 40;
    const RECT dialog = windowRect(handle());
    // SWP_NOMOVE makes the two zeros meaningless; only the size changes. The frame keeps its
    // width, so the client area grows by the same 40 in both directions.
    SetWindowPos(handle(), nullptr, 0, 0, dialog.right - dialog.left + grow, dialog.bottom - dialog.top + grow,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // silentProcedure does not react to the change of size, so the controls stay put until this
    // call.
    EXPECT_TRUE(m_modeless->layout());
    for (int i = 0; i < 7; ++i) {
        const RECT after = controlRect(handle(), IDC_ANCHOR_FIRST + i);
        const AnchorCase& c = cases[i];
        // With flags 1 the left edge must be 40 further right and the width unchanged; with flags
        // 3 the left edge stays and the width grows by 40.
        EXPECT_EQ(after.left, before[i].left + c.leftMoves * grow) << "flags " << c.flags;
        EXPECT_EQ(after.right - after.left, before[i].right - before[i].left + c.widthGrows * grow)
            << "flags " << c.flags;
        EXPECT_EQ(after.top, before[i].top + c.topMoves * grow) << "flags " << c.flags;
        EXPECT_EQ(after.bottom - after.top, before[i].bottom - before[i].top + c.heightGrows * grow)
            << "flags " << c.flags;
    }
}

// --- item operations --------------------------------------------------------------------

void fillCombo(HWND dialog)
{
    // The tests address these by index: 0 is a text that is no number, 1 a decimal number and 2 a
    // hexadecimal one.
    for (const char* item : {"甲", "12", "0x1F"})
        SendDlgItemMessageA(dialog, IDC_ITEMS_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

TEST_F(HiddenDialog, TextsAndComboBoxes)
{
    open(IDD_ITEMS, nullptr);
    fillCombo(handle());
    SetDlgItemTextA(handle(), IDC_ITEMS_EDIT, "表示の予定");
    EXPECT_EQ(m_dialog->text(IDC_ITEMS_EDIT), "表示の予定");
    SetDlgItemTextA(handle(), IDC_ITEMS_EDIT, "");
    EXPECT_EQ(m_dialog->text(IDC_ITEMS_EDIT).length(), 0);

    FCString out;
    // The result tells whether the text came from the list: true for an existing index, false when
    // the default was put in its place. A null default gives an empty string.
    EXPECT_TRUE(m_dialog->textCb(out, IDC_ITEMS_COMBO, 0, "既定"));
    EXPECT_EQ(out, "甲");
    EXPECT_FALSE(m_dialog->textCb(out, IDC_ITEMS_COMBO, -1, "既定"));
    EXPECT_EQ(out, "既定");
    EXPECT_FALSE(m_dialog->textCb(out, IDC_ITEMS_COMBO, 3, nullptr));
    EXPECT_EQ(out.length(), 0);
    EXPECT_FALSE(m_dialog->getComboText(out, IDC_ITEMS_COMBO, "なし"));   // nothing selected
    EXPECT_EQ(out, "なし");

    EXPECT_EQ(m_dialog->intCb(IDC_ITEMS_COMBO, 1, -7), 12);
    // "0x1F" is read as hexadecimal, giving 31. An index outside the list gives the default, as
    // the next line shows.
    EXPECT_EQ(m_dialog->intCb(IDC_ITEMS_COMBO, 2, -7), 31);
    EXPECT_EQ(m_dialog->intCb(IDC_ITEMS_COMBO, 9, -7), -7);
    m_dialog->selectComboString(IDC_ITEMS_COMBO, "0x1F");
    EXPECT_EQ(m_dialog->getComboInt(IDC_ITEMS_COMBO, 0), 31);
    m_dialog->selectComboString(IDC_ITEMS_COMBO, "無い");   // not found: the selection stays
    EXPECT_TRUE(m_dialog->getComboText(out, IDC_ITEMS_COMBO, nullptr));
    EXPECT_EQ(out, "0x1F");
    m_dialog->setComboSelection(IDC_ITEMS_COMBO, 1);
    EXPECT_EQ(m_dialog->getComboInt(IDC_ITEMS_COMBO, 0), 12);
}

// Lists of ids may contain -1 as a gap: it is skipped and the ids after it still count, which is
// why it stands in the middle here.
TEST_F(HiddenDialog, SetsOfItemsSkipNegativeIds)
{
    open(IDD_ITEMS, nullptr);
    const int edit = IDC_ITEMS_EDIT, button = IDC_ITEMS_BUTTON, second = IDC_ITEMS_SECOND_EDIT;
    m_dialog->disableItems(edit, -1, button);
    EXPECT_TRUE(m_dialog->isItemDisabled(edit));
    EXPECT_TRUE(m_dialog->isItemDisabled(button));
    EXPECT_FALSE(m_dialog->isItemDisabled(second));

    // The check box decides: unchecked disables the listed items, checked enables them.
    m_dialog->enableByCheck(IDC_ITEMS_CHECK, second, -1, edit);
    EXPECT_TRUE(m_dialog->isItemDisabled(second));
    CheckDlgButton(handle(), IDC_ITEMS_CHECK, BST_CHECKED);
    m_dialog->enableByCheck(IDC_ITEMS_CHECK, second, -1, edit);
    EXPECT_FALSE(m_dialog->isItemDisabled(second));
    EXPECT_FALSE(m_dialog->isItemDisabled(edit));
    // The button was disabled at the start and is not in the list given to enableByCheck(), so it
    // must still be disabled.
    EXPECT_TRUE(m_dialog->isItemDisabled(button));
    m_dialog->enableItems(button, 9999);   // an id without a control changes nothing
    EXPECT_FALSE(m_dialog->isItemDisabled(button));
    m_dialog->disableItem(button);
    EXPECT_TRUE(m_dialog->isItemDisabled(button));
    m_dialog->enableItem(button, TRUE);
    EXPECT_FALSE(m_dialog->isItemDisabled(button));

    const int r1 = IDC_ITEMS_RADIO1, r2 = IDC_ITEMS_RADIO2, r3 = IDC_ITEMS_RADIO3;
    // Checks two radio buttons at once, a state a user could not reach in one group, so that the
    // next call has something to clear.
    CheckDlgButton(handle(), r1, BST_CHECKED);
    CheckDlgButton(handle(), r3, BST_CHECKED);
    // The first argument is the button to check, the others are its group. r2 stands in the group
    // as well and must still end up checked.
    m_dialog->checkRadio(r2, r1, -1, r2, r3);
    EXPECT_EQ(m_dialog->getCheck(r1), BST_UNCHECKED);
    EXPECT_EQ(m_dialog->getCheck(r2), BST_CHECKED);
    EXPECT_EQ(m_dialog->getCheck(r3), BST_UNCHECKED);
    m_dialog->uncheckItems(r1, r2, IDC_ITEMS_CHECK);
    EXPECT_EQ(m_dialog->getCheck(r2), BST_UNCHECKED);
    // The check box was checked further up, so this shows that uncheckItems() cleared it.
    EXPECT_EQ(m_dialog->getCheck(IDC_ITEMS_CHECK), BST_UNCHECKED);
}

// --- modal runs -------------------------------------------------------------------------

struct ItemsRecord {
    // itemsProcedure fills the record through the dialog's user parameter while the controls still
    // exist; the tests read it once doModal() has returned. The initial values mean that the step
    // in question did not happen.
    std::string text;
    std::string comboText;
    int comboValue = 0;
    bool attachedObjectFound = false;
    int initialMode = -1;
};

// At WM_INITDIALOG the FCDialog arrives in lParam and is attached to the window; from then on it
// is fetched from the window's DWLP_USER value.
INT_PTR CALLBACK itemsProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* object = reinterpret_cast<FCDialog*>(lParam);
        object->attach(dialog);
        // Taken at initialisation, so it shows the mode the dialog was started with.
        static_cast<ItemsRecord*>(object->getUserParameter())->initialMode = object->getMode();
        fillCombo(dialog);
        object->center(-1, -1, false);
        return TRUE;
    }
    auto* object = reinterpret_cast<FCDialog*>(GetWindowLongA(dialog, DWLP_USER));
    // Some messages, such as WM_SETFONT, reach a dialog before WM_INITDIALOG, when no object has
    // been stored yet.
    if (message != WM_COMMAND || object == nullptr)
        return FALSE;
    auto* record = static_cast<ItemsRecord*>(object->getUserParameter());
    switch (LOWORD(wParam)) {
    case IDOK: {
        record->attachedObjectFound = object->getHandle() == dialog;
        // The controls have to be read here, because they are gone by the time doModal() returns.
        record->text = object->text(IDC_ITEMS_EDIT).text();
        FCString combo;
        object->getComboText(combo, IDC_ITEMS_COMBO, "");
        record->comboText = combo.text();
        record->comboValue = object->getComboInt(IDC_ITEMS_COMBO, -1);
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    case IDCANCEL:
        // Leaves the record as it was, which the Cancel test checks by its empty text.
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case IDC_ITEMS_BUTTON:
        // Thrown inside a callback that Windows calls, so it cannot simply travel up to the test;
        // doModal() has to hand it on.
        throw Diagnostic("itemsProcedure - button", "押されました");
    }
    return FALSE;
}

TEST(ModalDialog, DrivenToOkReadsTheControls)
{
    ParentWindow parent;
    ASSERT_TRUE(parent.createEx());
    DialogDriver driver([](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_ITEMS_EDIT, "入力された文字");
        // Index 1 is "12", so the text and the number read from the box can both be checked.
        SendDlgItemMessageA(dialog, IDC_ITEMS_COMBO, CB_SETCURSEL, 1, 0);
        DialogDriver::press(IDOK)(dialog);
    });
    ItemsRecord record;
    FCDialog dialog(IDD_ITEMS);
    dialog.setMode(5);
    // Sets the mode back to 0. The record's own starting value is -1, so the 0 checked below
    // really came from the dialog.
    dialog.clear();
    EXPECT_EQ(dialog.doModal(parent.getHandle(), itemsProcedure, &record), IDOK);
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "項目の確認");
    EXPECT_EQ(record.text, "入力された文字");
    EXPECT_EQ(record.comboText, "12");
    EXPECT_EQ(record.comboValue, 12);
    EXPECT_TRUE(record.attachedObjectFound);
    EXPECT_EQ(record.initialMode, 0);
    EXPECT_EQ(dialog.getParent(), parent.getHandle());
}

TEST(ModalDialog, DrivenToCancelAnswersCancel)
{
    DialogDriver driver(DialogDriver::press(IDCANCEL));
    ItemsRecord record;
    FCDialog dialog(IDD_ITEMS);
    // Parent, procedure and parameter are given beforehand, and doModal() without arguments uses
    // them.
    dialog.setup(nullptr, itemsProcedure, &record);
    EXPECT_EQ(dialog.doModal(), IDCANCEL);
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_TRUE(record.text.empty());
}

TEST(ModalDialog, AThrowingProcedureEndsTheDialogAndDoModalRethrows)
{
    DialogDriver driver(DialogDriver::press(IDC_ITEMS_BUTTON));
    ItemsRecord record;
    FCDialog dialog(IDD_ITEMS);
    // A try block instead of EXPECT_THROW, so that the place named in the exception can be checked
    // too.
    try {
        dialog.doModal(nullptr, itemsProcedure, &record);
        FAIL() << "doModal did not rethrow";
    } catch (const Diagnostic& fault) {
        EXPECT_STREQ(fault.where(), "itemsProcedure - button");
    }
    EXPECT_TRUE(driver.sawDialog());
    // A stored exception left behind would surface in a later dialog that did nothing wrong.
    EXPECT_FALSE(UxCallbackGuard::hasPending());
}

INT_PTR CALLBACK throwAtInit(HWND, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG)
        throw NotEnoughMemoryException("throwAtInit");
    return FALSE;
}

TEST(ModalDialog, AProcedureThrowingAtInitialisation)
{
    testsupport::ExpectDialogs expected;   // the dialog may flash up before it ends
    FCDialog dialog(IDD_ITEMS);
    EXPECT_THROW(dialog.doModal(nullptr, throwAtInit, nullptr), NotEnoughMemoryException);

    FCModelessDialog modeless(IDD_ITEMS);
    // Creating a modeless dialog must rethrow just like a modal run, although it has no message
    // loop of its own.
    EXPECT_THROW(modeless.create(nullptr, throwAtInit, nullptr), NotEnoughMemoryException);
}

// A failure to start is told apart from an answer of the dialog: -1 for the modal run, a null
// window for the modeless one.
TEST(ModalDialog, AMissingTemplateAnswersMinusOne)
{
    FCDialog dialog(4242);
    EXPECT_EQ(dialog.doModal(nullptr, silentProcedure, nullptr), -1);
    FCModelessDialog modeless(4242);
    EXPECT_EQ(modeless.create(nullptr, silentProcedure, nullptr), nullptr);
}

TEST(ModalDialog, DoModalKeepsItsThreeSlots)
{
    // Each cast picks one of the three overloads, since the bare name is ambiguous. Reordering the
    // virtual functions or putting one in front of them changes these numbers, and with them this
    // test.
    EXPECT_EQ(slotIndex(static_cast<int (FCDialog::*)(DLGPROC, void*)>(&FCDialog::doModal)), 1);
    EXPECT_EQ(slotIndex(static_cast<int (FCDialog::*)(HWND, DLGPROC, void*)>(&FCDialog::doModal)), 2);
    EXPECT_EQ(slotIndex(static_cast<int (FCDialog::*)()>(&FCDialog::doModal)), 3);
}

// --- the file dialog --------------------------------------------------------------------

std::string filterBytes(const FCFileDialog& dialog)
{
    // The record holds a null filter until setFilter() has been called, so this must not be used
    // before that.
    const char* filter = dialog.getRecord()->lpstrFilter;
    const char* end = filter;
    // The list ends at two zeros in a row, a single one only separates strings. Both closing zeros
    // are included in the result; an empty filter gives just those two.
    while (end[0] != '\0' || end[1] != '\0')
        ++end;
    return std::string(filter, end + 2);
}

TEST(FileDialog, TheFilterBecomesPairsOfZeroEndedStrings)
{
    struct FilterCase {
        const char* text;
        // Built with an explicit length, because the strings contain zeros that would otherwise
        // end them. The first is 4 + 1 + 5 + 1 + 3 + 1 + 3 + 2 = 20 bytes.
        std::string bytes;
    };
    const FilterCase cases[] = {
        {"Text,*.txt|All,*.*", std::string("Text\0*.txt\0All\0*.*\0\0", 20)},
        {"A,*.a", std::string("A\0*.a\0\0", 7)},
        // The trail byte of "−" (81 7C) is a "|" and no delimiter.
        {"A−B,*.ab", std::string("A−B\0*.ab\0\0", 11)},
        {"レジスタリスト保存ファイル,*.txt,全てのファイル,*.*",
            std::string("レジスタリスト保存ファイル\0*.txt\0全てのファイル\0*.*\0\0", 26 + 1 + 5 + 1 + 14 + 1 + 3 + 2)},
        {"", std::string("\0\0", 2)},
    };
    FCFileDialog dialog(FCFileDialog::openMode);
    for (const FilterCase& c : cases) {
        // The same dialog takes one filter after another, so a longer earlier one must leave
        // nothing behind.
        dialog.setFilter(c.text);
        EXPECT_EQ(filterBytes(dialog), c.bytes) << c.text;
    }
    // The FCString is gone after this statement, so the bytes read next must be the dialog's own.
    dialog.setFilter(FCString("X,*.x"));
    EXPECT_EQ(filterBytes(dialog), std::string("X\0*.x\0\0", 7));
}

TEST(FileDialog, TheRecordStartsAsTheOldestDialogsExpect)
{
    FCFileDialog dialog(FCFileDialog::saveMode);
    const OPENFILENAMEA* record = dialog.getRecord();
    // The size of the 32-bit structure without pvReserved, dwReserved and FlagsEx, the fields
    // added at its end later.
    EXPECT_EQ(record->lStructSize, 76u);
    // Filters are counted from 1; 0 would mean a custom filter.
    EXPECT_EQ(record->nFilterIndex, 1u);
    EXPECT_EQ(record->nMaxFile, 2048u);
    EXPECT_EQ(record->nMaxFileTitle, 2048u);
    EXPECT_EQ(record->Flags, static_cast<DWORD>(OFN_NOCHANGEDIR));
    ASSERT_NE(record->lpstrDefExt, nullptr);
    EXPECT_STREQ(record->lpstrDefExt, "");
    EXPECT_EQ(record->lpstrFilter, nullptr);
    // The record points straight at the dialog's own buffer, so the chosen name appears in
    // getFileName() without being copied.
    EXPECT_EQ(record->lpstrFile, dialog.getFileName());

    dialog.setTitle(FCString("レジスタリストファイルの選択"));
    EXPECT_STREQ(record->lpstrTitle, "レジスタリストファイルの選択");
    dialog.setInitialDir("C:\\windows");
    EXPECT_STREQ(record->lpstrInitialDir, "C:\\windows");
    dialog.setInitialDir("");
    // An empty directory is passed on as null, which leaves the choice of the starting folder to
    // the system.
    EXPECT_EQ(record->lpstrInitialDir, nullptr);
}

const int fileNameCombo = 0x047C;   // cmb13 of the common dialog

TEST(FileDialog, ShowDrivenToCancelAndToAChosenName)
{
    {
        // The inner block ends this driver before the second one is created.
        DialogDriver driver(DialogDriver::press(IDCANCEL), 30000);
        FCFileDialog dialog(FCFileDialog::openMode);
        dialog.setFilter("テキスト,*.txt|全て,*.*");
        EXPECT_FALSE(dialog.show());
        EXPECT_TRUE(driver.sawDialog());
    }
    char chosen[MAX_PATH] = {};
    // The dialog answers with a full path, so the name typed in must be one as well for the
    // comparison at the end to hold. It is compared without regard to case.
    GetFullPathNameA((testsupport::scratchDir() + "\\chosen.txt").c_str(), MAX_PATH, chosen, nullptr);
    DialogDriver driver(
        [&](HWND dialog) {
            SetDlgItemTextA(dialog, fileNameCombo, chosen);
            DialogDriver::press(IDOK)(dialog);
        },
        30000);
    // Save mode, so the chosen file does not have to exist.
    FCFileDialog dialog(FCFileDialog::saveMode);
    dialog.setTitle(FCString("保存先"));
    EXPECT_TRUE(dialog.show());
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "保存先");
    EXPECT_STRCASEEQ(dialog.getFileName(), chosen);
    // The flag is not in the record at the start, where only OFN_NOCHANGEDIR is set; show() adds
    // it.
    EXPECT_NE(dialog.getRecord()->Flags & OFN_HIDEREADONLY, 0u);
}

} // namespace
