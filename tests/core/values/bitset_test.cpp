// FCBit: word-sized buffers, most-significant-first bits, the text form and its damage cases.

#include "core/Diagnostic.h"
#include "core/values/FCBit.h"

#include <gtest/gtest.h>

namespace {

// toString() appends to the string it is given, so each call starts from an empty one. The result
// is copied out because the FCString ends with this function.
std::string textOf(const FCBit& bits)
{
    FCString text;
    bits.toString(text);
    return text.text();
}

// The length is the bit count rounded up to whole 32-bit words: 33 bits need 2 words, so 8 bytes,
// and 200 bits need 7 words, so 28. A request for 0 bits is kept as 1 bit and still gets one word.
TEST(FCBit, ByteLengthIsWholeWords)
{
    struct Case {
        unsigned bits;
        unsigned bytes;
    } cases[] = {{0, 4}, {1, 4}, {31, 4}, {32, 4}, {33, 8}, {64, 8}, {65, 12}, {128, 16}, {200, 28}};
    for (const Case& c : cases) {
        FCBit bits;
        bits.resize(c.bits);
        EXPECT_EQ(bits.byteLength(), c.bytes) << c.bits << " bits";
        EXPECT_EQ(bits.bitCount(), c.bits == 0 ? 1u : c.bits);
        for (unsigned i = 0; i < bits.byteLength(); ++i)
            EXPECT_EQ(bits.data()[i], 0);
    }
    FCBit fresh;
    EXPECT_EQ(fresh.bitCount(), 1u);
    EXPECT_EQ(fresh.byteLength(), 4u);
}

TEST(FCBit, BitsAreMostSignificantFirstAndBoundsAreChecked)
{
    // The counts lie at the word edges. With 1 the first and last bit are the same; with 32 the
    // last is bit 31, byte 3, mask 0x01; with 33 it is bit 32, byte 4, mask 0x80, the first bit of
    // the second word.
    for (unsigned count : {1u, 32u, 33u, 64u}) {
        FCBit bits;
        bits.resize(count);
        unsigned last = count - 1;
        bits.set(0);
        bits.set(last);
        EXPECT_TRUE(bits.test(0));
        EXPECT_TRUE(bits.test(last));
        EXPECT_EQ(bits.data()[0] & 0x80, 0x80);
        EXPECT_EQ(bits.data()[last / 8] & (0x80 >> (last % 8)), 0x80 >> (last % 8));
        FCBit back;   // through the text form
        FCString text(textOf(bits).c_str());
        back.fromString(text);
        EXPECT_EQ(back.bitCount(), count);
        EXPECT_EQ(textOf(back), textOf(bits));
        EXPECT_TRUE(back.test(0) && back.test(last));
        // Caught by hand and not with EXPECT_THROW, because the exception's place and text are
        // checked too.
        try {
            bits.test(count);
            ADD_FAILURE() << "no throw at " << count;
        } catch (const OutOfBoundException& e) {
            EXPECT_STREQ(e.where(), "FCBit");
            EXPECT_STREQ(e.message(), "添え字が適正な範囲を超えています");
        }
        EXPECT_THROW(bits.set(count), OutOfBoundException);
        // As unsigned, -1 is the largest index there is. The bound check must reject it before a
        // byte offset is made from it.
        EXPECT_THROW(bits.reset(static_cast<unsigned>(-1)), OutOfBoundException);
        EXPECT_TRUE(bits.test(last));   // unchanged by the failed calls
        bits.reset(last);
        EXPECT_FALSE(bits.test(last));
        bits.clearAll();
        EXPECT_FALSE(bits.test(0));
    }
}

TEST(FCBit, TextFormRoundTrips)
{
    FCBit bits;
    bits.resize(32);
    bits.set(0);
    // The form is the bit count, then each byte of the buffer in decimal. Bit 0 is the top bit of
    // byte 0, hence 128.
    EXPECT_EQ(textOf(bits), "32,128,0,0,0");

    FCBit wide;
    wide.resize(40);
    wide.set(1);
    wide.set(39);
    std::string text = textOf(wide);
    // 40 bits take two words, so eight bytes follow the count. Bit 1 is 0x40 in byte 0, which is
    // 64; bit 39 is the lowest bit of byte 4, which is 1.
    EXPECT_EQ(text, "40,64,0,0,0,1,0,0,0");

    FCBit back;
    FCString in(text.c_str());
    back.fromString(in);
    EXPECT_EQ(back.bitCount(), 40u);
    EXPECT_EQ(textOf(back), text);

    FCBit fewerFields;   // the missing bytes stay clear
    FCString shortText("16,255");
    fewerFields.fromString(shortText);
    // 16 bits fill two bytes, but the text lists the whole word, so four byte fields come back.
    EXPECT_EQ(textOf(fewerFields), "16,255,0,0,0");

    FCBit toString;
    FCString appended("fExpl=");
    toString.toString(appended);
    EXPECT_STREQ(appended.text(), "fExpl=1,0,0,0,0");
}

TEST(FCBit, DamagedCountLeavesTheSetAsItWas)
{
    // A count is taken only from 1 to 65536. Here it is absent, zero, negative, no number, one too
    // large and the largest unsigned value. It must be judged before the buffer is resized, or the
    // old bits would be lost. Bit 3 is 0x80 >> 3, the 16 in the expected text.
    for (const char* text : {"", "0,1,2", "-1,255", "x,1", "65537,1", "4294967295,1"}) {
        FCBit bits;
        bits.resize(32);
        bits.set(3);
        FCString in(text);
        bits.fromString(in);
        EXPECT_EQ(textOf(bits), "32,16,0,0,0") << "from '" << text << "'";
    }
    // The upper limit itself is accepted, and a count without any byte fields is enough.
    FCBit largest;
    FCString in("65536");
    largest.fromString(in);
    EXPECT_EQ(largest.bitCount(), 65536u);
}

TEST(FCBit, FreedSetHasNoValidIndex)
{
    FCBit bits;
    bits.resize(8);
    // Unlike resize(0), which leaves one bit and one word, free() leaves a count of 0 and no
    // buffer. Every index is then out of bounds, and the text has no byte fields.
    bits.free();
    EXPECT_EQ(bits.data(), nullptr);
    EXPECT_THROW(bits.test(0), OutOfBoundException);
    EXPECT_EQ(textOf(bits), "0");
}

} // namespace
