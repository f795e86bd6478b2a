// The bounds-checked reader of outside bytes: little-endian reads in order, short reads that
// throw and move nothing, seeks within the block, and refusals that name the reader and the
// offset.

#include "core/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace {

const uint8_t kBlock[] = {
    0x01,                     // u8
    0x34, 0x12,               // u16le 0x1234
    0x78, 0x56, 0x34, 0x12,   // u32le 0x12345678
    0xFE, 0xFF, 0xFF, 0xFF,   // i32le -2
    'a', 'b', 'c',            // bytes
};

// The failure a call throws, or an empty text when it throws none.
std::string failureOf(const std::function<void()>& call, std::string* where = nullptr)
{
    try {
        call();
    } catch (const CannotReadException& failure) {
        if (where != nullptr)
            *where = failure.where();
        return failure.message();
    }
    return "";
}

TEST(ByteReader, ReadsLittleEndianFieldsInOrder)
{
    ByteReader reader(kBlock, sizeof kBlock, "test - fields");
    EXPECT_EQ(reader.u8(), 0x01);
    EXPECT_EQ(reader.u16le(), 0x1234);
    EXPECT_EQ(reader.u32le(), 0x12345678u);
    EXPECT_EQ(reader.i32le(), -2);
    EXPECT_EQ(reader.offset(), 11u);
    EXPECT_EQ(reader.remaining(), 3u);
    const uint8_t* text = reader.bytes(3);
    EXPECT_EQ(text, kBlock + 11);   // in place, not copied
    EXPECT_EQ(std::memcmp(text, "abc", 3), 0);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.bytes(0), kBlock + sizeof kBlock);   // nothing at the end is still a read
    EXPECT_EQ(reader.size(), sizeof kBlock);
}

TEST(ByteReader, AShortReadThrowsAndMovesNothing)
{
    struct Case {
        const char* name;
        size_t at;   // offset before the read
        std::function<void(ByteReader&)> read;
    };
    const Case cases[] = {
        {"u8 at the end", 14, [](ByteReader& r) { r.u8(); }},
        {"u16le one byte short", 13, [](ByteReader& r) { r.u16le(); }},
        {"u32le three bytes short", 13, [](ByteReader& r) { r.u32le(); }},
        {"i32le one byte short", 11, [](ByteReader& r) { r.i32le(); }},
        {"bytes past the end", 12, [](ByteReader& r) { r.bytes(3); }},
        {"skip past the end", 0, [](ByteReader& r) { r.skip(15); }},
        {"a count that would wrap the offset", 5, [](ByteReader& r) { r.bytes(SIZE_MAX); }},
        {"a seek past the end", 4, [](ByteReader& r) { r.seek(15); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader reader(kBlock, sizeof kBlock, "test - short");
        reader.seek(c.at);
        std::string where;
        std::string message = failureOf([&] { c.read(reader); }, &where);
        EXPECT_EQ(where, "test - short");
        EXPECT_NE(message.find(std::to_string(c.at) + " バイト目"), std::string::npos) << message;
        EXPECT_EQ(reader.offset(), c.at);
        EXPECT_EQ(reader.remaining(), sizeof kBlock - c.at);
        // What is there is still read after the failure.
        if (!reader.atEnd()) {
            EXPECT_EQ(reader.u8(), kBlock[c.at]);
        }
    }
}

TEST(ByteReader, SeeksAnywhereUpToTheEnd)
{
    ByteReader reader(kBlock, sizeof kBlock, "test - seek");
    reader.seek(sizeof kBlock);
    EXPECT_TRUE(reader.atEnd());
    reader.seek(1);
    EXPECT_EQ(reader.u16le(), 0x1234);
    reader.seek(0);
    EXPECT_EQ(reader.u8(), 0x01);
}

TEST(ByteReader, NoBlockIsAnEmptyOne)
{
    ByteReader reader(nullptr, 100, "test - none");
    EXPECT_EQ(reader.size(), 0u);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_NE(failureOf([&] { reader.u8(); }), "");
    EXPECT_NE(failureOf([&] { reader.seek(1); }), "");
}

TEST(ByteReader, ARefusalNamesTheFaultAndTheOffset)
{
    ByteReader reader(kBlock, sizeof kBlock, "test - refuse");
    reader.skip(7);
    std::string where;
    std::string message = failureOf([&] { reader.refuse("色数が正しくありません"); }, &where);
    EXPECT_EQ(where, "test - refuse");
    EXPECT_EQ(message.find("色数が正しくありません"), 0u) << message;
    EXPECT_NE(message.find("7 バイト目"), std::string::npos) << message;
    EXPECT_EQ(reader.offset(), 7u);

    // A long fault is kept whole, not cut inside a character.
    std::string longFault;
    for (int i = 0; i < 200; ++i)
        longFault += "長";
    message = failureOf([&] { reader.refuse(longFault.c_str()); });
    EXPECT_EQ(message.find(longFault + "（7 バイト目）"), 0u) << message.size();
}

} // namespace
