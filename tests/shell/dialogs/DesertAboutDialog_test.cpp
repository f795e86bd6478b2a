// The main frame's About dialog from the settings' section "copyright": the record for a
// game without the section and for one with every key, and the dialog itself, whose
// settings texts stay plain text and whose site link opens through the checked opener.

#include "shell/dialogs/DesertAboutDialog.h"

#include "support/DialogDriver.h"
#include "support/LinkRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::DialogDriver;
using Info = UxMessageDialog::DIS_INFO_;

// Two tests follow the settings texts on their way to the window. One checks the record that
// DesertAboutDialog::fill builds, without showing it; the other passes such a record to
// UxMessageDialog::showAbout, where a DialogDriver reads the controls and presses the link and OK
// while a LinkRecorder notes what was opened. Loading riched20.dll registers the RichEdit window
// classes, and the second test stops at once if that failed.
const HMODULE g_richEditLibrary = LoadLibraryA("riched20.dll");

AboutSettings settings(const char* title, const char* link, const char* notice, const char* version)
{
    AboutSettings result;
    result.m_title = title;
    result.m_link = link;
    result.m_notice = notice;
    result.m_versionText = version;
    return result;
}

// Each name is followed by a bar, so a row without a name still shows: the "||" at the end of the
// expected text is an eighth, unnamed row.
std::string rowNames(const Info& info)
{
    std::string names;
    for (const UxPairString& row : info.m_rows)
        names += std::string(row.name().text()) + "|";
    return names;
}

TEST(DesertAboutDialog, TheRecordFromTheSettings)
{
    Info bare;
    DesertAboutDialog::fill(bare, nullptr, settings("", "", "", ""));
    EXPECT_EQ(bare.m_mode, Info::modePages);
    EXPECT_EQ(bare.m_flags, 0);
    // Without the section, the caption and product text fall back to "game" and the link to
    // defaultLink.
    EXPECT_STREQ(bare.m_caption.text(), "game について");
    EXPECT_STREQ(bare.m_productText.text(), "game");
    EXPECT_STREQ(bare.m_titleVersion.text(), "");
    EXPECT_STREQ(bare.m_linkAddress.text(), DesertAboutDialog::defaultLink);
    EXPECT_STREQ(bare.m_rows[0].text(), "");
    EXPECT_EQ(rowNames(bare), "game|zlib|libpng|libjpeg|libogg|libvorbis|libmpg123||");
    // rfind from position 0 can match only at the start, so this is a prefix check on the six
    // library rows; row 0 belongs to the game.
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(std::string(bare.m_rows[row].text()).rfind("本ソフトウェアは ", 0), 0u) << row;

    Info titled;
    DesertAboutDialog::fill(titled, nullptr, settings("物語", "http://example.jp/", "(C) 物語\n制作", "ver.1.02 rev.3"));
    EXPECT_STREQ(titled.m_caption.text(), "物語 について");
    EXPECT_STREQ(titled.m_productName.text(), "物語");
    EXPECT_STREQ(titled.m_titleVersion.text(), "物語 ver.1.02 rev.3");
    EXPECT_STREQ(titled.m_linkAddress.text(), "http://example.jp/");
    // fill puts a line feed before and after the notice, which the line count in the dialog test
    // relies on.
    EXPECT_STREQ(titled.m_rows[0].text(), "\n(C) 物語\n制作\n");
    EXPECT_STREQ(titled.m_rows[0].name().text(), "本体");
}

std::string itemText(HWND dialog, int id)
{
    std::vector<char> buffer(8192);
    GetDlgItemTextA(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

TEST(DesertAboutDialog, SettingsTextsStayPlainAndTheSiteOpensThroughTheCheckedOpener)
{
    ASSERT_NE(g_richEditLibrary, nullptr);
    const struct {
        const char* link;
        std::vector<std::string> opened;
    } cases[] = {
        {"http://example.jp/news", {"http://example.jp/news"}},
        {"file:///C:/Windows/notepad.exe", {}},
    };
    for (const auto& c : cases) {
        testsupport::LinkRecorder recorder;
        Info info;
        // The notice is itself RTF markup: if the control interpreted it, the braces and \b would
        // be missing from the text read back.
        DesertAboutDialog::fill(info, nullptr, settings("物語", c.link, "{\\rtf1 {\\b 太字}}\n二行目", "ver.1.00 rev.0"));
        std::string line, page;
        int lines = 0;
        // The driver has to exist before showAbout, which returns only after the dialog is closed.
        // The texts are read before OK, while the controls still exist.
        DialogDriver driver([&](HWND dialog) {
            line = itemText(dialog, IDC_ABOUT_TITLE);
            page = itemText(dialog, IDC_DIALOG_TEXT);
            lines = static_cast<int>(SendDlgItemMessageA(dialog, IDC_DIALOG_TEXT, EM_GETLINECOUNT, 0, 0));
            DialogDriver::press(IDC_ABOUT_LINK)(dialog);
            DialogDriver::press(IDOK)(dialog);
        });
        UxMessageDialog::showAbout(&info);
        ASSERT_TRUE(driver.sawDialog());
        EXPECT_EQ(driver.title(), "物語 について");
        EXPECT_EQ(line, "物語 ver.1.00 rev.0");
        EXPECT_NE(page.find("{\\rtf1 {\\b 太字}}"), std::string::npos) << page;
        EXPECT_EQ(lines, 4);   // the line feeds around the notice and the one inside it
        EXPECT_EQ(recorder.opened(), c.opened) << c.link;
    }
}

} // namespace
