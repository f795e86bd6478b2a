// The main frame's message and question dialogs, driven to each way they can end: the
// messages return after OK or Escape, the question answers yes only for はい, and the
// RichEdit forms show their text as written.

#include "shell/frame/FCDesert.h"

#include "support/DialogDriver.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::DialogDriver;

const HMODULE g_richEditLibrary = LoadLibraryA("riched20.dll");

std::string messageText(HWND dialog)
{
    std::vector<char> buffer(1024);
    GetDlgItemTextA(dialog, IDC_MESSAGE_TEXT, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

TEST(DesertMessageDialogs, EachWayOfEnding)
{
    ASSERT_NE(g_richEditLibrary, nullptr);
    FCDesert frame(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);   // no window: the dialogs have no owner
    const char text[] = "{\\rtf1 書き込めません}";
    enum Kind { plainMessage, richMessage, question };
    const struct {
        const char* what;
        Kind kind;
        int button;
        bool yes;
    } cases[] = {
        {"plain message, OK", plainMessage, IDOK, false},
        {"plain message, Escape", plainMessage, IDCANCEL, false},
        {"rich message, OK", richMessage, IDOK, false},
        {"question, はい", question, IDYES, true},
        {"question, いいえ", question, IDNO, false},
        {"question, Escape", question, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        std::string shown;
        DialogDriver driver([&](HWND dialog) {
            shown = messageText(dialog);
            DialogDriver::press(c.button)(dialog);
        });
        bool yes = false;
        if (c.kind == question)
            yes = frame.askYesNo(nullptr, text, "game UAC Manager");
        else
            frame.showMessage(nullptr, text, "game UAC Manager", c.kind == plainMessage);
        ASSERT_TRUE(driver.sawDialog()) << c.what;
        EXPECT_EQ(driver.title(), "game UAC Manager") << c.what;
        EXPECT_EQ(shown, text) << c.what;
        EXPECT_EQ(yes, c.yes) << c.what;
    }
}

} // namespace
