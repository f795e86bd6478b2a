// The sound-effect settings dialogs, run for real and driven as the player would: what the
// rows show, that opening and closing changes nothing, that a tick or untick touches only
// the mute bit, the buttons for every row, and the choice of another candidate (OK, Enter,
// Cancel, no selection, a slot that has no choice).

#include "shell/dialogs/SystemSeDialogs.h"
#include "shell/settings/SystemSeTable.h"

#include "core/window/controls/UxLVCDATA.h"

#include "support/DialogDriver.h"
#include "support/ListViewDriving.h"

#include "resources/resource.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::DialogDriver;

// The caption tells the chooser from dialog 181, which stays open beneath it. The driver waiting
// for the chooser and the search for a stray one are both given this text.
const char* const chooserTitle = "設定可能な効果音の選択";
// In milliseconds, the limit of a single wait. waitUntilGone returns as soon as its window is
// gone, so it spends the whole time only when the window stays.
const DWORD waitMs = 10000;
// Asked from the system, because the colour of an unmarked cell follows the colour scheme of the
// machine the test runs on.
const COLORREF windowColour = GetSysColor(COLOR_WINDOW);

// The used slots, in row order: 0 one candidate; 2 two, flags with other bits; 7 three,
// muted with another bit; 25 none, muted; 60 its own name. Slot 40 is free.
void fill(SystemSeTable& table)
{
    // Sets the id and the flags only; candidates and names are added below for the slots that need
    // them.
    auto use = [&table](int index, int id, unsigned flags) {
        table.m_slots[index].m_soundId = id;
        table.m_slots[index].m_flags = flags;
    };
    use(0, 10, 0);
    use(2, 5, 0x6);
    use(7, 9, 0x11);
    use(25, 3, 0x80000001);
    use(60, 1, 0);
    table.m_slots[0].m_candidates.add(FCIdString("ピッ", 10));
    table.m_slots[2].m_candidates.add(FCIdString("鐘", 5));
    table.m_slots[2].m_candidates.add(FCIdString("太鼓", 6));
    // The current id 9 is the middle candidate, so picking the first (8) or the third (10) would
    // each be a real change.
    table.m_slots[7].m_candidates.add(FCIdString("低い音", 8));
    table.m_slots[7].m_candidates.add(FCIdString("高い音", 9));
    table.m_slots[7].m_candidates.add(FCIdString("長い音", 10));
    // Slot 40 gets candidates but no id or flags. The tests expect five rows and no entry for 40
    // in the text, so candidates alone must not make a slot count as used.
    table.m_slots[40].m_candidates.add(FCIdString("空き", 1));
    table.m_slots[40].m_candidates.add(FCIdString("空き2", 2));
    table.m_slots[60].m_name = "独自";
}

// Takes in the free slots as well, which the text from formatted() leaves out, so a bit changed in
// one of them is noticed too.
std::vector<unsigned> flagsOf(const SystemSeTable& table)
{
    std::vector<unsigned> flags;
    for (const SystemSeSlot& slot : table.m_slots)
        flags.push_back(slot.m_flags);
    return flags;
}

// The table as text: "slot,flags,id" for each used slot, joined by semicolons, with the flags in
// decimal. Slot 7 with flags 0x11 and id 9 reads "7,17,9". The result is a copy, so it outlives
// the local FCString.
std::string formatted(const SystemSeTable& table)
{
    FCString text;
    table.format(text);
    return text.text();
}

// What a row shows: its cells from "ID" on, their backgrounds, and its box.
struct Row {
    // Runs parallel to the backgrounds: index 0 of both is the first column that was read, not
    // column 0 of the list.
    std::vector<std::string> texts;
    std::vector<COLORREF> backgrounds;
    bool checked = false;
};

// Reads the columns from firstColumn up to, but not including, columnCount, which is the end of
// the range and not the number of cells returned.
Row readRow(HWND list, int row, int firstColumn, int columnCount)
{
    Row read;
    // The row's data is taken as an array with one UxLVCDATA per list column, so it is indexed by
    // the list's column number. A row without data gives background 0 for its cells instead of a
    // crash.
    const auto* cells = reinterpret_cast<const UxLVCDATA*>(testsupport::listRowData(list, row));
    for (int column = firstColumn; column < columnCount; ++column) {
        read.texts.push_back(testsupport::listCellText(list, row, column));
        read.backgrounds.push_back(cells != nullptr ? cells[column].m_background : 0);
    }
    read.checked = testsupport::isListRowChecked(list, row);
    return read;
}

std::vector<Row> readSettingsRows(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_SE_LIST);
    std::vector<Row> rows;
    for (int row = 0; row < testsupport::listRowCount(list); ++row)
        rows.push_back(readRow(list, row, SystemSeTable::settingsIndexColumn, SystemSeTable::settingsColumnCount));
    return rows;
}

// Runs dialog 181 over the table with the driver's action; the dialog's answer.
int runSettings(SystemSeTable& table, DialogDriver::Action action)
{
    // The driver has to exist before run(), which returns only when the dialog has closed. The
    // action must therefore close the dialog itself, or the test stays inside run().
    DialogDriver driver(std::move(action), waitMs);
    const int answer = SystemSeDialogs::run(nullptr, table);
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function returning int.
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ("システム効果音の設定", driver.title());
    return answer;
}

// Sleeps between looks and serves no messages, so it must not be called on the thread that owns
// the window: the window could not go while that thread waits here.
bool waitUntilGone(HWND window)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 0x20, 32 ms.
    for (DWORD start = GetTickCount(); GetTickCount() - start < waitMs; Sleep(10)) {
        if (!IsWindow(window))
            return true;
    }
    return false;
}

// googletest builds a new fixture for each test, so a table changed by one test does not reach the
// next.
class SystemSeDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Registers the list-view class of the common controls; a dialog template naming a class
        // that is not registered cannot be opened.
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        fill(m_table);
    }
    SystemSeTable m_table;
};

TEST_F(SystemSeDialogsTest, OpeningAndClosingShowsTheUsedSlotsAndChangesNothing)
{
    const std::vector<unsigned> before = flagsOf(m_table);
    std::vector<Row> rows;
    const int answer = runSettings(m_table, [&](HWND dialog) {
        rows = readSettingsRows(dialog);
        DialogDriver::press(IDCANCEL)(dialog);   // "閉じる"
    });
    EXPECT_EQ(IDCANCEL, answer);
    EXPECT_EQ(before, flagsOf(m_table));
    // 17 is 0x11 and 2147483649 is 0x80000001, the flags as fill() set them. Together with the
    // comparison above, this shows that the ids have not moved either.
    EXPECT_EQ("0,0,10;2,6,5;7,17,9;25,2147483649,3;60,0,1", formatted(m_table));

    const COLORREF choosable = SystemSeTable::choosableBackground;
    // A box is ticked when the slot plays, that is when bit 0 is clear: 0x6 gives a tick, 0x11 and
    // 0x80000001 give none. The choosable colour belongs to slots with two candidates or more. The
    // last text is the name of the candidate with the current id, and is empty when the slot has
    // no candidates.
    const struct {
        std::vector<std::string> texts;
        COLORREF background;
        bool checked;
    } expected[] = {
        {{"0", "10", "システム通知", "ピッ"}, windowColour, true},
        {{"2", "5", "クイックセーブ通知", "鐘"}, choosable, true},
        {{"7", "9", "ヘルプ画面を開く", "高い音"}, choosable, false},
        {{"25", "3", "システム定義 25", ""}, windowColour, false},
        {{"60", "1", "独自", ""}, windowColour, true},
    };
    // ASSERT, because the loop below indexes expected by the rows that were read.
    ASSERT_EQ(sizeof expected / sizeof expected[0], rows.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(expected[row].texts, rows[row].texts) << row;
        EXPECT_EQ(std::vector<COLORREF>(4, expected[row].background), rows[row].backgrounds) << row;
        EXPECT_EQ(expected[row].checked, rows[row].checked) << row;
    }
}

// Compares the controls' rectangles before and after a resize, edge by edge. An edge that moves by
// 0 is tied to the left or top side, one that moves by the full growth to the right or bottom. The
// list moves only its right and bottom edges and so stretches, while the buttons move both edges
// of a pair alike and keep their size.
TEST_F(SystemSeDialogsTest, ResizingKeepsTheListAndButtonsToTheEdges)
{
    // How far each control's rectangle moves when the dialog grows by 100 by 50 pixels.
    const struct {
        int id;
        RECT moved;
    } controls[] = {
        {IDC_SE_LIST, {0, 0, 100, 50}},
        {IDC_SE_MUTE_ALL, {100, 0, 100, 0}},
        {IDC_SE_CHOOSE, {100, 0, 100, 0}},
        {IDCANCEL, {100, 50, 100, 50}},
    };
    std::vector<RECT> before, after;
    runSettings(m_table, [&](HWND dialog) {
        // Client coordinates leave the dialog's place on the screen out of the comparison.
        auto clientRects = [dialog, &controls] {
            std::vector<RECT> rects;
            for (const auto& control : controls) {
                RECT rect = {};
                GetWindowRect(GetDlgItem(dialog, control.id), &rect);
                // The count 2 makes the call treat the RECT as two points, its top left and bottom
                // right corners.
                MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
                rects.push_back(rect);
            }
            return rects;
        };
        before = clientRects();
        RECT window = {};
        GetWindowRect(dialog, &window);
        // SWP_NOMOVE makes the two zeros count for nothing. The call returns after the dialog has
        // handled its new size, so the rectangles can be read straight away.
        SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + 100, window.bottom - window.top + 50,
            SWP_NOMOVE | SWP_NOZORDER);
        after = clientRects();
        DialogDriver::press(IDCANCEL)(dialog);
    });
    // Two empty vectors would pass here; runSettings reports the dialog that did not appear in
    // that case.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const RECT& moved = controls[i].moved;
        EXPECT_EQ(before[i].left + moved.left, after[i].left) << controls[i].id;
        EXPECT_EQ(before[i].top + moved.top, after[i].top) << controls[i].id;
        EXPECT_EQ(before[i].right + moved.right, after[i].right) << controls[i].id;
        EXPECT_EQ(before[i].bottom + moved.bottom, after[i].bottom) << controls[i].id;
    }
}

TEST_F(SystemSeDialogsTest, TickingAndUntickingTouchesOnlyTheMuteBit)
{
    // The rows are positions in the list, not slot numbers. For the space key, checked is not
    // used: the key flips whatever the box shows.
    const struct {
        int row;
        bool checked;
        bool bySpaceKey;
    } changes[] = {
        {1, false, false},   // slot 2: 0x6 muted
        {2, true, false},    // slot 7: 0x11 plays
        {3, true, false},    // slot 25: 0x80000001 plays
        {0, false, true},    // slot 0, by the space key on the focused row
    };
    std::vector<bool> shown;
    runSettings(m_table, [&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_SE_LIST);
        for (const auto& change : changes) {
            if (change.bySpaceKey) {
                // The space key acts on the focused row, so the row has to be selected before the
                // key is sent.
                testsupport::selectListRow(list, change.row);
                SendMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
                SendMessageA(list, WM_KEYUP, VK_SPACE, 0);
            } else {
                testsupport::setListRowCheck(list, change.row, change.checked);
            }
        }
        for (const Row& row : readSettingsRows(dialog))
            shown.push_back(row.checked);
        DialogDriver::press(IDCANCEL)(dialog);
    });
    EXPECT_EQ((std::vector<bool>{false, false, true, true, true}), shown);
    // Only bit 0 differs from fill(): 0x6 becomes 7, 0x11 becomes 16, 0x80000001 becomes
    // 2147483648, and slot 0 goes from 0 to 1.
    EXPECT_EQ("0,1,10;2,7,5;7,16,9;25,2147483648,3;60,0,1", formatted(m_table));
}

// The list also reports changes that are nobody's choice: on the system's list view a new
// row's box appears with a report from state image 0, and a row's id comes from its "ID"
// cell. These reports are made by hand, as the list sends them.
TEST_F(SystemSeDialogsTest, ReportsThatAreNoPlayersChoiceChangeNothing)
{
    // State image 1 is the empty box and 2 the ticked one; the macro shifts the index into the
    // state bits, giving 0x1000 and 0x2000.
    const UINT unchecked = INDEXTOSTATEIMAGEMASK(1), checked = INDEXTOSTATEIMAGEMASK(2);
    const UINT selected = LVIS_SELECTED | LVIS_FOCUSED;
    // The last report is a genuine tick. It shows that records made this way do reach the table,
    // without which the five before it would prove nothing.
    const struct {
        const char* what;
        int row;
        int column;
        UINT oldState, newState;
    } reports[] = {
        {"a new row's box appears unchecked", 0, 0, 0, unchecked},
        {"a box goes", 4, 0, checked, 0},
        {"a selection", 1, 0, checked, checked | selected},
        {"a row that does not exist", 9, 0, checked, unchecked},
        {"a cell other than the box's", 1, 1, checked, unchecked},
        {"the player's tick of slot 25's row", 3, 0, unchecked, checked},
    };
    runSettings(m_table, [&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_SE_LIST);
        for (const auto& report : reports) {
            NMLISTVIEW record = {};
            record.hdr = {list, static_cast<UINT_PTR>(IDC_SE_LIST), static_cast<UINT>(LVN_ITEMCHANGED)};
            record.iItem = report.row;
            record.iSubItem = report.column;
            record.uChanged = LVIF_STATE;
            record.uOldState = report.oldState;
            record.uNewState = report.newState;
            // Sent and not posted: the record lives on this stack frame and must stay valid until
            // the dialog has handled it.
            SendMessageA(dialog, WM_NOTIFY, IDC_SE_LIST, reinterpret_cast<LPARAM>(&record));
        }
        DialogDriver::press(IDCANCEL)(dialog);
    });
    // Slot 25 alone has changed, from 2147483649 to 2147483648, by the last report.
    EXPECT_EQ("0,0,10;2,6,5;7,17,9;25,2147483648,3;60,0,1", formatted(m_table));
}

TEST_F(SystemSeDialogsTest, MuteAllAndPlayAllSetEverySlotAndRow)
{
    std::vector<bool> afterMute, afterPlay;
    std::vector<unsigned> flagsAfterMute;
    runSettings(m_table, [&](HWND dialog) {
        DialogDriver::press(IDC_SE_MUTE_ALL)(dialog);
        for (const Row& row : readSettingsRows(dialog))
            afterMute.push_back(row.checked);
        // Taken between the two buttons while the dialog is still open, so the mute must reach the
        // table at once and not on closing.
        flagsAfterMute = flagsOf(m_table);
        DialogDriver::press(IDC_SE_PLAY_ALL)(dialog);
        for (const Row& row : readSettingsRows(dialog))
            afterPlay.push_back(row.checked);
        DialogDriver::press(IDCANCEL)(dialog);
    });
    EXPECT_EQ(std::vector<bool>(5, false), afterMute);
    EXPECT_EQ(std::vector<bool>(5, true), afterPlay);
    ASSERT_EQ(static_cast<size_t>(SystemSeTable::slotCount), flagsAfterMute.size());
    // Goes over the free slots as well, though the list shows only five rows.
    for (int index = 0; index < SystemSeTable::slotCount; ++index)
        EXPECT_EQ(1u, flagsAfterMute[index] & SystemSeTable::flagMuted) << index;
    // Slot 7 was muted already: its bit stays set instead of being flipped, and its other bit 0x10
    // is kept.
    EXPECT_EQ(0x11u, flagsAfterMute[7]);
    EXPECT_EQ("0,0,10;2,6,5;7,16,9;25,2147483648,3;60,0,1", formatted(m_table));
}

TEST_F(SystemSeDialogsTest, ChoosingACandidate)
{
    enum Open { byButton, byEnter };
    enum End { pressOk, enterInList, pressCancel, okWithoutSelectionThenCancel };
    // Row 2 of dialog 181 is slot 7 and row 1 is slot 2. In the first case row 2 of the chooser is
    // the candidate with id 10, so the slot goes from 9 to 10 and its cell takes the changed
    // colour.
    const struct {
        const char* what;
        int row;   // of dialog 181
        Open open;
        int choice;   // row of dialog 182, -1 none
        End end;
        int slot;
        int id;                // the slot's id afterwards
        const char* shownId;   // 181's row afterwards: "SE", its background, and "SE 解説"
        COLORREF idBackground;
        const char* shownName;
    } cases[] = {
        {"OK on the third candidate", 2, byButton, 2, pressOk, 7, 10, "10", SystemSeTable::changedBackground, "長い音"},
        {"Enter in both lists", 1, byEnter, 1, enterInList, 2, 6, "6", SystemSeTable::changedBackground, "太鼓"},
        {"Cancel keeps the id", 2, byButton, 0, pressCancel, 7, 9, "9", SystemSeTable::choosableBackground, "高い音"},
        {"OK without a selection does nothing", 2, byButton, -1, okWithoutSelectionThenCancel, 7, 9, "9",
            SystemSeTable::choosableBackground, "高い音"},
    };
    for (const auto& c : cases) {
        // A table for each case, so that the id chosen in one is not the starting point of the
        // next.
        SystemSeTable table;
        fill(table);
        const std::vector<unsigned> flags = flagsOf(table);
        std::vector<Row> candidates;
        bool chooserShown = false;
        bool stayedOpen = false;
        Row shown;
        runSettings(table, [&](HWND dialog) {
            HWND list = GetDlgItem(dialog, IDC_SE_LIST);
            testsupport::selectListRow(list, c.row);
            HWND chooser = nullptr;
            {
                // The driver must be waiting before the chooser is asked for. The block ends its
                // life before chooser and the candidates are used.
                DialogDriver driveChooser(
                    [&](HWND opened) {
                        chooser = opened;
                        HWND choices = GetDlgItem(chooser, IDC_SE_LIST);
                        for (int row = 0; row < testsupport::listRowCount(choices); ++row)
                            candidates.push_back(readRow(choices, row, 0, SystemSeTable::candidateColumnCount));
                        if (c.choice >= 0)
                            testsupport::selectListRow(choices, c.choice);
                        switch (c.end) {
                        case pressOk:
                            DialogDriver::press(IDOK)(chooser);
                            break;
                        case enterInList:
                            PostMessageA(choices, WM_KEYDOWN, VK_RETURN, 0);
                            break;
                        case pressCancel:
                            DialogDriver::press(IDCANCEL)(chooser);
                            break;
                        case okWithoutSelectionThenCancel:
                            // OK must leave the chooser standing when no row is selected; Cancel
                            // then closes it, or dialog 181 would stay blocked.
                            DialogDriver::press(IDOK)(chooser);
                            stayedOpen = IsWindowVisible(chooser) != FALSE;
                            DialogDriver::press(IDCANCEL)(chooser);
                            break;
                        }
                    },
                    waitMs, chooserTitle);
                // Posted, because the chooser runs inside the handling of this command: a sent
                // message would come back only after the chooser had closed.
                if (c.open == byButton)
                    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SE_CHOOSE, BN_CLICKED), 0);
                else
                    PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);   // the list wants every key
            }
            // A chooser that never came is reported after run() has returned. An early exit here
            // would leave dialog 181 open.
            chooserShown = chooser != nullptr;
            if (chooserShown) {
                // 181 shows the outcome once it serves its own loop again.
                waitUntilGone(chooser);
                testsupport::waitUntilServing(dialog, waitMs);
                // Three cells from the "SE" column on: index 0 is the id and index 2 the
                // candidate's name. They are read before Cancel, since the list goes with its
                // dialog.
                shown = readRow(list, c.row, SystemSeTable::settingsIdColumn, SystemSeTable::settingsColumnCount);
            }
            DialogDriver::press(IDCANCEL)(dialog);
        });
        ASSERT_TRUE(chooserShown) << c.what;
        EXPECT_EQ(c.id, table.m_slots[c.slot].m_soundId) << c.what;
        EXPECT_EQ(flags, flagsOf(table)) << c.what;
        ASSERT_EQ(3u, shown.texts.size()) << c.what;
        EXPECT_EQ(c.shownId, shown.texts[0]) << c.what;
        EXPECT_EQ(c.idBackground, shown.backgrounds[0]) << c.what;
        EXPECT_EQ(c.shownName, shown.texts[2]) << c.what;
        EXPECT_EQ(c.end == okWithoutSelectionThenCancel, stayedOpen) << c.what;

        // The chooser lists the slot's candidates, the current one marked.
        const SystemSeSlot& slot = table.m_slots[c.slot];
        ASSERT_EQ(static_cast<size_t>(slot.m_candidates.count()), candidates.size()) << c.what;
        FCNListIterator<FCIdString> each(slot.m_candidates);
        // The id from before the choice, as the candidates were read when the chooser had just
        // opened. The table cannot be asked here: in the first case it already holds 10, while the
        // marked row was 9.
        const int current = c.slot == 7 ? 9 : 5;
        for (const Row& candidate : candidates) {
            const FCIdString* expected = each.next();
            EXPECT_EQ(std::to_string(expected->id()), candidate.texts[0]) << c.what;
            EXPECT_EQ(expected->text(), candidate.texts[1]) << c.what;
            const COLORREF background = expected->id() == current ? SystemSeTable::currentBackground : windowColour;
            EXPECT_EQ(std::vector<COLORREF>(2, background), candidate.backgrounds) << c.what;
        }
    }
}

// Presses the choose button where there is nothing to choose from. The same table serves the three
// runs, and its text at the end must equal that of fill().
TEST_F(SystemSeDialogsTest, NoChoiceWithoutASelectionOrWithoutTwoCandidates)
{
    const int rows[] = {-1, 0, 3};   // none; one candidate; none at all
    for (int row : rows) {
        bool returned = false;
        runSettings(m_table, [&](HWND dialog) {
            if (row >= 0)
                testsupport::selectListRow(GetDlgItem(dialog, IDC_SE_LIST), row);
            // A chooser would hold the command until it was closed, so a command that returns in
            // time shows that none opened.
            returned = testsupport::commandReturns(dialog, IDC_SE_CHOOSE, waitMs);
            // Closes a chooser that opened after all, so that the test fails instead of hanging in
            // run().
            if (HWND stray = testsupport::findOwnDialog(chooserTitle))
                DialogDriver::press(IDCANCEL)(stray);
            DialogDriver::press(IDCANCEL)(dialog);
        });
        EXPECT_TRUE(returned) << row;
    }
    EXPECT_EQ("0,0,10;2,6,5;7,17,9;25,2147483649,3;60,0,1", formatted(m_table));
}

} // namespace
