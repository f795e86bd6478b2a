// The name-entry screen on this thread, with the sample game's pictures, under a hidden
// window (the fields' edit takes the focus, which must not take the activation from other
// programs on the display): moving between the fields, what a field keeps, the grid the kana
// panel fills, editing from the panel and the grid, clicks and the button highlight.

#include "engine/input/FCNameViewport.h"

#include "engine/host/FCOasys.h"

#include "support/HostTestWindows.h"
#include "support/ModalScript.h"
#include "support/SlotIndex.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::ModalScript;

std::string picture(int index)
{
    // The index is appended to "na00" as it is, so only single digits give a name of the right
    // length. Picture 0 is the background and 1 to 4 are the button pictures.
    return testsupport::fixturePath("pictures\\name\\na00" + std::to_string(index) + ".mcg");
}

std::string editText(HWND edit)
{
    // Zeroed, so the result is an empty string when nothing is copied; text beyond 255 bytes would
    // be cut.
    char text[256] = {};
    GetWindowTextA(edit, text, sizeof text);
    return text;
}

// The screen as the client window sets it up, with field 0 active.
class NameScreen {
public:
    NameScreen()
        : m_parent(hosttest::makeSmallWindow("NameScreenParent", DefWindowProcA)), m_view(m_parent, 0, 0, 800, 600)
    {
        m_view.loadBackground(picture(0).c_str(), 0, 0);
        m_view.loadButtonImages(picture(1).c_str(), picture(2).c_str(), picture(3).c_str(), picture(4).c_str());
        // The four names go to fields 0 to 3 in this order, so the even fields hold kanji and the
        // odd ones kana. The tests rely on that when they choose a field for its kind.
        m_view.setNames("山田", "やまだ", "太郎", "たろう");
        m_view.setupFonts();
        m_view.create(SW_SHOWNORMAL);
        // The drawing test counts pixels straight after construction, so the names have to be in
        // the picture by now.
        m_view.redrawNames();
    }
    ~NameScreen()
    {
        DestroyWindow(m_parent);
        // Screens follow each other on this thread, including ones whose loop never ran; a
        // leftover WM_QUIT would end the next loop before its first step.
        hosttest::HostWindows::pumpUntil([] { return true; }, 0);   // the quit a destroyed screen posts
    }

    FCNameViewport& view() { return m_view; }
    // Returns the address of the member and not the handle, so a step built before the loop can
    // find the edit that is current when it runs.
    HWND* edit() { return &m_view.m_fieldEdit; }
    std::string name(int field) const { return m_view.m_names[field].text(); }
    ModalScript::Step type(const char* text)
    {
        // SetWindowText acts at once and bypasses the keyboard, so it replaces the whole text of
        // whichever field is open when the step runs.
        return [this, text] { SetWindowTextA(m_view.m_fieldEdit, text); };
    }
    ModalScript::Step record(std::vector<int>& fields)
    {
        // The vector is held by reference and has to outlive the run; the field is read when the
        // step runs, after the step before it.
        return [this, &fields] { fields.push_back(m_view.m_activeField); };
    }
    // Runs the modal loop with the steps; true when the loop ended by itself.
    bool run(std::vector<ModalScript::Step> steps)
    {
        ModalScript script(std::move(steps));
        // Taken before the loop, because the check at the end needs the handle of the window that
        // was open.
        const HWND window = m_view.getHandle();
        script.start();
        m_view.run();
        return !IsWindow(window);
    }
    // Every pixel of the rectangle in the view's picture equals the same pixel of another
    // picture placed at (x, y).
    bool showsPicture(const FCRect& rect, const FCVSurface& other, int x, int y) const
    {
        // The far edges are exclusive. Each pixel is shifted back by (x, y): for a button placed
        // at its rectangle's corner, the corner is compared with (0, 0) of the button's picture,
        // while the background is compared with no shift.
        for (int py = rect.top(); py < rect.bottom(); ++py)
            for (int px = rect.left(); px < rect.right(); ++px)
                if (m_view.m_surface.getPixel(px, py) != other.getPixel(px - x, py - y))
                    return false;
        return true;
    }
    int countPixels(const FCRect& rect, BYTE index) const
    {
        int n = 0;
        for (int py = rect.top(); py < rect.bottom(); ++py)
            for (int px = rect.left(); px < rect.right(); ++px)
                n += m_view.m_surface.getPixel(px, py) == index ? 1 : 0;
        return n;
    }

private:
    HWND m_parent;   // hidden
    // Must stay below m_parent, whose handle it is constructed from.
    FCNameViewport m_view;
};

TEST(NameViewport, ItsSlotsFollowTheViewportsInTableOrder)
{
    // Table positions again; run and messageLoop sit one slot further on than in the text-input
    // box, so the two tests' numbers cannot be shared.
    EXPECT_EQ(slotIndex(&FCNameViewport::onDestroy), 43);
    EXPECT_EQ(slotIndex(&FCNameViewport::onTimer), 45);
    EXPECT_EQ(slotIndex(&FCNameViewport::onCommand), 48);
    EXPECT_EQ(slotIndex(&FCNameViewport::onLButtonDown), 54);
    EXPECT_EQ(slotIndex(&FCNameViewport::onMouseMove), 61);
    EXPECT_EQ(slotIndex(&FCNameViewport::run), 97);
    EXPECT_EQ(slotIndex(&FCNameViewport::messageLoop), 98);
}

TEST(NameViewport, EnterTabAndShiftMoveBetweenTheFieldsAndEnterInTheLastAccepts)
{
    struct Key {
        WPARAM key;
        bool shift;
    };
    // One entry in fields belongs to each key. The rows also fix that Shift+Enter in field 3 goes
    // back to field 2 and does not accept, and that Tab in field 3 goes round to field 0 and does
    // not close the screen.
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<int> fields;   // the active field after each key, -1 once the screen closed
        bool endsByItself;
    };
    const Case cases[] = {
        {"Enter moves on and accepts in field 3", {{VK_RETURN, false}, {VK_RETURN, false}, {VK_RETURN, false},
            {VK_RETURN, false}}, {1, 2, 3, -1}, true},
        {"Tab moves on, from field 3 to field 0", {{VK_TAB, false}, {VK_TAB, false}, {VK_TAB, false},
            {VK_TAB, false}}, {1, 2, 3, 0}, false},
        {"Shift+Tab and Shift+Enter move back, from field 0 to field 3", {{VK_TAB, true}, {VK_RETURN, true},
            {VK_TAB, true}, {VK_RETURN, true}}, {3, 2, 1, 0}, false},
        {"other keys go to the field", {{'A', false}, {VK_BACK, true}}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        NameScreen screen;
        std::vector<int> fields;
        std::vector<ModalScript::Step> steps;
        for (const Key& key : c.keys) {
            steps.push_back(key.shift ? ModalScript::postShiftedKey(screen.edit(), key.key)
                                      : ModalScript::postKey(screen.edit(), key.key));
            // Placed directly behind its key, so the list shows the field after every single move
            // and not just the last one.
            steps.push_back(screen.record(fields));
        }
        // Without this the loop of a case that only moves around would have nothing to end it.
        if (!c.endsByItself)
            steps.push_back(ModalScript::postKey(screen.edit(), VK_ESCAPE));
        EXPECT_TRUE(screen.run(steps)) << c.what;
        EXPECT_EQ(fields, c.fields) << c.what;
        EXPECT_EQ(screen.view().m_fieldEdit, nullptr) << c.what;
    }
}

TEST(NameViewport, EscapeLeavesTheOpenFieldAsItWasWhileOkAndTheCloseNoticeCommitIt)
{
    struct Case {
        const char* what;
        // Built from the screen of its own case, because the view's handle and edit differ each
        // time.
        std::function<ModalScript::Step(NameScreen&)> ending;
        const char* field1;
    };
    const Case cases[] = {
        {"Escape", [](NameScreen& s) { return ModalScript::postKey(s.edit(), VK_ESCAPE); }, "やまだ"},
        {"OK", [](NameScreen& s) {
             // The handle is copied into the step now, while the window exists, and the click is
             // posted so that it arrives through the modal loop.
             HWND view = s.view().getHandle();
             return [view] { PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(700, 170)); };
         }, "さとう"},
        {"the close notice", [](NameScreen& s) {
             HWND view = s.view().getHandle();
             return [view] { PostMessageA(view, FCOasys::msgCloseModalLoops, 0, 0); };
         }, "さとう"},
    };
    for (const Case& c : cases) {
        NameScreen screen;
        // Tab leaves field 0 with its new text, then field 1 is changed and is still open when the
        // ending arrives. Escape can therefore only drop the change in field 1, while field 0 has
        // already been committed.
        EXPECT_TRUE(screen.run({screen.type("佐藤"), ModalScript::postKey(screen.edit(), VK_TAB), screen.type("さとう"),
            c.ending(screen)})) << c.what;
        EXPECT_EQ(screen.name(0), "佐藤") << c.what;   // committed when it was left
        EXPECT_EQ(screen.name(1), c.field1) << c.what;
        // A field that was never opened keeps its name whichever way the screen ends.
        EXPECT_EQ(screen.name(2), "太郎") << c.what;
    }
}

TEST(NameViewport, AFieldKeepsAtMostItsBytesInWholeCharactersAndAnEmptiedFieldKeepsItsName)
{
    // Fields 0 and 2 take 8 bytes and field 1 takes 12, with two bytes to a kanji or kana. In the
    // second row the letter and three kanji use 1 + 6 = 7 bytes, and a fourth kanji would end at
    // byte 9.
    const struct {
        int field;
        const char* typed;
        const char* kept;
    } cases[] = {
        {0, "一二三四五", "一二三四"},   // 8 bytes
        {0, "a一二三四", "a一二三"},     // the fourth kanji would end past byte 8
        {1, "あいうえおかき", "あいうえおか"},   // 12 bytes
        {2, "abcdefghij", "abcdefgh"},
        {3, "", "たろう"},
    };
    // One screen serves all rows, so commits add up. The last row works because no earlier one
    // touches field 3, which still has its first name.
    NameScreen screen;
    for (const auto& c : cases) {
        screen.view().activateField(c.field);
        ASSERT_EQ(screen.view().m_activeField, c.field);
        // Puts in more than the field may keep, since SetWindowText ignores the control's limit;
        // the cut is left to the commit.
        SetWindowTextA(screen.view().m_fieldEdit, c.typed);
        screen.view().commitEdit();
        EXPECT_EQ(screen.name(c.field), c.kept) << c.typed;
    }
}

// The grid's text, laid out 24 characters to a row with a line break starting a new row,
// gives each cell its character: cell n is printed in row n / 24, column n mod 24. A
// full-width space is an empty cell shown blank.
std::vector<uint16_t> cellsAsPrinted(const char* text, int columns)
{
    std::vector<uint16_t> cells;
    for (const char* p = text; *p != '\0';) {
        if (*p == '\n') {
            // Rounds up to a whole row and fills the gap with empty cells: 4 cells become (4 + 23)
            // / 24 * 24 = 24, so the next character is cell 24. A row that is already full stays
            // as it is, since (24 + 23) / 24 * 24 is 24 again.
            cells.resize((cells.size() + columns - 1) / columns * columns, 0);
            ++p;
            continue;
        }
        // The text must hold only two-byte characters and line breaks, because two bytes are taken
        // at a time with the lead byte high: 0x82 and 0xA0 make 0x82A0. A single-byte character
        // would be paired with its neighbour and shift all that follow.
        const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1]));
        cells.push_back(code == 0x8140 ? 0 : code);
        p += 2;
    }
    return cells;
}

TEST(NameViewport, EveryKanaButtonFillsAGridThatFitsItsCellsRowsAndText)
{
    NameScreen screen;
    FCNameViewport& view = screen.view();
    // One field of each kind is enough, as the grid depends on whether the field takes kanji or
    // kana.
    for (int field : {0, 1}) {
        view.activateField(field);
        for (int kana = 0; kana < FCNameViewport::kanaCount; ++kana) {
            // Clears the choice first, so that the check below tells a button that filled the grid
            // from one that left an older selection standing.
            view.selectKana(-1);
            view.selectKana(kana);
            if (view.m_selectedKana != kana)
                continue;   // the buttons that edit or do nothing
            std::vector<uint16_t> printed = cellsAsPrinted(view.m_gridText, view.m_gridColumns);
            // Has to stop the test on a mismatch, because the comparison below reads as many cells
            // from the view as were printed.
            ASSERT_EQ(static_cast<int>(printed.size()), view.m_cellCount) << field << " " << kana;
            EXPECT_TRUE(std::equal(printed.begin(), printed.end(), view.m_cells)) << field << " " << kana;
            // Rounds up to full rows: 65 cells need (65 + 23) / 24 = 3 rows.
            EXPECT_LE((view.m_cellCount + 23) / 24, view.m_gridRows) << field << " " << kana;
            EXPECT_EQ(static_cast<int>(std::strlen(view.m_gridText)), view.m_gridTextLength);
            // Strictly less, which leaves a byte for the terminating zero.
            EXPECT_LT(view.m_gridTextLength, FCNameViewport::maxTextBytes);
            // Buttons fill different numbers of cells, so a smaller grid must not leave codes of a
            // larger one behind its end.
            for (int cell = view.m_cellCount; cell < FCNameViewport::maxCells; ++cell)
                ASSERT_EQ(view.m_cells[cell], 0) << field << " " << kana << " " << cell;
        }
    }
}

TEST(NameViewport, CellZeroShowsItsKanaInAKanaFieldAndItsKanjiFromTheSecondRowInAKanjiField)
{
    NameScreen screen;
    FCNameViewport& view = screen.view();
    const struct {
        int field;
        int kana;
        int cells;
        // For あ in a kanji field the first row has 4 kana and cells 4 to 23 are empty. The 41
        // kanji start at cell 24 with 0x889F, so the last is cell 64 with 0x889F + 40 = 0x88C7. In
        // the punctuation row, cell 96 + 61 is 0x8141 + 61 = 0x817E.
        std::vector<std::pair<int, uint16_t>> spots;   // cell, code
        std::string textStart;
    } cases[] = {
        {1, 0, 4, {{0, 0x82A0}, {1, 0x829F}, {2, 0x8341}, {3, 0x8340}}, "あぁアァ"},
        {0, 0, 24 + 41, {{0, 0x82A0}, {3, 0x8340}, {4, 0}, {23, 0}, {24, 0x889F}, {64, 0x88C7}}, "あぁアァ\n亜"},
        {1, 50, 2, {{0, 0x815B}, {1, 0x8160}}, "ー～"},
        // 817F, inside the punctuation range, is no character: an empty cell.
        {0, 50, 354, {{0, 0x8260}, {1, 0x8261}, {72, 0x824F}, {96, 0x8141}, {96 + 61, 0x817E}, {96 + 62, 0},
            {96 + 63, 0x8180}}, "ＡＢＣ"},
        {0, 46, 2, {{0, 0x82F0}, {1, 0x8392}}, "をヲ"},
    };
    for (const auto& c : cases) {
        view.activateField(c.field);
        // The same button gives different cells in the two kinds of field, so the grid is always
        // filled anew for the field just opened.
        view.selectKana(-1);
        view.selectKana(c.kana);
        EXPECT_EQ(view.m_cellCount, c.cells) << c.field << " " << c.kana;
        for (const auto& spot : c.spots)
            EXPECT_EQ(view.m_cells[spot.first], spot.second) << c.field << " " << c.kana << " cell " << spot.first;
        EXPECT_EQ(std::string(view.m_gridText).substr(0, c.textStart.size()), c.textStart);
    }
    // The grid is printed in white over the grid's own background: for あ in a kanji field,
    // kana on the first row and kanji on the second.
    view.activateField(0);
    view.selectKana(-1);
    view.selectKana(0);
    // The grid is 24 cells of 18 pixels wide, from 195 to 627, and its rows are 18 high: 156 to
    // 174 is the first and 174 to 192 the second. Index 255 is the white of the text.
    EXPECT_GT(screen.countPixels(FCRect(195, 156, 627, 174), 255), 0);
    EXPECT_GT(screen.countPixels(FCRect(195, 174, 627, 192), 255), 0);
}

TEST(NameViewport, SwitchingToAFieldOfTheOtherKindClearsTheGridAndTheSameKindKeepsIt)
{
    NameScreen screen;
    FCNameViewport& view = screen.view();
    FCVSurface background;
    // A separate copy of the background, loaded at the same place, tells a cleared grid from one
    // that still shows characters.
    background.loadFile(picture(0).c_str(), 0, 0);
    const FCRect& grid = view.m_rects[FCNameViewport::rectGrid];

    view.selectKana(0);
    // Makes sure there is something to clear; otherwise the comparison after the switch would pass
    // without proving anything.
    ASSERT_FALSE(screen.showsPicture(grid, background, 0, 0));
    view.activateField(2);   // kanji to kanji
    EXPECT_EQ(view.m_selectedKana, 0);
    view.activateField(3);   // kanji to kana
    EXPECT_EQ(view.m_selectedKana, -1);
    EXPECT_TRUE(screen.showsPicture(grid, background, 0, 0));
    // A grid click without a selected kana inserts nothing.
    SetWindowTextA(view.m_fieldEdit, "");
    // The point lies in cell 0, which spans 195 to 213 across and 156 to 174 down. The field was
    // emptied just before, so any inserted character would show.
    SendMessageA(view.getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 160));
    EXPECT_EQ(editText(view.m_fieldEdit), "");
}

TEST(NameViewport, ThePanelAndTheGridEditTheFieldWithinItsBytes)
{
    // Where the edit starts: everything selected, or only a caret at the end or the start.
    enum Selection { all, end, start };
    struct Case {
        const char* what;
        int field;
        const char* text;
        Selection selection;
        std::function<void(FCNameViewport&)> edit;
        const char* result;
    };
    // cell puts in a candidate of the grid directly, while panel presses a button of the kana
    // panel, which may insert, delete or do nothing.
    const auto cell = [](int n) { return [n](FCNameViewport& v) { v.insertCandidate(n); }; };
    const auto panel = [](int n) { return [n](FCNameViewport& v) { v.selectKana(n); }; };
    // Cell 24 is the first kanji of あ, cell 1 the small ぁ, cell 2 the ア, and cell 10 lies in the
    // empty part of the first row. Room is counted in bytes: 6 + 2 = 8 still fits a kanji field,
    // at 8 nothing more goes in, and 10 + 2 = 12 just fits a kana field.
    const Case cases[] = {
        {"a kanji after 6 bytes", 0, "一二三", end, cell(24), "一二三亜"},
        {"none after 8 bytes", 0, "一二三四", end, cell(24), "一二三四"},
        {"the selection replaced", 0, "山田", all, cell(1), "ぁ"},
        {"an empty cell replaces the selection by nothing", 0, "山田", all, cell(10), ""},
        {"12 bytes in a kana field", 1, "あいうえお", end, cell(2), "あいうえおア"},
        {"a full-width space", 1, "あ", end, panel(55), "あ　"},
        {"a space at the start", 1, "あ", start, panel(56), "　あ"},
        {"delete the character before the caret", 1, "あいa", end, panel(58), "あい"},
        {"delete a double-byte character whole", 1, "あい", end, panel(59), "あ"},
        {"delete the selection", 1, "あい", all, panel(58), ""},
        {"nothing before the start", 1, "あい", start, panel(59), "あい"},
        {"a button of nothing", 1, "あい", all, panel(38), "あい"},
    };
    NameScreen screen;
    FCNameViewport& view = screen.view();
    for (const Case& c : cases) {
        view.activateField(c.field);
        // The candidates belong to the kind of field, so they are chosen again for each row;
        // otherwise a cell number could mean a character of the previous field.
        view.selectKana(-1);
        view.selectKana(0);   // the candidates of あ for this field
        HWND edit = view.m_fieldEdit;
        SetWindowTextA(edit, c.text);
        const int beyondEnd = 1000;   // the control stops at its end, whatever its units
        // 0 and -1 select the whole text; two equal positions select nothing and only place the
        // caret.
        SendMessageA(edit, EM_SETSEL, c.selection == all ? 0 : c.selection == end ? beyondEnd : 0,
            c.selection == all ? -1 : c.selection == end ? beyondEnd : 0);
        c.edit(view);
        EXPECT_EQ(editText(edit), c.result) << c.what;
    }
}

TEST(NameViewport, ClicksOpenFieldsPickKanaInsertCandidatesAndResetTheNames)
{
    NameScreen screen;
    FCNameViewport& view = screen.view();
    // Sent and not posted, so each click has been handled when the call returns and no modal loop
    // is needed.
    auto click = [&](int x, int y) { SendMessageA(view.getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); };

    click(430, 120);   // field 2
    EXPECT_EQ(view.m_activeField, 2);
    // The buttons are 26 wide from x 26 and 24 high from y 179. The point (53, 228) gives column
    // 27 / 26 = 1 and row 49 / 24 = 2, and with five buttons to a row that is 2 * 5 + 1 = 11.
    click(26 + 26 + 1, 179 + 24 * 2 + 1);   // row 2, column 1: し
    EXPECT_EQ(view.m_selectedKana, 11);
    SetWindowTextA(view.m_fieldEdit, "");
    // Column (232 - 195) / 18 = 2 and row (175 - 156) / 18 = 1 give cell 24 + 2 = 26, and the
    // kanji begin at cell 24.
    click(195 + 18 * 2 + 1, 156 + 18 + 1);   // cell 26: the third kanji of し
    EXPECT_EQ(editText(view.m_fieldEdit), "\x8E\x66");
    click(664, 200);   // outside everything
    EXPECT_EQ(view.m_activeField, 2);

    // Stores the new name first, so that the reset below has a changed name to undo.
    view.commitEdit();
    EXPECT_EQ(screen.name(2), "\x8E\x66");
    // Brings back the names given at the start, not those last committed, and opens field 0 with
    // its name in the edit.
    click(700, 210);   // reset
    EXPECT_EQ(screen.name(2), "太郎");
    EXPECT_EQ(view.m_activeField, 0);
    EXPECT_EQ(editText(view.m_fieldEdit), "山田");
}

TEST(NameViewport, NamesAreDrawnInWhiteIntoTheirFields)
{
    NameScreen screen;
    FCNameViewport& view = screen.view();
    for (int field = 0; field < FCNameViewport::fieldCount; ++field) {
        const FCRect& rect = view.m_rects[field];
        EXPECT_GT(screen.countPixels(rect, 255), 0) << field;
        // Index 8 is the field's background; it must still cover more than half, so the name is
        // drawn over it and does not fill the field.
        EXPECT_GT(screen.countPixels(rect, 8), rect.width() * rect.height() / 2) << field;
    }
    // An emptied name leaves only the field's background.
    view.drawName(FCString(), view.m_rects[1]);
    EXPECT_EQ(screen.countPixels(view.m_rects[1], 8), view.m_rects[1].width() * view.m_rects[1].height());
}

TEST(NameViewport, TheHoveredButtonShowsItsHighlightedPictureAndTheOtherItsNormalOne)
{
    NameScreen screen;
    FCNameViewport& view = screen.view();
    const FCRect& ok = view.m_rects[FCNameViewport::rectOk];
    const FCRect& reset = view.m_rects[FCNameViewport::rectReset];
    view.showHover(FCNameViewport::highlightOk);
    // The button's picture is placed at the rectangle's corner, so each of its pixels is compared,
    // starting from the picture's (0, 0).
    EXPECT_TRUE(screen.showsPicture(ok, view.m_buttons[FCNameViewport::okHighlighted], ok.left(), ok.top()));
    view.showHover(FCNameViewport::highlightReset);
    // Going straight from one button to the other must also put the first one back to normal,
    // without passing through the state with no highlight.
    EXPECT_TRUE(screen.showsPicture(ok, view.m_buttons[FCNameViewport::okNormal], ok.left(), ok.top()));
    EXPECT_TRUE(screen.showsPicture(reset, view.m_buttons[FCNameViewport::resetHighlighted], reset.left(), reset.top()));
    view.showHover(FCNameViewport::highlightNone);
    EXPECT_TRUE(screen.showsPicture(reset, view.m_buttons[FCNameViewport::resetNormal], reset.left(), reset.top()));
    EXPECT_EQ(view.m_highlight, FCNameViewport::highlightNone);
}

} // namespace
