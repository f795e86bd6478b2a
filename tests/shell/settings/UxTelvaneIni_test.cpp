/*
 * Exercises UxTelvaneIni, which takes in a settings file at open, answers reads from memory and
 * touches the disk again only when save is called. Opening comes first: without a path the setters
 * refuse and the getters find nothing. Tests that look at the result on disk either call save
 * beforehand or show that leaving it out keeps the old bytes.
 */
#include "shell/settings/UxTelvaneIni.h"

#include "support/SettingsTestFiles.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(UxTelvaneIni, RefusesEverythingWithoutAPath)
{
    UxTelvaneIni file;
    FCString value("untouched");
    // A refused value is not kept in memory either, so the getString below finds no "a" and leaves
    // its output as it was.
    EXPECT_FALSE(file.setString("a", "1"));
    EXPECT_FALSE(file.setInt("b", 2));
    EXPECT_FALSE(file.getString("a", value));
    EXPECT_STREQ("untouched", value.text());
    EXPECT_EQ(7, file.getInt("b", 7));
    file.save();   // nothing to write to
}

TEST(UxTelvaneIni, OpensByFullPathAndReadsNumbers)
{
    std::string folder = settingstest::enterFolder("numbers");
    testsupport::writeFileBytes(folder + "\\config.zdk",
        "hex=0x1F\r\nbin=0b101\r\ndec=12ab\r\nneg=-5\r\ntext=abc\r\nprefix=0x\r\nempty=\r\nyes=2\r\nno=0\r\n");
    UxTelvaneIni file;
    ASSERT_TRUE(file.open("config.zdk"));
    EXPECT_STREQ((folder + "\\config.zdk").c_str(), file.path().text());

    struct Case { const char* key; int value; };
    // The prefixes 0x and 0b choose base 16 and 2, so 0x1F is 31 and 0b101 is 5. A decimal number
    // stops at the first character that is no digit: 12ab is 12. A key that is present without a
    // number gives 0, and the default 99 is for the absent one.
    const Case cases[] = {
        { "hex", 31 }, { "bin", 5 }, { "dec", 12 }, { "neg", -5 }, { "text", 0 }, { "prefix", 0 }, { "empty", 0 },
        { "absent", 99 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, file.getInt(c.key, 99)) << c.key;
    // Any number but 0 is true, so 2 is as good as 1.
    EXPECT_TRUE(file.getBool("yes", false));
    EXPECT_FALSE(file.getBool("no", true));
    EXPECT_TRUE(file.getBool("absent", true));
    EXPECT_STREQ("abc", file.getStringOr("text", "default").text());
    EXPECT_STREQ("default", file.getStringOr("absent", "default").text());
    // A key with an empty value is present, so the default does not step in.
    EXPECT_STREQ("", file.getStringOr("empty", "default").text());
}

TEST(UxTelvaneIni, AMissingFileIsCreatedAtTheFirstSave)
{
    std::string folder = settingstest::enterFolder("missing");
    UxTelvaneIni file;
    // False means that no file was found, but the path is kept, which is what lets the setters and
    // save work afterwards.
    EXPECT_FALSE(file.open("config.zdk"));
    EXPECT_FALSE(settingstest::exists(folder + "\\config.zdk"));
    EXPECT_TRUE(file.setInt("sx", -12));
    EXPECT_TRUE(file.set("name", "表示"));
    file.save();
    EXPECT_EQ("name=表示\nsx=-12\n", testsupport::readFileBytes(folder + "\\config.zdk"));
}

TEST(UxTelvaneIni, RoundTripKeepsValuesInTheLocaleOrder)
{
    std::string folder = settingstest::enterFolder("roundtrip");
    // Of the two sx lines the first one counts, so 10 is the value expected after the save, and
    // neither comment line comes back.
    testsupport::writeFileBytes(folder + "\\config.zdk", "; written by hand\r\nsx = 10\r\nsx=20\r\n;sx=30\r\n");
    const std::vector<std::string> keys = {
        "wincnf1", "Zeta", "defwin", "fq", "fExpl", "fMaxLaunch", "wincnf10", "wincnf2", "a_b", "ab", "sw",
    };
    {
        UxTelvaneIni file;
        ASSERT_TRUE(file.open("config.zdk"));
        for (const std::string& key : keys)
            file.setString(key.c_str(), (key + " value").c_str());
        file.save();
    }
    std::vector<std::string> sorted = keys;
    sorted.push_back("sx");
    // The expected order is worked out with lstrcmpA because the file follows the locale; a plain
    // byte comparison would put "Zeta" first.
    std::sort(sorted.begin(), sorted.end(),
        [](const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });
    std::string expected;
    for (const std::string& key : sorted)
        expected += key + "=" + (key == "sx" ? std::string("10") : key + " value") + "\n";
    EXPECT_EQ(expected, testsupport::readFileBytes(folder + "\\config.zdk"));

    // A second object has only the file to read from, so these checks cover what was really
    // stored.
    UxTelvaneIni again;
    ASSERT_TRUE(again.open("config.zdk"));
    for (const std::string& key : keys)
        EXPECT_STREQ((key + " value").c_str(), again.getStringOr(key.c_str(), "").text());
    EXPECT_EQ(10, again.getInt("sx", 0));
}

TEST(UxTelvaneIni, ReadingLeavesTheFileAlone)
{
    std::string folder = settingstest::enterFolder("readonly");
    // The comment, the empty line, the blanks and the CR LF ends would be lost in a save, so equal
    // bytes prove that none took place.
    const std::string bytes = ";comment\r\nb=2\r\n\r\na = 1\r\n";
    testsupport::writeFileBytes(folder + "\\config.zdk", bytes);
    {
        UxTelvaneIni file;
        ASSERT_TRUE(file.open("config.zdk"));
        EXPECT_EQ(1, file.getInt("a", 0));
        file.setInt("c", 3);   // changed, never saved
    }
    EXPECT_EQ(bytes, testsupport::readFileBytes(folder + "\\config.zdk"));
}
