// FCFileMapping: windows aligned to the allocation granularity, reused while a request lies
// inside them, overshooting by the window unit, and cut at the file's end.

#include "core/files/FCFileMapping.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Three full units of 65536 bytes make 196608, so the last window holds only 3392 bytes and the
// cut at the end can be tested.
const DWORD fileBytes = 200000;

// The shifted part makes bytes 256 apart differ: offset 0 gives 0 and offset 256 gives 1. With the
// product alone the pattern would repeat every 256 bytes and hide such a shift.
BYTE patternAt(DWORD offset)
{
    return static_cast<BYTE>(offset * 7 + (offset >> 8));
}

// The file is written anew on each call, so a test doesn't see what another one changed under the
// same name.
std::string makePatternFile()
{
    std::string path = testsupport::scratchDir() + "\\pattern.bin";
    std::string bytes(fileBytes, '\0');
    for (DWORD i = 0; i < fileBytes; ++i)
        bytes[i] = static_cast<char>(patternAt(i));
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), fileBytes, &written, nullptr);
    CloseHandle(file);
    return path;
}

TEST(FCFileMapping, WindowsAlignToTheGranularityAndAreReused)
{
    FCFileMapping mapping;
    // The offsets and lengths below are worked out for this granularity, so the test stops here if
    // it differs.
    ASSERT_EQ(mapping.granularity(), 65536u);
    ASSERT_TRUE(mapping.open(makePatternFile().c_str()));
    EXPECT_EQ(mapping.fileSize(), fileBytes);
    EXPECT_EQ(mapping.viewStart(), 0u);   // the first window is mapped at once
    EXPECT_EQ(mapping.viewLength(), 65536u);

    // A view can start only at a multiple of 65536, so 70000 is rounded down to 65536 and the
    // returned pointer lies 4464 bytes into the view.
    BYTE* first = mapping.map(70000, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mapping.viewStart(), 65536u);
    EXPECT_EQ(mapping.viewLength(), 4464u + 100u);   // the request lands 4464 bytes into the view
    EXPECT_EQ(first[0], patternAt(70000));
    EXPECT_EQ(first[99], patternAt(70099));

    BYTE* inside = mapping.map(70050, 10);   // inside the window: no new view
    EXPECT_EQ(inside, first + 50);
    EXPECT_EQ(mapping.viewLength(), 4564u);
    EXPECT_EQ(mapping.map(70000, 100), first);   // touching the view's end is inside

    BYTE* tail = mapping.map(199990, 100);   // cut at the file's end
    ASSERT_NE(tail, nullptr);
    // Offset 199990 rounds down to three times 65536. Only ten of the hundred bytes exist, which
    // makes tail[9] the last byte of the file.
    EXPECT_EQ(mapping.viewStart(), 196608u);
    EXPECT_EQ(mapping.viewLength(), fileBytes - 196608u);
    EXPECT_EQ(tail[9], patternAt(199999));

    EXPECT_EQ(mapping.map(fileBytes, 1), nullptr);
    // The third argument is the high half of the offset.
    EXPECT_EQ(mapping.map(0, 1, 1), nullptr);   // 4 GB on: past this file
}

TEST(FCFileMapping, WindowUnitOvershootsTheRequest)
{
    FCFileMapping mapping;
    ASSERT_TRUE(mapping.open(makePatternFile().c_str()));
    // Two granules, 131072 bytes. The 4564 bytes needed are rounded up to one unit, so the view
    // runs from 65536 to 196608.
    mapping.setWindowSize(0x20000);
    BYTE* bytes = mapping.map(70000, 100);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(mapping.viewStart(), 65536u);
    EXPECT_EQ(mapping.viewLength(), 0x20000u);
    // Since bytes lies 4464 into the view, subtracting that gives the view's start; the eight
    // bytes asked for are its last ones.
    EXPECT_EQ(mapping.map(65536 + 0x20000 - 8, 8), bytes - 4464 + 0x20000 - 8);   // still inside

    mapping.map(199000, 10);
    EXPECT_EQ(mapping.viewStart(), 196608u);
    EXPECT_EQ(mapping.viewLength(), fileBytes - 196608u);   // overshoot cut at the end

    BYTE* all = mapping.mapAll();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(mapping.viewLength(), fileBytes);
    EXPECT_EQ(all[123456], patternAt(123456));
    mapping.unmap();
    EXPECT_EQ(mapping.viewLength(), 0u);
    // The first close has something to close and the second has not; after that both mapping calls
    // give null.
    EXPECT_TRUE(mapping.close());
    EXPECT_FALSE(mapping.close());
    EXPECT_EQ(mapping.map(0, 1), nullptr);
    EXPECT_EQ(mapping.mapAll(), nullptr);
}

TEST(FCFileMapping, MissingOrEmptyFileMapsNothing)
{
    FCFileMapping mapping;
    EXPECT_FALSE(mapping.open((testsupport::scratchDir() + "\\missing.bin").c_str()));
    EXPECT_EQ(mapping.map(0, 1), nullptr);

    // Windows refuses to create a mapping for a file of length zero, so open has to report failure
    // here too.
    std::string empty = testsupport::scratchDir() + "\\empty.bin";
    CloseHandle(CreateFileA(empty.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_FALSE(mapping.open(empty.c_str()));
    EXPECT_EQ(mapping.map(0, 1), nullptr);
}

TEST(FCFileMapping, WritableMappingChangesTheFile)
{
    std::string path = makePatternFile();
    {
        FCFileMapping mapping;
        ASSERT_TRUE(mapping.open(path.c_str(), PAGE_READWRITE));
        BYTE* bytes = mapping.map(100000, 4);
        ASSERT_NE(bytes, nullptr);
        bytes[0] = 'W';
    }
    // Read only after the block has ended the mapping, so the check sees what reached the file.
    std::string after = testsupport::readFileBytes(path);
    ASSERT_EQ(after.size(), fileBytes);
    EXPECT_EQ(after[100000], 'W');
}

} // namespace
