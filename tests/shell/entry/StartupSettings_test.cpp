/*
 * Checks how a start turns its command line and the ZEKO.ini of the current folder into settings.
 * Each case enters a folder, writes the profile there if it has one, and calls
 * StartupSettings::read(). Some results are members of the returned object; others, such as
 * runModeFlags, appTitle and viewWidth, are globals that read() sets for the whole program. The
 * tests therefore look at the globals right after their own read.
 */
#include "shell/entry/StartupSettings.h"

#include "shell/entry/AppStrings.h"
#include "shell/entry/RunModeFlags.h"
#include "support/SettingsTestFiles.h"

#include "core/system/UxOsVersion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The bits every run has: the system's line and the default IME control 2.
unsigned baseFlags()
{
    // 0x0600 is Windows version 6.0, Vista. The 2 is shifted into the IME control's field, the
    // value that applies when the profile does not name one.
    return (UxOsVersion().isAtLeast(-1, 0x0600) ? runModeVistaOrLater : 0u) | (2u << runModeImeControlShift);
}

// Reads the settings of a start in a folder holding the given ZEKO.ini (none when null).
StartupSettings readIn(const std::string& folderName, const char* commandLine, const char* profile)
{
    // The folder is entered and the profile written before read(), which looks for ZEKO.ini there.
    std::string folder = settingstest::enterFolder(folderName);
    if (profile != nullptr)
        testsupport::writeFileBytes(folder + "\\ZEKO.ini", profile);
    StartupSettings settings;
    settings.read(commandLine);
    return settings;
}

} // namespace

TEST(StartupSettings, WithoutProfileEverythingTakesItsDefault)
{
    StartupSettings settings = readIn("defaults", "", nullptr);
    EXPECT_EQ(baseFlags(), runModeFlags);
    EXPECT_STREQ("game", settings.m_className.text());
    EXPECT_STREQ("game", appTitle.text());
    EXPECT_STREQ("game.wndclass", appWindowClassName.text());
    EXPECT_STREQ("game.system.dat", appSystemDataName.text());
    EXPECT_EQ(800, viewWidth);
    EXPECT_EQ(600, viewHeight);
    EXPECT_EQ(2, getImeControl());
    EXPECT_STREQ("", settings.m_userFolder.text());
    EXPECT_STREQ("", appAboutTitle.text());
    // An empty version still gets the fixed parts: "ver.", nothing, ".", the minor number 0 as
    // "00", " rev." and nothing.
    EXPECT_STREQ("ver..00 rev.", appVersionText.text());
    EXPECT_EQ(0, settings.m_dpMode);
    EXPECT_EQ(0, settings.m_debug);
}

TEST(StartupSettings, CommandLineSwitches)
{
    struct Case {
        const char* commandLine;
        int editorLevel;
        int editorLink;
    };
    // 0x1F is 31, whose low 4 bits are 15. In "/X /E 2" the /E is used up as the value of /X, and
    // the 2 left over is a bare value, so the level stays 0.
    const Case cases[] = {
        { "/E 1", 1, 0 },
        { "/e 2", 2, 0 },                       // either case
        { "/Edit 3", 3, 0 },                    // the first letter decides
        { "/E 0x0F /P 0b10", 15, 2 },           // number prefixes
        { "/E 0x1F", 15, 0 },                   // the low 4 bits
        { "/P 1 \"d:\\x y\" scenario", 0, 1 },  // bare values are not the entry's
        { "/X /E 2", 0, 0 },                    // /X takes the next token, even a switch
        { "/U save /E 4", 4, 0 },
        { "\"unclosed /E 1", 0, 0 },            // the open quote takes the rest of the line
        { "/E", 0, 0 },                         // nothing follows: no change
        { "/E abc", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // The returned object is not needed, as the getters read global state. The zeros expected
        // after cases that set a level or a link show that each read starts afresh.
        readIn("switches", c.commandLine, nullptr);
        EXPECT_EQ(c.editorLevel, getEditorLevel());
        EXPECT_EQ(c.editorLink, getEditorLink());
    }
}

// The class name gets "EDIT" added, and the names derived from it follow, so the editor's differ
// from the game's. The title is the editor's own even though the profile gives one.
TEST(StartupSettings, EditorModeNamesItsOwnInstance)
{
    StartupSettings settings = readIn("editor", "/E 1", "[setting]\r\nCLASS=zeko\r\nTITLE=Zeko Story\r\n");
    EXPECT_TRUE(isEditorMode());
    EXPECT_STREQ("zekoEDIT", settings.m_className.text());
    EXPECT_STREQ("LAYOUT EDITOR", appTitle.text());
    EXPECT_STREQ("zekoEDIT.wndclass", appWindowClassName.text());
    EXPECT_STREQ("zekoEDIT.system.dat", appSystemDataName.text());
}

TEST(StartupSettings, ProfileValuesSetTheirBits)
{
    struct Case {
        const char* profile;
        unsigned expectedFlags;   // beyond the IME control, which each case sets itself
        int imeControl;
    };
    // resizeMode 17 is 0b10001 and leaves 1, while -3 ends as 0 and not as its low bits. IMECtrl 5
    // is 0b101, whose low 2 bits are 1; an empty value gives 0, unlike a missing key, which gives
    // 2.
    const Case cases[] = {
        { "[setting]\r\nQUIET=1\r\n", runModeQuiet, 2 },
        { "[setting]\r\nQUIET=2\r\n", 0, 2 },   // only 1 is quiet
        { "[setting]\r\nWINCNF=0x10\r\n", runModeWindowConfig, 2 },
        { "[option]\r\nrecmax=1\r\nresize=1\r\n", runModeRecordMaximize | runModeResizable, 2 },
        { "[option]\r\nresizeMode=17\r\n", 1u << runModeResizeModeShift, 2 },
        { "[option]\r\nresizeMode=-3\r\n", 0, 2 },
        { "[option]\r\nresizeMode=0b101\r\n", 5u << runModeResizeModeShift, 2 },
        { "[option]\r\nIMECtrl=0\r\n", 0, 0 },
        { "[option]\r\nIMECtrl=0x3\r\n", 0, 3 },
        { "[option]\r\nIMECtrl=5\r\n", 0, 1 },   // the low 2 bits
        { "[option]\r\nIMECtrl=\r\n", 0, 0 },    // an empty value reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        readIn("bits", "", c.profile);
        unsigned vista = UxOsVersion().isAtLeast(-1, 0x0600) ? runModeVistaOrLater : 0u;
        // Compares the whole word, so a bit set by mistake fails the case as much as one that is
        // missing.
        EXPECT_EQ(c.expectedFlags | vista | (static_cast<unsigned>(c.imeControl) << runModeImeControlShift),
            runModeFlags);
        EXPECT_EQ(c.imeControl, getImeControl());
    }
}

TEST(StartupSettings, VersionTexts)
{
    struct Case {
        const char* version;
        const char* text;
    };
    // The middle part is read as a number and padded to two digits: 5 becomes 05, 123 stays as it
    // is, x and a missing part become 00. The first and last parts are copied, and may be empty.
    const Case cases[] = {
        { "1.5.3", "ver.1.05 rev.3" },
        { "2.123.4", "ver.2.123 rev.4" },
        { "2.7.4", "ver.2.07 rev.4" },
        { "3.99.1", "ver.3.99 rev.1" },
        { "1.x.2", "ver.1.00 rev.2" },
        { "4", "ver.4.00 rev." },
        { "", "ver..00 rev." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::string profile = std::string("[copyright]\r\nVERSION=") + c.version + "\r\n";
        readIn("version", "", profile.c_str());
        EXPECT_STREQ(c.text, appVersionText.text());
    }
}

TEST(StartupSettings, ProfileStringsAndSizes)
{
    StartupSettings settings = readIn("strings", "",
        "[setting]\r\nCLASS=zeko\r\nTITLE=Zeko Story\r\nW_VIEW=0x280\r\nH_VIEW=480\r\nUSER_FOLDER=save data\r\n"
        "DPMODE=3\r\n[release]\r\ndebug=1\r\n"
        "[copyright]\r\nTITLE=Zeko\r\nURL=http://example.com/zeko/\r\nCOPYRIGHT=(c) 2026\\n表n all\\n\r\n");
    EXPECT_STREQ("zeko", settings.m_className.text());
    EXPECT_STREQ("Zeko Story", appTitle.text());
    EXPECT_STREQ("zeko.wndclass", appWindowClassName.text());
    EXPECT_EQ(640, viewWidth);
    EXPECT_EQ(480, viewHeight);
    EXPECT_STREQ("save data", settings.m_userFolder.text());
    EXPECT_EQ(3, settings.m_dpMode);
    EXPECT_EQ(1, settings.m_debug);
    EXPECT_STREQ("Zeko", appAboutTitle.text());
    EXPECT_STREQ("http://example.com/zeko/", appLink.text());
    // The trail byte of 表 is a backslash: it does not start a "\n".
    EXPECT_STREQ("(c) 2026\n表n all\n", appAboutText.text());
}
