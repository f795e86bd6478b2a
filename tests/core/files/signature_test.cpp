// FCSignature: the type tag before serialised data, tested so that a mismatch leaves the
// file where it was for the next reader.

#include "core/files/FCFile.h"
#include "core/files/FCSignature.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

DWORD position(FCFile& file)
{
    return SetFilePointer(file.handle(), 0, nullptr, FILE_CURRENT);
}

TEST(FCSignature, CheckTakesTheMatchingTagAndRewindsOnAMismatch)
{
    std::string path = testsupport::scratchDir() + "\\tags.bin";
    {
        FCFile out;
        ASSERT_EQ(out.open(path.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL), 0u);
        FCSignature("FCReg").write(&out);
        const int payload = 1234;
        out.write(&payload, sizeof payload);
    }
    std::string bytes = testsupport::readFileBytes(path);
    ASSERT_EQ(bytes.size(), 4u + 6u + 4u);
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x06\0\0\0FCReg\0", 10));

    FCFile in;
    ASSERT_EQ(in.open(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL), 0u);
    EXPECT_FALSE(FCSignature("FCStrReg").check(&in));   // another length
    EXPECT_EQ(position(in), 0u);
    EXPECT_FALSE(FCSignature("FCRex").check(&in));      // same length, another text
    EXPECT_EQ(position(in), 0u);

    FCSignature stored;
    EXPECT_EQ(stored.read(&in), 1);   // the failed checks left the tag to be read
    EXPECT_TRUE(stored.equals("FCReg"));
    SetFilePointer(in.handle(), 0, nullptr, FILE_BEGIN);

    FCSignature expected("FCReg");
    ASSERT_TRUE(expected.check(&in));
    EXPECT_EQ(position(in), 10u);
    int payload = 0;
    EXPECT_EQ(in.read(&payload, sizeof payload), 4u);
    EXPECT_EQ(payload, 1234);
}

TEST(FCSignature, ClosedFileAndNamesCompare)
{
    FCFile closed;
    FCSignature tag("FCReg");
    EXPECT_FALSE(tag.check(&closed));
    EXPECT_FALSE(tag.check(nullptr));
    EXPECT_EQ(tag.type(), 0);

    FCString shared("FCStrReg");
    FCSignature other;
    EXPECT_TRUE(other.equals(""));
    other.set(shared);
    EXPECT_EQ(other.name().rep(), shared.rep());   // shares the representation
    EXPECT_TRUE(other.equals(shared));
    other.set("FCReg");
    EXPECT_NE(other.name().rep(), shared.rep());
    EXPECT_TRUE(other.equals(tag.name()));
    EXPECT_FALSE(other.equals("fcreg"));
}

} // namespace
