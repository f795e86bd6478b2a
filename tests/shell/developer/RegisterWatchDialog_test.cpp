// The register viewer in a running main frame, driven through its buttons: opened by the
// system command, registers added through the operation dialog, refreshed by 0x8000 and by
// scenario code's requests (whose map keeps its entries while it is written), rows removed
// and cleared, list files saved (the chosen file replaced without a question) and loaded
// (every line that is no comment watched, a file too large for a list refused), and closed.

#include "shell/client/FCDesertClient.h"
#include "shell/developer/RegisterWatchDialog.h"
#include "shell/forms/RegisterListForm.h"
#include "shell/frame/FCDesert.h"

#include "support/DesertFrameRun.h"
#include "support/DialogDriver.h"
#include "support/HostTestWindows.h"
#include "support/ListViewDriving.h"
#include "support/TestPaths.h"

#include "core/threads/OwnMessages.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace {

using testsupport::DesertFrameRun;
using testsupport::DesertProfile;
using testsupport::DialogDriver;

const char* const viewerTitle = "レジスタの確認";
const char* const fileDialogTitle = "レジスタリストファイルの選択";
const int fileNameCombo = 0x047C;   // cmb13 of the common dialog

HWND findViewer()
{
    return testsupport::findOwnDialog(viewerTitle);
}

void click(HWND dialog, int id)
{
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

using testsupport::listCellText;

// "id/value/description" of every row, joined by blanks.
std::string rows(HWND viewer)
{
    HWND list = GetDlgItem(viewer, IDC_WATCH_LIST);
    std::string text;
    const int count = testsupport::listRowCount(list);
    for (int row = 0; row < count; ++row)
        text += (row == 0 ? "" : " ") + listCellText(list, row, 0) + "/" + listCellText(list, row, 1) + "/"
            + listCellText(list, row, 2);
    return text;
}

void selectRow(HWND viewer, const char* id)
{
    HWND list = GetDlgItem(viewer, IDC_WATCH_LIST);
    const int count = testsupport::listRowCount(list);
    for (int row = 0; row < count; ++row) {
        if (listCellText(list, row, 0) == id)
            testsupport::selectListRow(list, row);
    }
}

// The file dialog's answer: the path typed in and OK.
DialogDriver::Action choose(const std::string& path)
{
    return [path](HWND dialog) {
        SetDlgItemTextA(dialog, fileNameCombo, path.c_str());
        DialogDriver::press(IDOK)(dialog);
    };
}

std::string fullPath(const std::string& path)
{
    char full[MAX_PATH] = {};
    GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return full;
}

LRESULT scenarioRequest(DesertFrameRun& run, WPARAM code)
{
    return SendMessageA(run.frame().getClient()->getHandle(), FCDesertClient::msgEditorRequest, code, 0);
}

TEST(RegisterWatchDialog, OpensAddsRefreshesRemovesAndCloses)
{
    testsupport::ExpectDialogs viewerStaysOpen;   // until the frame's end has closed it
    DesertFrameRun run("viewer", "/C scenario", DesertProfile());
    ASSERT_TRUE(run.created());
    EXPECT_EQ(0, scenarioRequest(run, FCDesertClient::editorWatchMap));   // no viewer yet
    run.send(WM_SYSCOMMAND, IDM_VIEW_REGISTERS, 0);
    HWND viewer = findViewer();
    ASSERT_NE(nullptr, viewer);
    run.send(WM_SYSCOMMAND, IDM_VIEW_REGISTERS, 0);   // open already: nothing new
    EXPECT_TRUE(run.frame().isRegisterWatchOpen());
    EXPECT_EQ(viewer, findViewer());

    struct Add {
        const char* first;
        bool range;
        const char* last;
        const char* comment;
        int button;
        const char* rows;
    };
    const Add adds[] = {
        {"10", true, "12", "hp", IDOK, "10/0/hp 11/0/hp 12/0/hp"},
        {"22", true, "20", "none", IDOK, "10/0/hp 11/0/hp 12/0/hp"},       // the last below the first
        {"3", false, "9", "mp", IDOK, "3/0/mp 10/0/hp 11/0/hp 12/0/hp"},   // without the tick, the first alone
        {"0x10", false, "", "hex", IDOK, "3/0/mp 10/0/hp 11/0/hp 12/0/hp 16/0/hex"},
        {"4", true, "8", "cancelled", IDCANCEL, "3/0/mp 10/0/hp 11/0/hp 12/0/hp 16/0/hex"},
    };
    for (const Add& add : adds) {
        SCOPED_TRACE(add.comment);
        bool lastEnabledAtFirst = true;
        bool lastEnabledByTick = false;
        DialogDriver driver(
            [&](HWND dialog) {
                lastEnabledAtFirst = IsWindowEnabled(GetDlgItem(dialog, IDC_OPERATION_LAST)) != FALSE;
                SetDlgItemTextA(dialog, IDC_OPERATION_FIRST, add.first);
                if (add.range)
                    click(dialog, IDC_OPERATION_RANGE);
                lastEnabledByTick = IsWindowEnabled(GetDlgItem(dialog, IDC_OPERATION_LAST)) != FALSE;
                SetDlgItemTextA(dialog, IDC_OPERATION_LAST, add.last);
                SetDlgItemTextA(dialog, IDC_OPERATION_COMMENT, add.comment);
                DialogDriver::press(add.button)(dialog);
            },
            15000, "レジスタ操作");
        click(viewer, IDC_WATCH_ADD);
        EXPECT_TRUE(driver.sawDialog());
        EXPECT_FALSE(lastEnabledAtFirst);
        EXPECT_EQ(add.range, lastEnabledByTick);
        EXPECT_EQ(add.rows, rows(viewer));
    }

    // 0x8000 shows what was watched meanwhile.
    run.frame().watchRegister(1, "direct");
    EXPECT_EQ(std::string::npos, rows(viewer).find("1/0/direct"));
    // Only the frame's own request, noted, refreshes the list.
    SendMessageA(viewer, registerWatchRefresh, 0, 0);
    EXPECT_EQ(std::string::npos, rows(viewer).find("1/0/direct"));
    ownMessages::send(viewer, registerWatchRefresh, 0, 0);
    EXPECT_EQ(0u, rows(viewer).find("1/0/direct 3/0/mp"));

    // Scenario code writes the values into the map it is given; a row removed meanwhile
    // stays in that map until the refresh request.
    auto* map = reinterpret_cast<FCIdStringMap*>(scenarioRequest(run, FCDesertClient::editorWatchMap));
    ASSERT_NE(nullptr, map);
    selectRow(viewer, "11");
    click(viewer, IDC_WATCH_REMOVE);
    EXPECT_EQ(6, map->count());
    ASSERT_NE(nullptr, map->find(11));
    for (FCIdStringMap::Entry& entry : *map)
        entry.m_value.setId(entry.m_key * 2);
    EXPECT_EQ(0, scenarioRequest(run, FCDesertClient::editorRefreshWatch));
    EXPECT_EQ(nullptr, map->find(11));
    EXPECT_EQ("1/2/direct 3/6/mp 10/20/hp 12/24/hp 16/32/hex", rows(viewer));

    click(viewer, IDC_WATCH_REMOVE);   // no row is selected after the refresh
    EXPECT_EQ(5, map->count());
    click(viewer, IDC_WATCH_CLEAR);
    EXPECT_EQ("", rows(viewer));
    EXPECT_TRUE(map->isEmpty());

    // Closed by its button; the next command opens a new viewer with the list kept.
    run.frame().watchRegister(42, "kept");
    click(viewer, IDCANCEL);
    EXPECT_TRUE(hosttest::HostWindows::pumpUntil([&] { return !run.frame().isRegisterWatchOpen(); }));
    EXPECT_EQ(nullptr, findViewer());
    EXPECT_EQ(0, scenarioRequest(run, FCDesertClient::editorWatchMap));
    run.send(WM_SYSCOMMAND, IDM_VIEW_REGISTERS, 0);
    viewer = findViewer();
    ASSERT_NE(nullptr, viewer);
    EXPECT_EQ("42/0/kept", rows(viewer));
}

// Posts the key to the window and runs the frame's main loop until the queue is empty.
void pressInMainLoop(DesertFrameRun& run, HWND window, WPARAM key)
{
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostQuitMessage(0);   // taken only once no posted message is left
    run.frame().messageLoop();
}

TEST(RegisterWatchDialog, TabAndEscapeWorkInTheViewerThroughTheMainLoop)
{
    testsupport::ExpectDialogs viewerIsOpen;
    DesertFrameRun run("viewer-keys", "/C scenario", DesertProfile());
    ASSERT_TRUE(run.created());
    run.send(WM_SYSCOMMAND, IDM_VIEW_REGISTERS, 0);
    HWND viewer = findViewer();
    ASSERT_NE(nullptr, viewer);
    HWND add = GetDlgItem(viewer, IDC_WATCH_ADD);
    SetFocus(add);
    ASSERT_EQ(add, GetFocus());
    pressInMainLoop(run, add, VK_TAB);
    EXPECT_EQ(GetDlgItem(viewer, IDC_WATCH_REMOVE), GetFocus());
    pressInMainLoop(run, GetFocus(), VK_ESCAPE);
    EXPECT_FALSE(run.frame().isRegisterWatchOpen());
    EXPECT_EQ(nullptr, findViewer());
}

TEST(RegisterWatchDialog, ListFilesAreSavedWithoutAQuestionAndLoadedLineByLine)
{
    testsupport::ExpectDialogs viewerStaysOpen;   // until the frame's end has closed it
    DesertFrameRun run("files", "/C scenario", DesertProfile());
    ASSERT_TRUE(run.created());
    run.send(WM_SYSCOMMAND, IDM_VIEW_REGISTERS, 0);
    HWND viewer = findViewer();
    ASSERT_NE(nullptr, viewer);
    FCDesert& frame = run.frame();
    frame.watchRegister(16, "mp,max");
    frame.watchRegister(5, "hp");
    frame.refreshRegisterWatch();

    const std::string list = fullPath("list.txt");
    {
        DialogDriver file(choose(list), 30000, fileDialogTitle);
        click(viewer, IDC_WATCH_SAVE);
        EXPECT_TRUE(file.sawDialog());
    }
    EXPECT_EQ("5,hp\n16,mp,max\n", testsupport::readFileBytes(list));

    // The file chosen is there now: it is replaced without a further question.
    frame.watchRegister(7, "seven");
    {
        DialogDriver file(choose(list), 30000, fileDialogTitle);
        // A question would be answered No, which would keep the file as it was.
        DialogDriver question(DialogDriver::press(IDNO), 3000, "上書きの確認");
        click(viewer, IDC_WATCH_SAVE);
        EXPECT_TRUE(file.sawDialog());
        // The driver reads the viewer's title while it looks: this thread serves it.
        hosttest::HostWindows::pumpUntil([] { return false; }, 3500);
        EXPECT_FALSE(question.sawDialog());
    }
    EXPECT_EQ("5,hp\n7,seven\n16,mp,max\n", testsupport::readFileBytes(list));

    // Loaded back into an emptied list; entries already watched keep their description.
    click(viewer, IDC_WATCH_CLEAR);
    frame.watchRegister(7, "own");
    struct Load {
        const char* name;
        std::string bytes;        // written first unless empty
        const char* boxCaption;   // null: no box
        int button;
        const char* rows;
    };
    const Load loads[] = {
        {"list.txt", "", nullptr, 0, "5/0/hp 7/0/own 16/0/mp,max"},
        {"huge.txt", "9,a\n" + std::string(registerListForm::maxBytes, ' '), "RegisterListForm - read", IDOK,
            "5/0/hp 7/0/own 16/0/mp,max"},
        {"missing.txt", "", "FCFile - open", IDCANCEL, "5/0/hp 7/0/own 16/0/mp,max"},
        // Every line that is no comment is a register: a word is index 0, a number with more
        // after it is the number, and the description is what the line holds.
        {"words.txt", "abc,x\n-1,minus\n12ab,tab\there\n", nullptr, 0,
            "-1/0/minus 0/0/x 5/0/hp 7/0/own 12/0/tab\there 16/0/mp,max"},
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        const std::string path = fullPath(load.name);
        if (!load.bytes.empty())
            testsupport::writeFileBytes(path, load.bytes);
        DialogDriver file(choose(path), 30000, fileDialogTitle);
        DialogDriver box(DialogDriver::press(load.button), load.boxCaption != nullptr ? 30000 : 0,
            load.boxCaption != nullptr ? load.boxCaption : "none");
        click(viewer, IDC_WATCH_LOAD);
        EXPECT_TRUE(file.sawDialog());
        EXPECT_EQ(load.boxCaption != nullptr, box.sawDialog());
        EXPECT_EQ(load.rows, rows(viewer));
    }
}

}   // namespace
