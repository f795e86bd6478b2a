/*
 * Checks UxZdk, which reads its file in the constructor and writes it back from the destructor,
 * changed or not. A call of clearChanged holds that write back. The tests therefore keep the
 * object in an inner block and look at the file after the block, when the destructor has run.
 */
#include "shell/settings/UxZdk.h"

#include "support/SettingsTestFiles.h"
#include "support/DialogDriver.h"

#include <gtest/gtest.h>

#include <string>

TEST(UxZdk, KeysWithAnIndex)
{
    std::string folder = settingstest::enterFolder("index");
    // The ideographic space in front of systemSE is dropped on reading, so the key is found
    // without it.
    testsupport::writeFileBytes(folder + "\\config.zdk", "\x81\x40systemSE=1,2,3\r\nse0=zero\r\n");
    UxZdk file("config.zdk");
    EXPECT_STREQ((folder + "\\config.zdk").c_str(), file.path().text());
    FCString value;
    // Index -1 asks for the bare name. From 0 on the number is appended, so "se" with 0 finds the
    // line se0.
    ASSERT_TRUE(file.get(value, "systemSE", -1));
    EXPECT_STREQ("1,2,3", value.text());
    ASSERT_TRUE(file.get(value, "se", 0));
    EXPECT_STREQ("zero", value.text());
    EXPECT_FALSE(file.get(value, "se", 1));
    file.set("se", "one", 1);
    ASSERT_TRUE(file.get(value, "se", 1));
    EXPECT_STREQ("one", value.text());
    file.clearChanged();
}

TEST(UxZdk, TheDestructorWritesTheNormalisedFile)
{
    std::string folder = settingstest::enterFolder("write");
    testsupport::writeFileBytes(folder + "\\config.zdk", "; comment\r\nsx = 10\r\n\r\nfq=60");
    {
        UxZdk file("config.zdk");   // nothing set: written back all the same
    }
    // The comment, the empty line and the blanks are gone, and fq now stands before sx.
    EXPECT_EQ("fq=60\nsx=10\n", testsupport::readFileBytes(folder + "\\config.zdk"));
    {
        UxZdk file("config.zdk");
        file.set("systemSE", "a b", -1);
    }
    EXPECT_EQ("fq=60\nsx=10\nsystemSE=a b\n", testsupport::readFileBytes(folder + "\\config.zdk"));
}

TEST(UxZdk, AMissingFileGivesAnEmptyMap)
{
    std::string folder = settingstest::enterFolder("missing");
    {
        UxZdk file("config.zdk");
        FCString value;
        EXPECT_FALSE(file.get(value, "systemSE", -1));
        // Without this the destructor would write, and the check below expects no file.
        file.clearChanged();
    }
    EXPECT_FALSE(settingstest::exists(folder + "\\config.zdk"));
}

TEST(UxZdk, AReadOnlyUseLeavesTheFileByteIdentical)
{
    std::string folder = settingstest::enterFolder("readonly");
    const std::string bytes = "; hand made\r\nz=1\r\n  a = 2\r\n\r\n";
    std::string path = folder + "\\config.zdk";
    testsupport::writeFileBytes(path, bytes);
    WIN32_FILE_ATTRIBUTE_DATA before = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &before);
    {
        UxZdk file("config.zdk");
        // One call straight after opening is enough for a read-only use: the get that follows does
        // not bring the write back.
        file.clearChanged();
        FCString value;
        EXPECT_TRUE(file.get(value, "a", -1));
    }
    EXPECT_EQ(bytes, testsupport::readFileBytes(path));
    WIN32_FILE_ATTRIBUTE_DATA after = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &after);
    // Catches a rewrite with the same bytes, which the comparison above cannot see.
    EXPECT_EQ(0, CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime));
}

TEST(UxZdk, AFailedWriteDoesNotLeaveTheDestructor)
{
    settingstest::enterFolder("failed");
    // Declared outside the block so that it is still there when the destructor of file brings up
    // the dialog.
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDCANCEL));
    {
        UxZdk file("no such folder\\config.zdk");
        file.set("systemSE", "1", -1);
    }   // the open box is cancelled; the exception stays inside
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ("FCFile - open", driver.title());
}
