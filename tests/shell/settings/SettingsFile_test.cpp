/*
 * Checks how SettingsFile turns text into a SettingsMap and a map back into a file. The map's own
 * key order decides the order of the written lines, whatever order the text had. The two dialects
 * part ways on lines of blanks only and on the ideographic space (0x81 0x40). Write failures are
 * provoked with a folder standing where a file has to go, and a DialogDriver set up beforehand
 * answers the dialog that follows with Cancel, after which write throws.
 */
#include "shell/settings/SettingsFile.h"

#include "support/SettingsTestFiles.h"
#include "support/DialogDriver.h"

#include "core/Diagnostic.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Starts from an empty map and lists it in the map's order, so one comparison covers keys, values
// and order. Expected entries must therefore be given in key order, not in the order of the text.
Entries parsed(const char* text, SettingsFile::Dialect dialect)
{
    SettingsMap map;
    SettingsFile::parse(text, map, dialect);
    Entries entries;
    for (const auto& entry : map)
        entries.emplace_back(entry.first.text(), entry.second.text());
    return entries;
}

const SettingsFile::Dialect telvane = SettingsFile::dialectTelvane;
const SettingsFile::Dialect zdk = SettingsFile::dialectZdk;

} // namespace

TEST(SettingsFile, ReadsLines)
{
    struct Case {
        const char* name;
        const char* text;
        SettingsFile::Dialect dialect;
        Entries expected;
    };
    // In " \t key\t=\t= value = 2 \n" the blanks, tabs and equals signs on both sides of the key
    // are skipped, so the value starts at "value" and runs to the line end, keeping its inner "="
    // and its last blank. By the same skipping "=x" is the key x without a value.
    const Case cases[] = {
        { "first duplicate wins, comment", "sx = 10\nsx=20\n;sx=30\n", telvane, { { "sx", "10" } } },
        { "CR, LF and mixed ends", "a=1\rb=2\nc=3\r\nd=4\n\re=5", telvane,
          { { "a", "1" }, { "b", "2" }, { "c", "3" }, { "d", "4" }, { "e", "5" } } },
        { "empty lines", "\r\n\r\n\nk=v\n\n", zdk, { { "k", "v" } } },
        { "leading equals", "=x", telvane, { { "x", "" } } },
        { "blanks kept inside a value", "a = b c", telvane, { { "a", "b c" } } },
        { "a tab ends the value", "k=v\tw", telvane, { { "k", "v" } } },
        { "blanks, tabs and equals around the key", " \t key\t=\t= value = 2 \n", telvane, { { "key", "value = 2 " } } },
        { "no value", "flag\nother=", telvane, { { "flag", "" }, { "other", "" } } },
        { "indented comment", "  ;a=1\n\t;b=2", telvane, {} },
        { "blanks only: empty key", "a=1\n \t \nb=2", telvane, { { "", "" }, { "a", "1" }, { "b", "2" } } },
        { "blanks only: skipped", "a=1\n \t \nb=2", zdk, { { "a", "1" }, { "b", "2" } } },
        { "ideographic space dropped", "\x81\x40 \x81\x40key=v", zdk, { { "key", "v" } } },
        { "ideographic space kept", "\x81\x40key=v", telvane, { { "\x81\x40key", "v" } } },
        { "double-byte text", "名前=表示する\n", telvane, { { "名前", "表示する" } } },
        // The line still ends there; the half character is dropped.
        { "lead byte ending a line", "k=\x82\nnext=1\r\nkey\x82\r\n", telvane,
          { { "k", "" }, { "key", "" }, { "next", "1" } } },
        { "no final line end", "last=1", zdk, { { "last", "1" } } },
    };
    for (const Case& c : cases) {
        // All cases share one EXPECT line, so the name is what tells them apart in a failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, parsed(c.text, c.dialect));
    }
}

TEST(SettingsFile, ParseAddsWithoutReplacing)
{
    SettingsMap map;
    map[FCString("a")] = FCString("kept");
    // A key already in the map keeps its value, the same rule that lets the first duplicate win
    // within one text.
    SettingsFile::parse("a=new\nb=2", map, telvane);
    EXPECT_STREQ("kept", map[FCString("a")].text());
    EXPECT_STREQ("2", map[FCString("b")].text());
}

TEST(SettingsFile, KeysFollowTheLocaleOrder)
{
    SettingsMap map;
    // sx and Sx stay two separate keys: case does count, but only between keys whose letters are
    // otherwise equal.
    for (const char* key : { "fq", "Sx", "fMaxLaunch", "fExpl", "defwin", "sx", "Alpha" })
        map[FCString(key)] = FCString("1");
    std::string order;
    for (const auto& entry : map)
        order += std::string(entry.first.text()) + " ";
    // Letters before case, unlike byte order, which would put "Alpha" and "Sx" first.
    EXPECT_EQ("Alpha defwin fExpl fMaxLaunch fq sx Sx ", order);
}

TEST(SettingsFile, WritesEntriesWithLineFeeds)
{
    std::string folder = settingstest::enterFolder("write");
    std::string path = folder + "\\config.zdk";
    // A write that did not shorten the file would leave a tail of this text behind and fail the
    // byte comparison.
    testsupport::writeFileBytes(path, "old contents that are longer than the new ones\r\n");
    SettingsMap map;
    SettingsFile::parse("b = 2\r\n;note\r\na=1", map, telvane);
    // The comment line, the blanks around "=" and the CR LF ends are not kept in the map, so they
    // are gone from the file after the write.
    SettingsFile::write(FCString(path.c_str()), map);
    EXPECT_EQ("a=1\nb=2\n", testsupport::readFileBytes(path));
    EXPECT_FALSE(settingstest::exists(path + ".tmp"));

    FCString text;
    ASSERT_TRUE(SettingsFile::read(FCString(path.c_str()), text));
    EXPECT_STREQ("a=1\nb=2\n", text.text());
    EXPECT_FALSE(SettingsFile::read(FCString((folder + "\\missing.zdk").c_str()), text));
}

TEST(SettingsFile, AFailedWriteLeavesTheOldFileWhole)
{
    std::string folder = settingstest::enterFolder("failed");
    std::string path = folder + "\\config.zdk";
    const std::string old = "a=1\r\n;kept as it was\r\n";
    testsupport::writeFileBytes(path, old);
    // A folder in the way of the temporary file makes its creation fail.
    CreateDirectoryA((path + ".tmp").c_str(), nullptr);
    SettingsMap map;
    map[FCString("a")] = FCString("2");

    // Has to exist before write is called, because the dialog comes up inside that call.
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDCANCEL));
    EXPECT_THROW(SettingsFile::write(FCString(path.c_str()), map), CannotOpenException);
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ(old, testsupport::readFileBytes(path));
}

TEST(SettingsFile, AFailedReplaceIsOfferedForRetryAndCleansUp)
{
    std::string folder = settingstest::enterFolder("replace");
    std::string path = folder + "\\config.zdk";
    CreateDirectoryA(path.c_str(), nullptr);   // nothing can be moved over a folder
    SettingsMap map;
    map[FCString("a")] = FCString("2");

    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDCANCEL));
    // Unlike in the test above, the temporary file can be created and the failure comes when it is
    // moved into place. Hence the other exception type, and a temporary file that write must
    // remove itself.
    EXPECT_THROW(SettingsFile::write(FCString(path.c_str()), map), CannotWriteException);
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ("FCFile - write", driver.title());
    EXPECT_FALSE(settingstest::exists(path + ".tmp"));
}
