// The register arrays: never-failing element access, their file forms byte for byte, and
// stored counts that the file cannot back, which must fail as reads and change nothing.

#include "engine/scenario/FCReg.h"
#include "engine/scenario/FCStrReg.h"

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"

#include "support/DialogDriver.h"
#include "support/StoredForms.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::int32Bytes;
using testsupport::storedString;
using testsupport::writeFileBytes;

// Drives FCReg and FCStrReg through the same steps: create, access by item, save to an FCFile and
// load from one. Loading answers 1 when the array was read and 0 when its tag is not at the file's
// position, and throws CannotReadException when the data behind the tag is damaged. Message boxes
// are answered by a DialogDriver, which has to exist before the call that opens one. The expected
// files are built by hand with storedString and int32Bytes, so the layout is checked independently
// of save. The damage tests fill an array beforehand and look for those values after the failed
// load.
std::string scratchFile(const char* name)
{
    return testsupport::scratchDir() + "\\" + name;
}

// Holds copies of the driver's texts, so a test can check them after the driver is gone.
struct BoxSeen {
    std::string title;
    std::string text;
};

// Runs access with a driver that presses OK on the box it expects.
template<class Access> BoxSeen withBox(Access access)
{
    // Must be in place before access runs, because the box keeps this thread inside the call until
    // something presses its button.
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
    access();
    return {driver.title(), driver.text()};
}

TEST(Registers, OutOfRangeIndexShowsTheBoundsAndGivesElementZero)
{
    FCReg registers;
    registers.create(5);
    *registers.item(0) = 42;
    // With five elements the valid indexes are 0 to 4, so these are the nearest wrong ones on
    // either side.
    for (int index : {5, -1}) {
        int* element = nullptr;
        BoxSeen box = withBox([&] { element = registers.item(index); });
        EXPECT_EQ(element, registers.item(0));
        EXPECT_EQ(box.title, "FCReg - item()");
        std::string expected = "指定されたインデックス" + std::to_string(index)
            + "は\n本レジスタの範囲 0 ～ 4を越えています。\n０番インデックスが指定されたと仮定して処理を継続します。";
        EXPECT_EQ(box.text, expected);
    }

    FCStrReg strings;
    strings.create(2);
    // Index 2 is one past the end of two strings; the text array follows the same rule of falling
    // back to element 0.
    BoxSeen box = withBox([&] { EXPECT_EQ(strings.item(2), strings.item(0)); });
    EXPECT_EQ(box.title, "FCStrReg - item()");
}

TEST(Registers, AccessBeforeCreateMakesOneElementOnce)
{
    FCReg registers;
    // The returned pointer has to be usable even here: the 7 is written through it into the
    // element that the access itself created.
    BoxSeen box = withBox([&] { *registers.item(0) = 7; });
    EXPECT_EQ(box.title, "FCReg - item()");
    EXPECT_NE(box.text.find("まだ create されていません"), std::string::npos);
    EXPECT_EQ(registers.count(), 1);
    EXPECT_EQ(*registers.item(0), 7);   // no second box: the watchdog would fail the program

    FCStrReg strings;
    // The array made on demand has one element whatever index was asked for, so the text meant for
    // index 3 ends up in element 0.
    withBox([&] { *strings.item(3) = "a"; });
    EXPECT_EQ(strings.count(), 1);
    EXPECT_TRUE(*strings.item(0) == "a");
}

TEST(Registers, CreateWithNothingKeepsTheArray)
{
    FCReg registers;
    registers.create(3);
    *registers.item(2) = 9;
    // Neither a zero nor a negative count may release or resize the existing array; the 9 in the
    // last element shows that the contents stay too.
    registers.create(0);
    registers.create(-4);
    EXPECT_EQ(registers.count(), 3);
    EXPECT_EQ(*registers.item(2), 9);
}

TEST(Registers, FileFormsAreTagCountAndElements)
{
    std::string path = scratchFile("layout.bin");
    FCReg registers;
    registers.create(3);
    *registers.item(0) = 1;
    *registers.item(1) = -2;
    *registers.item(2) = 0x7FFFFFFF;
    FCStrReg strings;
    strings.create(2);
    *strings.item(0) = "表示";
    {
        // The inner scope ends the writer before the bytes are read back, since the file is opened
        // with a share mode of 0.
        FCFile file(path.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        registers.save(&file);
        strings.save(&file);
    }
    std::string bytes = testsupport::readFileBytes(path);
    // A stored string is a 4-byte length that counts the terminating zero, then the text and the
    // zero. The tag takes 4 + 6 = 10 bytes, the count 4 and the three values 12, which makes 26.
    std::string integerForm = storedString("FCReg") + int32Bytes(3) + int32Bytes(1) + int32Bytes(-2) + int32Bytes(0x7FFFFFFF);
    EXPECT_EQ(integerForm.size(), 26u);
    // The two characters take 4 bytes in Shift-JIS, so the stored length is 5 with the zero. The
    // element never set is still written as a string, with length 1 and only its zero.
    EXPECT_EQ(bytes, integerForm + storedString("FCStrReg") + int32Bytes(2) + int32Bytes(5) + std::string("表示", 4)
        + std::string(1, '\0') + int32Bytes(1) + std::string(1, '\0'));
}

TEST(Registers, SavedArraysLoadBackWithShiftJisText)
{
    std::string path = scratchFile("roundtrip.bin");
    {
        FCReg registers;
        registers.create(4);
        *registers.item(3) = -77;
        FCStrReg strings;
        strings.create(3);
        *strings.item(0) = "表示\\能力";   // trail bytes 0x5C
        *strings.item(2) = "ｶﾅ and ascii";
        FCFile file(path.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        registers.save(&file);
        strings.save(&file);
    }
    FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    FCReg registers;
    // Nine elements to begin with, so the count of 4 afterwards shows that load replaces the array
    // instead of filling part of it.
    registers.create(9);
    EXPECT_EQ(registers.load(&file), 1);
    EXPECT_EQ(registers.count(), 4);
    EXPECT_EQ(*registers.item(3), -77);
    FCStrReg strings;
    EXPECT_EQ(strings.load(&file), 1);
    EXPECT_EQ(strings.count(), 3);
    EXPECT_TRUE(*strings.item(0) == "表示\\能力");
    // Element 1 was never set before saving and comes back as an empty string, keeping its place
    // between the other two.
    EXPECT_EQ(strings.item(1)->length(), 0);
    EXPECT_TRUE(*strings.item(2) == "ｶﾅ and ascii");
}

TEST(Registers, ArraysLoadFromAnyPositionAndLeaveTheFileBehindThem)
{
    // Past one allocation unit of other data and at an odd offset, with more data after.
    const std::string before(70001, 'x');
    const std::string after("end");
    std::string path = scratchFile("embedded.bin");
    writeFileBytes(path, before + storedString("FCReg") + int32Bytes(2) + int32Bytes(11) + int32Bytes(-12)
        + storedString("FCStrReg") + int32Bytes(1) + storedString("表") + after);
    FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    // Loading starts at the file's current position, not at its beginning, so an array can lie
    // anywhere among other data.
    file.seek(static_cast<long long>(before.size()));
    FCStrReg strings;
    EXPECT_EQ(strings.load(&file), 0);   // another tag: the position stays
    EXPECT_EQ(file.position(), static_cast<long long>(before.size()));
    FCReg registers;
    ASSERT_EQ(registers.load(&file), 1);
    EXPECT_EQ(registers.count(), 2);
    EXPECT_EQ(*registers.item(1), -12);
    ASSERT_EQ(strings.load(&file), 1);
    EXPECT_TRUE(*strings.item(0) == "表");
    EXPECT_EQ(file.bytesLeft(), static_cast<long long>(after.size()));
    // Three bytes remain, fewer than a tag's 4-byte length. That counts as no array here, so load
    // answers 0 without throwing and moves nothing.
    EXPECT_EQ(registers.load(&file), 0);   // too short for a tag
    EXPECT_EQ(file.bytesLeft(), static_cast<long long>(after.size()));
}

TEST(Registers, AnotherTagIsLeftUnreadAtItsPosition)
{
    std::string path = scratchFile("othertag.bin");
    {
        FCStrReg strings;
        strings.create(1);
        FCFile file(path.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        strings.save(&file);
    }
    FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    FCReg registers;
    registers.create(2);
    // A foreign tag is an ordinary answer, not an error: nothing is thrown and the two elements
    // stay.
    EXPECT_EQ(registers.load(&file), 0);
    EXPECT_EQ(registers.count(), 2);
    FCStrReg strings;
    EXPECT_EQ(strings.load(&file), 1);   // the position was put back for the right reader
    EXPECT_EQ(strings.count(), 1);

    FCFile closed;
    // A file object that was never opened also answers 0, and no driver stands by here for a box.
    EXPECT_EQ(registers.load(&closed), 0);
}

// The arrays' bytes come through the file, so a file that cannot be read is offered for a
// retry as every file is, and a cancel ends in the file's exception with the arrays as they were.
TEST(Registers, AFileThatCannotBeReadIsOfferedForARetryFirst)
{
    std::string path = scratchFile("unreadable.bin");
    {
        FCReg registers;
        registers.create(2);
        FCFile file(path.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        registers.save(&file);
    }
    // Opened for writing only, so the file exists and has a valid array in it but every read is
    // refused.
    FCFile writeOnly(path.c_str(), OPEN_EXISTING, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
    FCReg registers;
    registers.create(3);
    FCStrReg strings;
    strings.create(1);
    // Both are loaded through their common base, so the same steps test each array's own load.
    for (FCSaveData* array : {static_cast<FCSaveData*>(&registers), static_cast<FCSaveData*>(&strings)}) {
        // A fresh driver for each array, so the title checked below belongs to this load's box.
        testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDCANCEL));
        // Written out instead of using EXPECT_THROW because the exception's own text is checked as
        // well.
        try {
            array->load(&writeOnly);
            ADD_FAILURE() << "no throw";
        } catch (const CannotReadException& failure) {
            EXPECT_STREQ(failure.where(), "cannot read");
        }
        EXPECT_EQ(driver.title(), "FCFile - read");
    }
    EXPECT_EQ(registers.count(), 3);
    EXPECT_EQ(strings.count(), 1);
}

TEST(Registers, CountsTheFileCannotHoldFailAndChangeNothing)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // 0x40000001 values of 4 bytes need 0x100000004 bytes, which is 4 in 32 bits and exactly what
    // follows the count; a size check has to be made without that wrap. The second case promises 3
    // values, 12 bytes, and holds 8.
    const Case integerCases[] = {
        {"wrapping count", storedString("FCReg") + int32Bytes(0x40000001) + int32Bytes(5)},
        {"count beyond the file", storedString("FCReg") + int32Bytes(3) + int32Bytes(1) + int32Bytes(2)},
        {"negative count", storedString("FCReg") + int32Bytes(-1)},
        {"cut in the count", storedString("FCReg") + std::string("\x02\x00", 2)},
    };
    for (const Case& c : integerCases) {
        std::string path = scratchFile("damaged.bin");
        writeFileBytes(path, c.bytes);
        FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
        FCReg registers;
        registers.create(2);
        *registers.item(1) = 5;
        // The failure must come before the old array is given up, which the count and the value 5
        // show.
        EXPECT_THROW(registers.load(&file), CannotReadException) << c.name;
        EXPECT_EQ(registers.count(), 2) << c.name;
        EXPECT_EQ(*registers.item(1), 5) << c.name;
    }
    // An empty string takes 5 bytes, its length of 1 and the zero, and the first two cases hold
    // just one. The last promises 6 bytes of text and ends after 3.
    const Case stringCases[] = {
        {"wrapping count", storedString("FCStrReg") + int32Bytes(0x40000001) + int32Bytes(1) + std::string(1, '\0')},
        {"count beyond the file", storedString("FCStrReg") + int32Bytes(2) + int32Bytes(1) + std::string(1, '\0')},
        {"cut in a string", storedString("FCStrReg") + int32Bytes(1) + int32Bytes(6) + std::string("abc")},
    };
    for (const Case& c : stringCases) {
        std::string path = scratchFile("damaged.bin");
        writeFileBytes(path, c.bytes);
        FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
        FCStrReg strings;
        strings.create(1);
        *strings.item(0) = "kept";
        EXPECT_THROW(strings.load(&file), CannotReadException) << c.name;
        EXPECT_EQ(strings.count(), 1) << c.name;
        EXPECT_TRUE(*strings.item(0) == "kept") << c.name;
    }
}

// A save of both arrays cut short, as a save cut off by a crash or a full disk is, at each
// place an array's form can end: each array is read whole or not at all, and an array not
// read keeps every register and leaves the file where it was.
TEST(Registers, ASaveCutAnywhereLoadsEachArrayWholeOrNotAtAll)
{
    const std::string integers = storedString("FCReg") + int32Bytes(3) + int32Bytes(7) + int32Bytes(-8) + int32Bytes(9);
    const std::string strings = storedString("FCStrReg") + int32Bytes(2) + storedString("表示") + storedString("abc");
    const std::string whole = integers + strings;
    struct Cut {
        const char* where;
        // The number of leading bytes kept from the whole save.
        size_t length;
    };
    // The tag is a 4-byte length and "FCReg" with its zero. Despite its name, count is an offset,
    // 14, the place where the count field ends and the values begin.
    const size_t tagBytes = 4 + 6, count = tagBytes + 4;
    const size_t stringsAt = integers.size();
    // The integer array fills bytes 0 to 25, so stringsAt is 26. Past it, 4 + 9 steps over the tag
    // "FCStrReg", the next 4 over the count, and 4 + 5 over the first string; the last string then
    // starts at 26 + 13 + 4 + 9 = 52.
    const Cut cuts[] = {
        {"nothing", 0},
        {"inside the tag's length", 2},
        {"inside the tag", 7},
        {"before the count", tagBytes},
        {"inside the count", tagBytes + 3},
        {"before the values", count},
        {"inside a value", count + 5},
        {"before the last value", count + 8},
        {"inside the last value", count + 11},
        {"before the strings", stringsAt},
        {"inside the strings' tag", stringsAt + 9},
        {"inside the strings' count", stringsAt + 4 + 9 + 2},
        {"inside a string's length", stringsAt + 4 + 9 + 4 + 1},
        {"inside a string", stringsAt + 4 + 9 + 4 + 4 + 3},
        {"before the last string", stringsAt + 4 + 9 + 4 + 9},
        {"before the last string's zero", whole.size() - 1},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.where);
        // A cut at the full length would leave both arrays whole, and the checks below expect at
        // least one that is not.
        ASSERT_LT(cut.length, whole.size());
        const std::string path = scratchFile("cut.bin");
        writeFileBytes(path, whole.substr(0, cut.length));
        FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
        FCReg registers;
        registers.create(2);
        *registers.item(0) = 100;
        *registers.item(1) = 101;
        FCStrReg texts;
        texts.create(1);
        *texts.item(0) = "kept";

        // Stays 0 when load throws, so an answer of 0 and an exception both count as not read;
        // which one comes depends on where the cut falls.
        int loaded = 0;
        try {
            loaded = registers.load(&file);
        } catch (const CannotReadException&) {
        }
        // From byte 26 on the integers are complete and must load, even when nothing at all
        // follows them.
        if (cut.length >= stringsAt) {
            ASSERT_EQ(loaded, 1);
            EXPECT_EQ(registers.count(), 3);
            EXPECT_EQ(*registers.item(1), -8);
            EXPECT_EQ(file.position(), static_cast<long long>(stringsAt));
            // Cleared because the 1 from the integers would otherwise survive a throw and look
            // like a successful load of the strings.
            loaded = 0;
            try {
                loaded = texts.load(&file);
            } catch (const CannotReadException&) {
            }
            EXPECT_EQ(loaded, 0);
            // Back at the start of the strings, not at the place where reading failed.
            EXPECT_EQ(file.position(), static_cast<long long>(stringsAt));
        } else {
            EXPECT_EQ(loaded, 0);
            EXPECT_EQ(registers.count(), 2);
            EXPECT_EQ(*registers.item(0), 100);
            EXPECT_EQ(*registers.item(1), 101);
            EXPECT_EQ(file.position(), 0);
        }
        // Holds for both branches: the strings were either refused or, after a failed integer
        // array, never tried.
        EXPECT_EQ(texts.count(), 1);
        EXPECT_TRUE(*texts.item(0) == "kept");
    }
}

} // namespace
