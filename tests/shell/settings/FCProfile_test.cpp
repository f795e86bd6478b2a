/*
 * Drives FCProfile against real INI files, in a folder that each test enters first so that a bare
 * file name resolves there. A section is named either once through setSection or per call through
 * the last argument, and the tests compare what the text and number reads give back. The write
 * test ends its first profile before it reads the values through a second one.
 */
#include "shell/settings/FCProfile.h"

#include "support/SettingsTestFiles.h"

#include <gtest/gtest.h>

#include <string>

TEST(FCProfile, ReadsByFullPathInTheCurrentDirectory)
{
    std::string folder = settingstest::enterFolder("read");
    // Longer than readString gives back: of these 600 characters the check below expects the first
    // 511.
    std::string longValue(600, 'v');
    testsupport::writeFileBytes(folder + "\\ZEKO.ini",
        "[setting]\r\nTITLE=ゲーム\r\nW_VIEW=1024\r\nHEX=0x10\r\nEMPTY=\r\nDUMMY=_dummy_\r\nWORD=abc\r\n"
        "[release]\r\nscenario=main.dll\r\nLONG=" + longValue + "\r\n");
    FCProfile profile;
    ASSERT_TRUE(profile.open("ZEKO.ini", false));
    EXPECT_STREQ((folder + "\\ZEKO.ini").c_str(), profile.path().text());

    profile.setSection("setting");
    EXPECT_STREQ("ゲーム", profile.readString("TITLE", "game").text());
    EXPECT_STREQ("game", profile.readString("CLASS", "game").text());
    EXPECT_STREQ("main.dll", profile.readString("scenario", "hoge", "release").text());
    EXPECT_EQ(std::string(511, 'v'), profile.readString("LONG", "", "release").text());

    struct Case { const char* key; int value; };
    // A key that is present but holds no number gives 0 (EMPTY, WORD). The default 600 comes back
    // for the absent H_VIEW, and also for DUMMY, whose value _dummy_ counts as no entry.
    const Case cases[] = {
        { "W_VIEW", 1024 }, { "HEX", 16 }, { "EMPTY", 0 }, { "WORD", 0 }, { "DUMMY", 600 }, { "H_VIEW", 600 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, profile.readInt(c.key, 600)) << c.key;
}

TEST(FCProfile, AClosedProfileAnswersDefaults)
{
    settingstest::enterFolder("closed");
    FCProfile profile;
    EXPECT_STREQ("", profile.path().text());
    // Text and numbers differ on a closed profile: readString ignores "game" and gives an empty
    // text, while readInt hands back its default.
    EXPECT_STREQ("", profile.readString("TITLE", "game", "setting").text());
    EXPECT_EQ(800, profile.readInt("W_VIEW", 800, "setting"));
    profile.writeInt("sx", 5, "system");
    EXPECT_FALSE(settingstest::exists("ZEKO.ini"));
}

TEST(FCProfile, AMissingFileGivesDefaultsAndIsNotCreated)
{
    std::string folder = settingstest::enterFolder("missing");
    FCProfile profile;
    // The result tells whether the file was there, not whether the profile can be used: it is
    // false here, yet the profile counts as open and its reads fall through to the defaults.
    EXPECT_FALSE(profile.open("ZEKO.ini", false));
    EXPECT_TRUE(profile.isOpen());
    EXPECT_EQ(800, profile.readInt("W_VIEW", 800, "setting"));
    EXPECT_STREQ("hoge", profile.readString("scenario", "hoge", "release").text());
    EXPECT_FALSE(settingstest::exists(folder + "\\ZEKO.ini"));

    FCProfile created;
    // With true the missing file is created empty, and open still returns false.
    EXPECT_FALSE(created.open("made.ini", true));
    EXPECT_EQ("", testsupport::readFileBytes(folder + "\\made.ini"));
    EXPECT_TRUE(settingstest::exists(folder + "\\made.ini"));
}

TEST(FCProfile, WritesIntegersIntoTheSection)
{
    std::string folder = settingstest::enterFolder("write");
    testsupport::writeFileBytes(folder + "\\ZEKO.ini", "[system]\r\nsx=1\r\n");
    {
        FCProfile profile;
        profile.open("ZEKO.ini", false);
        profile.setSection("system");
        profile.writeInt("sx", -40);
        profile.writeInt("sy", 25);
    }
    FCProfile profile;
    profile.open("ZEKO.ini", false);
    EXPECT_EQ(-40, profile.readInt("sx", 0, "system"));
    EXPECT_EQ(25, profile.readInt("sy", 0, "system"));
    FCString raw;
    profile.readRaw("system", "sy", "none", raw);
    EXPECT_STREQ("25", raw.text());
    profile.close();
    EXPECT_FALSE(profile.isOpen());
    EXPECT_STREQ("", profile.path().text());   // value, section and path go with the close
    EXPECT_STREQ("", profile.readString("sy", "", "system").text());
}
