// The file forms of FCString, FCRect and FCPoint: round trips, files that are not open, and
// damaged stored strings, which must fail as reads fail and change nothing.

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/values/FCPoint.h"
#include "core/values/FCRect.h"
#include "core/text/FCString.h"

#include "support/StoredForms.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::int32Bytes;
using testsupport::writeFileBytes;

std::string scratchFile(const char* name)
{
    return testsupport::scratchDir() + "\\" + name;
}

TEST(ValueFileForms, WrittenValuesReadBackEqual)
{
    std::string path = scratchFile("values.bin");
    {
        // Opened without sharing, so this file must be closed at the end of the block before the
        // same path can be read below.
        FCFile file(path.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        FCString("表示\\abc").write(&file);
        FCString().write(&file);
        FCRect(10, 20, 110, 70).write(&file);
        FCPoint(-3, 7).write(&file);
    }
    // A string is stored as a 32-bit count that includes the terminating zero, then the bytes.
    // Each of the two Japanese characters takes two bytes, so the first text has 8 bytes and a
    // count of 9; an empty string is a count of 1 and one zero. A rectangle stores its four edges,
    // not width and height as its text form does.
    EXPECT_EQ(testsupport::readFileBytes(path),
        int32Bytes(9) + std::string("表示\\abc", 9) + int32Bytes(1) + std::string(1, '\0') + int32Bytes(10) + int32Bytes(20) + int32Bytes(110)
            + int32Bytes(70) + int32Bytes(-3) + int32Bytes(7));

    FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    // Gives the length without the terminating zero, 9 - 1, and leaves the file position alone, so
    // the read that follows still finds the count.
    EXPECT_EQ(FCString::peekLength(&file), 8);
    FCString text("old");
    EXPECT_EQ(text.read(&file), 1);
    EXPECT_TRUE(text == "表示\\abc");
    EXPECT_EQ(text.rep()->m_unit, 256);
    FCString empty("old");
    // The result 1 means that a string was read, not that it has any text. The old content must be
    // gone.
    EXPECT_EQ(empty.read(&file), 1);
    EXPECT_EQ(empty.length(), 0);
    FCRect rect;
    EXPECT_EQ(rect.read(&file), 1);
    EXPECT_EQ(rect, FCRect(10, 20, 110, 70));
    FCPoint point;
    EXPECT_EQ(point.read(&file), 1);
    EXPECT_EQ(point, FCPoint(-3, 7));
}

TEST(ValueFileForms, NothingHappensWithoutAnOpenFile)
{
    FCFile closed;
    FCString text("kept");
    // No open file is not an error: reads return 0 without throwing, writes do nothing, and a null
    // pointer is treated the same. Only an open file with bad content throws, as the tests below
    // show.
    EXPECT_EQ(text.read(&closed), 0);
    EXPECT_EQ(text.read(nullptr), 0);
    EXPECT_EQ(text.readText(&closed, 0), 0);
    EXPECT_EQ(FCString::peekLength(&closed), 0);
    text.write(&closed);
    text.writeText(nullptr);
    EXPECT_TRUE(text == "kept");
    FCRect rect(1, 2, 3, 4);
    EXPECT_EQ(rect.read(&closed), 0);
    rect.write(&closed);
    EXPECT_EQ(rect, FCRect(1, 2, 3, 4));
    FCPoint point(5, 6);
    EXPECT_EQ(point.read(nullptr), 0);
    EXPECT_EQ(point, FCPoint(5, 6));
}

TEST(ValueFileForms, DamagedStoredStringsFailAndKeepTheOldText)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each entry breaks one thing. Where a literal is taken with length 4, its terminating zero is
    // included, so only the count is wrong. Counts of 1000 and 0x7FFFFFFF exceed what the file
    // holds; the count of 4 is covered by the bytes, but the last is d and not zero; the last
    // entry is too short even for the count.
    const Case cases[] = {
        {"negative count", int32Bytes(-5) + "abc"},
        {"count beyond the file", int32Bytes(1000) + std::string("abc", 4)},
        {"huge count", int32Bytes(0x7FFFFFFF) + std::string("abc", 4)},
        {"no terminating zero", int32Bytes(4) + "abcd"},
        {"short text", int32Bytes(3) + "ab"},
        {"short count", std::string("\x02\x00", 2)},
    };
    for (const Case& c : cases) {
        std::string path = scratchFile("damaged.bin");
        writeFileBytes(path, c.bytes);
        FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
        FCString text("old");
        try {
            text.read(&file);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const CannotReadException& failure) {
            EXPECT_STREQ(failure.where(), "cannot read") << c.what;
            // The message has to name the file, so that a failed read can be traced to it.
            EXPECT_NE(std::string(failure.message()).find("damaged.bin"), std::string::npos) << c.what;
        }
        // The old text survives only if the new one is read and checked completely before it
        // replaces anything.
        EXPECT_TRUE(text == "old") << c.what;
    }
}

TEST(ValueFileForms, ShortRectangleAndPointFormsFailAndKeepTheValue)
{
    std::string path = scratchFile("short.bin");
    // Three numbers are 12 bytes, while a rectangle needs 16. Its first three edges could be read,
    // so the check for the old value also shows that none of them was stored.
    writeFileBytes(path, int32Bytes(1) + int32Bytes(2) + int32Bytes(3));
    FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    FCRect rect(5, 5, 6, 6);
    EXPECT_THROW(rect.read(&file), CannotReadException);
    EXPECT_EQ(rect, FCRect(5, 5, 6, 6));
    FCPoint point(9, 9);
    EXPECT_THROW(point.read(&file), CannotReadException);   // nothing left after the rectangle
    EXPECT_EQ(point, FCPoint(9, 9));
}

TEST(ValueFileForms, WholeFilesAndBareText)
{
    std::string path = scratchFile("text.txt");
    FCString("表示 and more").writeFile(path.c_str());
    FCString("表示").writeFile(path.c_str());   // cut where the shorter text ends
    // Whole files hold the bare text, with neither the count nor the terminating zero of the
    // stored form.
    EXPECT_EQ(testsupport::readFileBytes(path), "表示");

    FCString whole;
    // A length of 0 asks for the whole file. Other lengths count bytes, not characters: the 2
    // below is exactly one of the Japanese characters.
    EXPECT_EQ(whole.readFile(path.c_str(), 0), 1);
    EXPECT_TRUE(whole == "表示");
    FCString part;
    EXPECT_EQ(part.readFile(path.c_str(), 2), 1);
    EXPECT_TRUE(part == "表");

    {
        FCFile file(path.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        // Bare text is written at the current position with nothing between the pieces, so the
        // file holds headtail and a reader has to know the lengths.
        FCString("head").writeText(&file);
        FCString("tail").writeText(&file);
    }
    FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    FCString head;
    EXPECT_EQ(head.readText(&file, 4), 1);
    EXPECT_TRUE(head == "head");
    FCString rest;
    // Here 0 means everything from the current position on. The read before stopped after 4 bytes,
    // so only the second piece is left.
    EXPECT_EQ(rest.readText(&file, 0), 1);
    EXPECT_TRUE(rest == "tail");
}

} // namespace
