// The message and About dialogs: styled text into runs (colours, effects, unclosed blocks,
// double-byte delimiters) and read back from a real RichEdit, plain text that looks like
// RTF, FileVersion values and the test program's own version resource, the exit
// question's answers, a link longer than any fixed buffer, both About forms, and the
// libraries' notices by row name.

#include "core/window/dialogs/UxMessageDialog.h"

#include "support/DialogDriver.h"
#include "support/LinkRecorder.h"

#include "resources/resource.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using testsupport::DialogDriver;
using Dialog = UxMessageDialog;

// Drives real dialogs and a real RichEdit control, and compares what they show and answer with
// tables. Loading this library during static initialisation registers the RichEdit20A window class
// before a test creates such a control; it is not freed, so the class stays registered for the
// whole run. Dialog tests create a DialogDriver first, because the call that shows the dialog
// blocks until the driver's action has ended it. What the action reads goes into locals, which are
// checked after the call returns. Tests that click links put a LinkRecorder in place before the
// dialog opens.
const HMODULE g_richEditLibrary = LoadLibraryA("riched20.dll");

const int bold = Dialog::effectBold;
const int italic = Dialog::effectItalic;
const int underline = Dialog::effectUnderline;
// Marks the first run of a parsed text and is combined with the style bits. In the table it stands
// on the first run that has text, even when that run is not bold, italic or underlined.
const int first = Dialog::effectFirstRun;
const COLORREF automatic = Dialog::automaticColour;

struct ExpectedRun {
    std::string text;
    // A COLORREF, whose lowest byte is red, while the markup writes red first. So 0xFF0000 in a
    // block is expected here as 0x0000FF, and 0x010203 as 0x030201.
    COLORREF colour;
    int effects;
};

// Flattens a list of runs into one string, so that a single comparison covers number, order, text,
// colour and effects, and a failure prints both lists. Only the low four effect bits and the
// first-run mark are written; a difference in another bit would go unnoticed.
std::string describe(const std::vector<ExpectedRun>& runs)
{
    std::string text;
    for (const ExpectedRun& run : runs) {
        // A 32-bit value needs at most eight hexadecimal digits and the closing zero, so 16 bytes
        // suffice.
        char colour[16];
        wsprintfA(colour, "%lX", static_cast<unsigned long>(run.colour));
        text += "[" + run.text + " " + colour + " " + std::to_string(run.effects & 0xF) +
            ((run.effects & first) != 0 ? " first" : "") + "]";
    }
    return text;
}

struct MarkupCase {
    const char* what;
    const char* text;
    // Null or an empty string selects the default delimiters 【 and 】. A longer string is a set:
    // with "<(" and ">)" either character opens or closes a block.
    const char* open;
    const char* close;
    std::vector<ExpectedRun> runs;
};

// The table fixes how state passes from block to block. Effects start afresh at each block, so
// 【b】【i】x is italic only, whereas a colour stays until another colour or 【-】 replaces it. Blocks
// with no text between them produce no run, and an unclosed block swallows the remaining text.
TEST(UxMessageDialogMarkup, RunsTable)
{
    const MarkupCase cases[] = {
        {"red and bold, then plain", "【0xFF0000,b】Red【-】plain", nullptr, nullptr,
            {{"Red", 0x0000FF, bold | first}, {"plain", automatic, 0}}},
        {"no delimiters: one plain run", "just text", nullptr, nullptr, {{"just text", automatic, first}}},
        {"0x0000FF is blue", "【0x0000FF】blue", nullptr, nullptr, {{"blue", 0xFF0000, first}}},
        {"effects end at the next block, the colour stays", "【0x00FF00 i u】a【B】b", nullptr, nullptr,
            {{"a", 0x00FF00, italic | underline | first}, {"b", 0x00FF00, bold}}},
        {"blank, tab and comma separate; unknown tokens are ignored", "【zz\tI,0x010203 U】t", nullptr, nullptr,
            {{"t", 0x030201, italic | underline | first}}},
        {"adjacent blocks", "【b】【i】x", nullptr, nullptr, {{"x", automatic, italic | first}}},
        {"text before the first block", "before【b】after", nullptr, nullptr,
            {{"before", automatic, first}, {"after", automatic, bold}}},
        {"an unclosed block takes the rest", "text【b never closed", nullptr, nullptr, {{"text", automatic, first}}},
        {"empty delimiters are the default ones", "【u】x", "", "", {{"x", automatic, underline | first}}},
        // ー (0x81 0x5B) carries the byte of "[" as its second byte.
        {"double-byte text with single-byte delimiters", "[b]ラーメン[-]x", "[", "]",
            {{"ラーメン", automatic, bold | first}, {"x", automatic, 0}}},
        {"a set of delimiter characters", "<<b>>one(i)two", "<(", ">)",
            {{"one", automatic, bold | first}, {"two", automatic, italic}}},
        {"nothing", "", nullptr, nullptr, {}},
    };
    for (const MarkupCase& c : cases) {
        std::vector<ExpectedRun> runs;
        // Copies each parsed run into the expected form, so that the two lists go through the same
        // describe() and differ only where the parser does.
        for (const Dialog::StyledRun& run : Dialog::parseMarkedUpText(c.text, c.open, c.close))
            runs.push_back(ExpectedRun{run.m_text.text(), run.m_colour, run.m_effects});
        EXPECT_EQ(describe(runs), describe(c.runs)) << c.what;
    }
}

// Gives each test its own top-level RichEdit that is never shown. ES_MULTILINE is needed for the
// line count in the plain text test.
class RichEdit : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but GoogleTest still calls TearDown(), where
        // DestroyWindow just fails on the null handle.
        ASSERT_NE(g_richEditLibrary, nullptr);
        m_edit = CreateWindowExA(0, "RichEdit20A", "", WS_POPUP | ES_MULTILINE, 0, 0, 300, 200, nullptr, nullptr,
            GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_edit, nullptr);
    }
    void TearDown() override { DestroyWindow(m_edit); }
    std::string text() const
    {
        // Longer text would be cut to 255 bytes; the strings in these tests are far shorter.
        char buffer[256] = {};
        GetWindowTextA(m_edit, buffer, sizeof buffer);
        return buffer;
    }
    // Reads the format of the characters [from, to) by selecting them, so the control's selection
    // is changed afterwards. Positions count characters, not bytes: 前 takes two bytes in the
    // source string but is the single position 0 to 1.
    CHARFORMATA formatOf(LONG from, LONG to) const
    {
        SendMessageA(m_edit, EM_SETSEL, from, to);
        CHARFORMATA format = {};
        // The control tells the versions of this structure apart by its size, so cbSize must be
        // set before the message is sent.
        format.cbSize = sizeof format;
        SendMessageA(m_edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format;
    }

    HWND m_edit = nullptr;
};

TEST_F(RichEdit, StyledTextReadsBackInItsColoursAndWeights)
{
    // Text put in beforehand shows that setMarkedUpText() replaces the content instead of adding
    // to it.
    SetWindowTextA(m_edit, "old text");
    Dialog::setMarkedUpText(m_edit, "【0xFF0000,b】Red【-】plain", nullptr, nullptr);
    EXPECT_EQ(text(), "Redplain");
    // With the blocks removed the control holds "Redplain": Red is at 0 to 3 and plain at 3 to 8.
    CHARFORMATA red = formatOf(0, 3);
    EXPECT_EQ(red.crTextColor, 0x0000FFu);
    // CFE_AUTOCOLOR must be clear, since a control with that bit set draws in the system's text
    // colour and ignores crTextColor. The mask leaves other effects out of the comparison.
    EXPECT_EQ(red.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR), static_cast<DWORD>(CFE_BOLD));
    CHARFORMATA plain = formatOf(3, 8);
    // For the automatic colour the bit itself is the evidence; crTextColor says nothing then and
    // is not compared.
    EXPECT_EQ(plain.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR), static_cast<DWORD>(CFE_AUTOCOLOR));

    // Appended at the start, keeping the caret's format.
    Dialog::appendRichText(m_edit, "前", 0x00FF00, Dialog::effectItalic,
        Dialog::insertAtStart | Dialog::modeKeepFormat);
    // formatOf() left characters 3 to 8 selected, so this also shows that insertAtStart goes to
    // position 0 wherever the selection is, and that the selected text is not replaced.
    EXPECT_EQ(text(), "前Redplain");
    CHARFORMATA added = formatOf(0, 1);
    EXPECT_EQ(added.crTextColor, 0x00FF00u);
    EXPECT_NE(added.dwEffects & CFE_ITALIC, 0u);

    // A block alone leaves nothing.
    Dialog::setMarkedUpText(m_edit, "【b】", nullptr, nullptr);
    EXPECT_EQ(text(), "");
}

// A RichEdit takes text beginning with "{\rtf" for RTF and would show only its content. The
// marked-up case matters separately, because the text begins with that sequence only once the
// block in front of it has been removed.
TEST_F(RichEdit, PlainTextThatLooksLikeRtfStaysText)
{
    const char rtf[] = "{\\rtf1\\ansi {\\b bold}}";
    Dialog::setPlainText(m_edit, rtf);
    EXPECT_EQ(text(), rtf);
    Dialog::setMarkedUpText(m_edit, "【b】{\\rtf1 x}", nullptr, nullptr);
    EXPECT_EQ(text(), "{\\rtf1 x}");
    Dialog::setPlainText(m_edit, "一行目\n二行目");
    // One \n must give exactly one line break. Both lines are short enough not to wrap at the
    // control's width of 300, which would raise the count.
    EXPECT_EQ(SendMessageA(m_edit, EM_GETLINECOUNT, 0, 0), 2);
}

struct VersionCase {
    const char* value;
    // Numbers the value does not supply are expected as 0.
    int numbers[4];
};

TEST(UxMessageDialogVersion, FileVersionForms)
{
    const VersionCase cases[] = {
        {"1,2,3,4", {1, 2, 3, 4}},
        {"1, 2, 3, 4", {1, 2, 3, 4}},
        {"7", {7, 0, 0, 0}},
        {"beta", {0, 0, 0, 0}},
        {"1,,3", {1, 3, 0, 0}},
        {"0x10,2", {16, 2, 0, 0}},
        {"1.2.3.4", {1, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const VersionCase& c : cases) {
        // Starting from -1 tells a number that was set to 0 from one that was never written.
        int n[4] = {-1, -1, -1, -1};
        Dialog::parseFileVersion(c.value, &n[0], &n[1], &n[2], &n[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(n[i], c.numbers[i]) << "'" << c.value << "' number " << i;
    }
    // This program's own resource.
    int n[4] = {};
    ASSERT_TRUE(Dialog::readFileVersion(&n[0], &n[1], &n[2], &n[3]));
    EXPECT_EQ(std::vector<int>(n, n + 4), (std::vector<int>{1, 2, 3, 4}));
    FCString company, internalName, legal;
    // Fills the same four numbers again together with the strings; only the strings are compared
    // below.
    ASSERT_TRUE(Dialog::readVersionStrings(&n[0], &n[1], &n[2], &n[3], company, internalName, legal));
    EXPECT_STREQ(company.text(), "試験会社");
    EXPECT_STREQ(internalName.text(), "tester");
    EXPECT_STREQ(legal.text(), "(C) 試験");
}

// Presses a key in the dialog as the player would.
DialogDriver::Action pressKey(UINT key)
{
    // The key is posted, not sent, because Escape and Enter are turned into button commands by the
    // dialog's message loop, which sees only messages taken from the queue. A dialog without a Yes
    // button gets the key itself.
    return [key](HWND dialog) {
        HWND target = GetDlgItem(dialog, IDYES);
        PostMessageA(target != nullptr ? target : dialog, WM_KEYDOWN, key, 0);
    };
}

DialogDriver::Action closeBox()
{
    // Posts the system command that a click on the close box produces, so the action returns
    // before the dialog starts to close.
    return [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); };
}

TEST(UxMessageDialogRun, TheExitQuestionsAnswers)
{
    // Escape and the close box must count as No, so that leaving the question without choosing
    // does not end the game. Enter answers Yes because Yes is the default button.
    const struct {
        const char* what;
        DialogDriver::Action action;
        int answer;
    } cases[] = {
        {"はい", DialogDriver::press(IDYES), IDYES},
        {"いいえ", DialogDriver::press(IDNO), IDNO},
        {"Escape", pressKey(VK_ESCAPE), IDNO},
        {"the close box", closeBox(), IDNO},
        {"Enter takes the default button", pressKey(VK_RETURN), IDYES},
    };
    for (const auto& c : cases) {
        // Created anew for each case and before run(), which does not return until the action has
        // answered the dialog.
        DialogDriver driver(c.action);
        EXPECT_EQ(Dialog::run(nullptr, IDD_EXIT_CONFIRMATION, "ゲームを終了しますか？", "終了の確認", false, nullptr,
                      nullptr),
            c.answer)
            << c.what;
        EXPECT_TRUE(driver.sawDialog()) << c.what;
        EXPECT_EQ(driver.title(), "終了の確認") << c.what;
        EXPECT_EQ(driver.text(), "ゲームを終了しますか？") << c.what;
    }
    // A template that cannot be loaded asks nobody and answers yes.
    EXPECT_EQ(Dialog::run(nullptr, 4321, "x", "y", false, nullptr, nullptr), IDYES);
}

// A link notice of the mouse message over characters [from, to) of the dialog's RichEdit,
// as the dialog procedure answers it (SendMessage gives the dialog's message result).
INT_PTR linkNotice(HWND dialog, UINT mouseMessage, LONG from, LONG to)
{
    ENLINK link = {};
    link.nmhdr.hwndFrom = GetDlgItem(dialog, IDC_DIALOG_TEXT);
    link.nmhdr.idFrom = IDC_DIALOG_TEXT;
    link.nmhdr.code = EN_LINK;
    link.msg = mouseMessage;
    // The range is half-open and counts characters of the text as shown, with the markup blocks
    // already removed.
    link.chrg = CHARRANGE{from, to};
    // Calling the procedure directly returns its own TRUE or FALSE, which tells whether the notice
    // was handled.
    auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    return procedure(dialog, WM_NOTIFY, IDC_DIALOG_TEXT, reinterpret_cast<LPARAM>(&link));
}

void clickLink(HWND dialog, LONG from, LONG to)
{
    linkNotice(dialog, WM_LBUTTONDOWN, from, to);
}

std::string itemText(HWND dialog, int id)
{
    // Text beyond 8191 bytes would be cut. The buffer starts zeroed, so an id without a control
    // gives an empty string. Line breaks of a RichEdit come back as \r\n.
    std::vector<char> buffer(8192);
    GetDlgItemTextA(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

TEST(UxMessageDialogRun, ALinkIsReadWholeAndOpenedThroughTheCheckedOpener)
{
    testsupport::LinkRecorder recorder;
    // 19 characters of address and 3000 of path make 3019.
    const std::string longLink = "http://example.com/" + std::string(3000, 'a');
    const std::string text = "【0x0000FF】see " + longLink + " or http://example.com/setup.exe";
    // The colour block is not part of the shown text, so the link starts after "see ", at 4. It
    // ends at 4 + 3019 = 3023; " or " puts the second link at 3027, and its 28 characters end at
    // 3055.
    const LONG start = 4;
    const LONG end = start + static_cast<LONG>(longLink.size());
    const LONG refusedStart = end + 4;
    const LONG refusedEnd = refusedStart + static_cast<LONG>(std::strlen("http://example.com/setup.exe"));
    DialogDriver driver([&](HWND dialog) {
        clickLink(dialog, start, end);
        clickLink(dialog, refusedStart, refusedEnd);
        DialogDriver::press(IDYES)(dialog);
    });
    EXPECT_EQ(Dialog::run(nullptr, IDD_YES_NO, text.c_str(), "links", true, nullptr, nullptr), IDYES);
    ASSERT_TRUE(driver.sawDialog());
    // Both links were clicked but only one may arrive: the address ending in .exe is refused,
    // while the long one must come through uncut.
    ASSERT_EQ(recorder.opened().size(), 1u);
    EXPECT_EQ(recorder.opened()[0], longLink);
}

// In the message dialog and the About pages, only a left click opens a link; the notices of
// the mouse over it, of its other buttons and of the cursor are left to the RichEdit. The
// message dialog opens it without an owner window and answers the click whatever came of
// it; the About pages open it owned by the dialog and answer only the click that opened it.
TEST(UxMessageDialogRun, ALeftClickOpensALinkAndIsAnsweredAsEachDialogSays)
{
    const UINT others[] = {WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN};
    const std::string link = "http://example.com/page";
    const std::string refused = "http://example.com/setup.exe";
    const std::string text = link + " " + refused;
    const LONG end = static_cast<LONG>(link.size());
    // The first link has 23 characters and one blank follows, so the refused one covers 24 to 52.
    const LONG refusedStart = end + 1;
    const LONG refusedEnd = refusedStart + static_cast<LONG>(refused.size());
    for (bool pages : {false, true}) {
        SCOPED_TRACE(pages ? "About pages" : "message dialog");
        // A new recorder for each pass keeps the links and owners of the two dialogs apart.
        testsupport::LinkRecorder recorder;
        std::vector<INT_PTR> answers;
        // -1 is neither TRUE nor FALSE, so an answer that was never fetched fails the comparisons
        // below.
        INT_PTR opened = -1, notOpened = -1, refusedAnswer = -1;
        HWND shown = nullptr;
        DialogDriver driver([&](HWND dialog) {
            shown = dialog;
            for (UINT message : others)
                answers.push_back(linkNotice(dialog, message, 0, end));
            opened = linkNotice(dialog, WM_LBUTTONDOWN, 0, end);
            refusedAnswer = linkNotice(dialog, WM_LBUTTONDOWN, refusedStart, refusedEnd);
            // Has to come after the click that is meant to succeed. The failing attempt is still
            // recorded, which is why the first link is expected twice below and the refused one
            // not at all.
            recorder.failToOpen();
            notOpened = linkNotice(dialog, WM_LBUTTONDOWN, 0, end);
            DialogDriver::press(pages ? IDOK : IDYES)(dialog);
        });
        if (pages) {
            // The text goes into row 0 because that is the page shown when the dialog opens; the
            // notices refer to characters of that page.
            Dialog::DIS_INFO_ info;
            info.m_mode = Dialog::DIS_INFO_::modePages;
            info.setLicense(0, "本体", text.c_str());
            Dialog::showAbout(&info);
        } else {
            Dialog::run(nullptr, IDD_YES_NO, text.c_str(), "links", true, nullptr, nullptr);
        }
        ASSERT_TRUE(driver.sawDialog());
        EXPECT_EQ(answers, std::vector<INT_PTR>(std::size(others), FALSE));
        EXPECT_EQ(opened, TRUE);
        EXPECT_EQ(refusedAnswer, pages ? FALSE : TRUE);
        EXPECT_EQ(notOpened, pages ? FALSE : TRUE);
        EXPECT_EQ(recorder.opened(), (std::vector<std::string>{link, link}));
        const HWND owner = pages ? shown : nullptr;
        EXPECT_EQ(recorder.owners(), (std::vector<HWND>{owner, owner}));
    }
}

struct NoticeCase {
    const char* name;
    const char* text;     // given, or null for the built-in one
    const char* piece;    // found in the row's text
};

// A text handed in wins over the built-in notice of the same name. A name without a notice gets a
// Japanese sentence saying that its licence is unknown and has to be looked up.
TEST(UxMessageDialogAbout, RowsTakeTheLibrariesNoticesByName)
{
    const NoticeCase cases[] = {
        {"zlib", nullptr, "Jean-loup Gailly and Mark Adler"},
        {"LibPNG", nullptr, "PNG Reference Library License version 2"},
        {"libjpeg", nullptr, "the work of the Independent JPEG Group"},
        {"ogg", nullptr, "Xiph.org Foundation"},
        {"libogg", nullptr, "Xiph.org Foundation"},
        {"libvorbis", nullptr, "Copyright (c) 2002-2020 Xiph.org Foundation"},
        {"libmpg123", nullptr, "free software under the terms of the LGPL v2.1"},
        {"foo", nullptr, "fooのライセンスは不明です。調査して記載して下さい。"},
        {"zlib", "自前の文", "自前の文"},
    };
    for (const NoticeCase& c : cases) {
        Dialog::DIS_INFO_ info;
        info.setLicense(2, c.name, c.text);
        EXPECT_STREQ(info.m_rows[2].name().text(), c.name);
        const std::string text = info.m_rows[2].text();
        EXPECT_NE(text.find(c.piece), std::string::npos) << c.name << ": " << text.substr(0, 80);
        // Built-in notices open with a common phrase; rfind with position 0 matches only at the
        // very start. The unknown name and the given text do not have it.
        if (c.text == nullptr && std::strcmp(c.name, "foo") != 0) {
            EXPECT_EQ(text.rfind("本ソフトウェアは ", 0), 0u) << c.name;
        }
    }
    Dialog::DIS_INFO_ info;
    // Rows run from 0 to 7, one for each page button. An index on either side of that range, or a
    // null name, must leave every row empty.
    info.setLicense(8, "zlib", nullptr);
    info.setLicense(-1, "zlib", nullptr);
    info.setLicense(0, nullptr, "text");
    for (const UxPairString& row : info.m_rows)
        EXPECT_EQ(row.length() + row.name().length(), 0);
}

// What the About dialog showed while it ran.
struct AboutSeen {
    std::string line;
    // The page at opening, after the third button and after the fourth.
    std::string pages[3];
    std::string buttons;
    bool firstChecked = false;
    bool linkEnabled = false;
};

TEST(UxMessageDialogAbout, ThePagesFormShowsARowPerButton)
{
    for (bool withAddress : {true, false}) {
        testsupport::LinkRecorder recorder;
        Dialog::DIS_INFO_ info;
        info.m_mode = Dialog::DIS_INFO_::modePages;
        info.m_productText = "game";
        if (withAddress)
            info.m_linkAddress = "http://www.example.com/";
        info.setLicense(0, "本体", "版%v%\n権利 %c%");
        info.setLicense(1, "zlib", nullptr);
        info.setLicense(2, "LibPNG", nullptr);
        info.setLicense(3, "unknownlib", nullptr);
        AboutSeen seen;
        DialogDriver driver([&](HWND dialog) {
            seen.line = itemText(dialog, IDC_ABOUT_TITLE);
            seen.pages[0] = itemText(dialog, IDC_DIALOG_TEXT);
            // Relies on the button ids being consecutive. A hidden button is written as "-", so
            // four filled rows out of eight end in "- - - - ".
            for (int id = IDC_ABOUT_PAGE_FIRST; id <= IDC_ABOUT_PAGE_LAST; ++id)
                seen.buttons += (IsWindowVisible(GetDlgItem(dialog, id)) ? itemText(dialog, id) : "-") + " ";
            // Must be read before another page button is pressed, since it checks which button is
            // down at opening.
            seen.firstChecked = IsDlgButtonChecked(dialog, IDC_ABOUT_PAGE_FIRST) == BST_CHECKED;
            DialogDriver::press(IDC_ABOUT_PAGE_FIRST + 2)(dialog);
            seen.pages[1] = itemText(dialog, IDC_DIALOG_TEXT);
            DialogDriver::press(IDC_ABOUT_PAGE_FIRST + 3)(dialog);
            seen.pages[2] = itemText(dialog, IDC_DIALOG_TEXT);
            seen.linkEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_ABOUT_LINK)) != FALSE;
            // Pressed in both passes: without an address the button is disabled, and the press
            // must open nothing.
            DialogDriver::press(IDC_ABOUT_LINK)(dialog);
            DialogDriver::press(IDOK)(dialog);
        });
        Dialog::showAbout(&info);
        ASSERT_TRUE(driver.sawDialog());
        // Without a caption the version resource's internal name names the dialog.
        EXPECT_EQ(driver.title(), "testerについて");
        EXPECT_EQ(seen.line, "game");
        // showAbout() writes the version text into the caller's structure; 1,2,3,4 becomes " ver.
        // 1.2.3  rev. 4".
        EXPECT_STREQ(info.m_versionText.text(), " ver. 1.2.3  rev. 4");
        EXPECT_EQ(seen.pages[0], "版 ver. 1.2.3  rev. 4\r\n権利 (C) 試験");
        EXPECT_EQ(seen.buttons, "本体 zlib LibPNG unknownlib - - - - ");
        EXPECT_TRUE(seen.firstChecked);
        EXPECT_EQ(seen.pages[1].rfind("本ソフトウェアは libpng", 0), 0u) << seen.pages[1].substr(0, 60);
        EXPECT_EQ(seen.pages[2], "unknownlibのライセンスは不明です。調査して記載して下さい。");
        EXPECT_EQ(seen.linkEnabled, withAddress);
        EXPECT_EQ(recorder.opened(), withAddress ? std::vector<std::string>{"http://www.example.com/"}
                                                 : std::vector<std::string>{});
        // The site button opens its address without an owner window.
        EXPECT_EQ(recorder.owners(), withAddress ? std::vector<HWND>{nullptr} : std::vector<HWND>{});
    }
}

// m_mode keeps its default here, which selects the form with one page. Its title line joins
// m_productName and the product's version, whose text is "1.23  rev. 4" where the pages form has
// "1.2.3  rev. 4".
TEST(UxMessageDialogAbout, TheSinglePageFormShowsTheProductsVersion)
{
    Dialog::DIS_INFO_ info;
    info.m_productName = "prod";
    info.m_caption = "prodについて";
    info.m_text = "お知らせ";
    std::string line, text;
    DialogDriver driver([&](HWND dialog) {
        line = itemText(dialog, IDC_ABOUT_TITLE);
        text = itemText(dialog, IDC_DIALOG_TEXT);
        DialogDriver::press(IDOK)(dialog);
    });
    Dialog::showAbout(&info);
    ASSERT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "prodについて");
    EXPECT_EQ(line, "prod ver. 1.23  rev. 4");
    EXPECT_EQ(text, "お知らせ");
}

} // namespace
