// The information dialog with "do not show again", run from the program's template and
// driven from here: a tick confirmed with OK suppresses the message, Cancel or no tick
// leaves it shown, and a suppressed message answers 0 without a dialog.

#include "core/window/dialogs/UxInfoDialog.h"

#include "support/DialogDriver.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

namespace {

using testsupport::DialogDriver;

struct InfoCase {
    const char* what;
    int index;
    bool tick;
    int button;
    int answer;
    bool suppressedAfter;
};

TEST(UxInfoDialog, TickedOnOkAndNotOnCancel)
{
    UxInfoDialog info;
    info.init(32, IDC_MESSAGE_TEXT, IDC_DO_NOT_SHOW_AGAIN);
    const InfoCase cases[] = {
        {"ticked, cancelled", 3, true, IDCANCEL, 2, false},
        {"not ticked, confirmed", 3, false, IDOK, 1, false},
        {"ticked, confirmed", 3, true, IDOK, 1, true},
        {"another message is still shown", 4, false, IDOK, 1, false},
    };
    for (const InfoCase& c : cases) {
        DialogDriver driver([&c](HWND dialog) {
            if (c.tick)
                SendDlgItemMessageA(dialog, IDC_DO_NOT_SHOW_AGAIN, BM_SETCHECK, BST_CHECKED, 0);
            DialogDriver::press(c.button)(dialog);
        });
        EXPECT_EQ(info.show(nullptr, IDD_INFORMATION, c.index, "お知らせの本文", "game Information"), c.answer)
            << c.what;
        EXPECT_TRUE(driver.sawDialog()) << c.what;
        EXPECT_EQ(driver.title(), "game Information") << c.what;
        EXPECT_EQ(driver.text(), "お知らせの本文") << c.what;
        EXPECT_EQ(info.suppressedMessages().test(c.index), c.suppressedAfter) << c.what;
    }
    // Suppressed: no dialog (the watchdog fails a stray one).
    EXPECT_EQ(info.show(nullptr, IDD_INFORMATION, 3, "x", "y"), 0);
}

} // namespace
