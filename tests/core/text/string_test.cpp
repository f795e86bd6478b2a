// FCString: sharing, building, the Shift-JIS-aware scans, fields, numbers and formatting.
// 表 is 95 5C and ソ is 83 5C: their trail byte is a backslash, which no scan may stop on.

#include "core/text/FCIdString.h"
#include "core/text/FCString.h"
#include "core/text/UxPairString.h"

#include "support/DialogDriver.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the text out, so that comparisons look at characters instead of pointers and the result
// outlives later changes to the string.
std::string textOf(const FCString& s)
{
    return s.text();
}

// A copy takes a reference to the same representation, and the first write through either string
// has to detach it. The tests watch this through rep() and m_refCount.
TEST(FCString, CopiesShareUntilOneIsWritten)
{
    FCString source("abc");
    FCString copy(source);
    EXPECT_EQ(copy.rep(), source.rep());
    EXPECT_EQ(source.rep()->m_refCount, 2);

    // Appending gives the copy a representation of its own with the cursor at its start, and the
    // source's count falls back from 2 to 1.
    copy.append("d");
    EXPECT_NE(copy.rep(), source.rep());
    EXPECT_EQ(textOf(copy), "abcd");
    EXPECT_EQ(copy.cursor(), copy.text());
    EXPECT_EQ(textOf(source), "abc");
    EXPECT_EQ(source.rep()->m_refCount, 1);

    FCString assigned;
    assigned = source;
    // Counting the same holder twice would give 3 here, and the representation would then never be
    // released.
    assigned = source;   // already shared: nothing changes
    EXPECT_EQ(source.rep()->m_refCount, 2);
    // Lower-casing writes into the buffer, so it detaches even though "abc" has no capital to
    // change.
    assigned.toLower();   // a private copy first
    EXPECT_NE(assigned.rep(), source.rep());
    FCString emptied(source);
    emptied.empty();
    EXPECT_EQ(textOf(source), "abc");
    EXPECT_EQ(textOf(emptied), "");
}

// The capacity is the smallest multiple of the unit strictly above length + 1. For 254 with unit
// 256, 255 is below 256 and one unit is enough; for 255, 256 is not below 256 and a second unit is
// added, giving 512.
TEST(FCString, CapacityIsWholeUnitsAboveLengthPlusOne)
{
    struct Case {
        int length;
        int unit;
        int capacity;
    };
    const Case cases[] = {{0, 256, 256}, {254, 256, 256}, {255, 256, 512}, {511, 256, 768}, {40, 32, 64},
        {30, 32, 32}, {31, 32, 64}, {3, 5, 16}};   // unit 5 is raised to 16
    for (const Case& c : cases) {
        FCString s;
        s.create(c.unit, std::string(c.length, 'x').c_str());
        EXPECT_EQ(s.rep()->m_capacity, c.capacity) << c.length << " / " << c.unit;
        EXPECT_EQ(s.rep()->m_unit, c.unit < 16 ? 16 : c.unit);
    }
}

TEST(FCString, AppendInPlaceKeepsCursorUntilTheCapacityIsReached)
{
    // 200 characters need 201 bytes, which gives one unit of 256. The 55 appended next bring the
    // length to 255, and the terminator then takes the last byte.
    FCString s(std::string(200, 'a').c_str());
    s.seek(5, 0);
    const FCStringRep* rep = s.rep();
    s.append(std::string(55, 'b').c_str());   // 255 < 256: in place
    EXPECT_EQ(s.rep(), rep);
    EXPECT_EQ(s.cursor() - s.text(), 5);
    s.append("c");   // 256 is not below 256: a new representation
    EXPECT_NE(s.rep(), rep);
    EXPECT_EQ(s.cursor(), s.text());
    EXPECT_EQ(s.length(), 256);
    // Length 256 plus one is 257, and the next multiple of 256 above it is 512.
    EXPECT_EQ(s.rep()->m_capacity, 512);

    FCString self("ab");
    // Source and destination are the same buffer here. A copy that ran until it met the terminator
    // would overwrite that terminator and never end.
    self.append(self);
    EXPECT_EQ(textOf(self), "abab");
    // Null counts as empty text for both calls, and both return the string so that calls can be
    // chained.
    self.prepend("x").append(nullptr).prepend(nullptr);
    EXPECT_EQ(textOf(self), "xabab");
}

// The count is in bytes, not characters. With 3 for "表示", the first two bytes make 表 and the third
// is only a lead byte, so it is dropped. A count beyond the text stops at its end, and a negative
// one appends nothing.
TEST(FCString, AppendOfACountNeverCutsACharacter)
{
    struct Case {
        const char* text;
        int n;
        const char* appended;
    };
    const Case cases[] = {
        {"表示", 1, ""},      // only the lead byte of 表 would fit
        {"表示", 2, "表"},
        {"表示", 3, "表"},
        {"a表", 2, "a"},
        {"abc", 2, "ab"},
        {"abc", 10, "abc"},
        {"abc", -1, ""},
    };
    for (const Case& c : cases) {
        FCString s("<");
        s.append(c.text, c.n);
        EXPECT_EQ(textOf(s), std::string("<") + c.appended) << c.text << " " << c.n;
    }
}

// A width above 0 is an exact field: short numbers are padded on the left, before any sign (-5
// gives "00-5"), and long ones lose their leading digits (12345 in 3 gives "345"). Width 0 sets no
// field. In radix 16 a negative value shows its 32-bit pattern.
TEST(FCString, NumbersToText)
{
    struct Case {
        long value;
        int radix;
        int width;
        char pad;
        const char* text;
    };
    const Case cases[] = {
        {-5, 10, 4, '0', "00-5"},
        {12345, 10, 3, ' ', "345"},
        {255, 16, 0, ' ', "ff"},
        {-1, 16, 0, ' ', "ffffffff"},
        {7, 2, 5, '.', "..111"},
        {42, 10, 2, ' ', "42"},
    };
    for (const Case& c : cases) {
        FCString s;
        s.appendInt(c.value, c.radix, c.width, c.pad);
        EXPECT_EQ(textOf(s), c.text) << c.value;
    }
    FCString u;
    // The largest 32-bit value shows that the number does not pass through a signed type, which
    // would print -1.
    u.appendUnsigned(4294967295ul, 10, 0, ' ').append(",").appendUnsigned(10u).append(",").appendInt(-3);
    EXPECT_EQ(textOf(u), "4294967295,10,-3");
    u.setInt(-77);
    EXPECT_EQ(textOf(u), "-77");
}

TEST(FCString, TextToNumbers)
{
    struct Case {
        const char* text;
        int asInt;
        unsigned long asUnsigned;
    };
    // Both conversions stop at the first character that is no digit of the radix, so "0b12" gives
    // 1. A minus sign wraps in the unsigned result: "  -42" gives 4294967296 - 42 = 4294967254.
    const Case cases[] = {
        {"0x1F", 31, 31},
        {"0b101", 5, 5},
        {"0x", 0, 0},       // too short for a prefix: read as decimal
        {"0xg1", 0, 0},     // no hex digit after the prefix
        {"0X1F", 0, 0},     // only the lower-case x counts
        {"12ab", 12, 12},
        {"", 0, 0},
        {"  -42", -42, 4294967254ul},
        {"0xFF", 255, 255},
        {"0b12", 1, 1},
        {"\t+7x", 7, 7},
        // Beyond 32 bits: decimal numbers clamp, hex digits wrap for toInt and clamp for
        // toUnsigned, as the system's strtol and strtoul do.
        {"99999999999", 2147483647, 4294967295ul},
        {"-99999999999", -2147483647 - 1, 4294967295ul},
        {"-2147483648", -2147483647 - 1, 2147483648ul},
        {"0x100000001", 1, 4294967295ul},
    };
    for (const Case& c : cases) {
        FCString s(c.text);
        EXPECT_EQ(s.toInt(false), c.asInt) << c.text;
        EXPECT_EQ(s.toUnsigned(false), c.asUnsigned) << c.text;
        // Reading from the start must leave the cursor where it was.
        EXPECT_EQ(s.cursor(), s.text());
    }
    // The prefix test looks at the whole text's length, also from the cursor.
    FCString tail("a 0x10");
    // With true, reading begins at the cursor, here on "0x10", and the cursor still does not move.
    tail.seek(2, 0);
    EXPECT_EQ(tail.toInt(true), 16);
    EXPECT_EQ(tail.cursor() - tail.text(), 2);
    FCString shortTail("0x1");
    // The cursor is now past the 0, so the piece read is "x1", which has neither a prefix nor a
    // leading digit.
    shortTail.seek(1, 0);
    EXPECT_EQ(shortTail.toInt(true), 0);

    FCString hex("0xA表");
    // Unlike toInt, this call moves the cursor, leaving it just after the last digit used.
    EXPECT_EQ(hex.hexValue(false), 10u);
    EXPECT_EQ(hex.cursor() - hex.text(), 3);   // stopped at the double-byte character
}

TEST(FCString, TrailByteBackslashIsNeverADelimiter)
{
    const char* path = "C:\\表示\\ソフト\\a.txt";

    FCString tokens(path);
    FCString piece;
    std::vector<std::string> pieces;
    // Each call goes on from where the previous one left the cursor, and null ends the loop. A
    // scan by single bytes would cut 表示 after its first byte, 95, because the next is 5C.
    while (tokens.token(piece, "\\", 0) != nullptr)
        pieces.push_back(piece.text());
    EXPECT_EQ(pieces, (std::vector<std::string>{"C:", "表示", "ソフト", "a.txt"}));
    EXPECT_EQ(piece.rep()->m_unit, 32);

    FCString last(path);
    // The search moves the cursor to its match, which the next line reads.
    ASSERT_NE(last.findLastAnyOf("\\"), nullptr);
    EXPECT_EQ(std::string(last.cursor()), "\\a.txt");

    FCString found(path);
    EXPECT_EQ(std::string(found.find("\\", nullptr)), "\\表示\\ソフト\\a.txt");
    FCString noBackslash("表ソ");
    // A failed search returns null and leaves the cursor on the terminator, so a further search on
    // this string needs a seek first.
    EXPECT_EQ(noBackslash.find("\\", nullptr), nullptr);
    EXPECT_EQ(*noBackslash.cursor(), '\0');
    FCString chars("表ソ\\");
    EXPECT_EQ(std::string(chars.findChar('\\')), "\\");
    FCString anyOf("ソ\\");
    EXPECT_EQ(std::string(anyOf.findAnyOf("/\\")), "\\");

    FCString fields(path);
    FCString slots[4];
    EXPECT_EQ(fields.split(slots, 4, "\\", false, false, nullptr), 4);
    EXPECT_EQ(textOf(slots[1]), "表示");
    EXPECT_EQ(textOf(slots[2]), "ソフト");

    // A double-byte character in the set matches whole, never by its trail byte.
    FCString mixed("a\\b表c");
    // The text has a real backslash before 表. If the set were taken byte by byte, its 5C would
    // match there and the result would start at the backslash.
    EXPECT_EQ(std::string(mixed.findAnyOf("表")), "表c");
}

// With flag 1 each piece includes the delimiter that ended it, so joining the pieces gives back
// the whole path. Once the text is used up, further calls keep returning null.
TEST(FCString, TokenWithThePastDelimiterFlagKeepsTheDelimiter)
{
    FCString path("D:\\dir\\file");
    FCString piece;
    std::vector<std::string> pieces;
    while (path.token(piece, "\\", 1) != nullptr)
        pieces.push_back(piece.text());
    EXPECT_EQ(pieces, (std::vector<std::string>{"D:\\", "dir\\", "file"}));
    EXPECT_EQ(path.token(piece, "\\", 1), nullptr);
}

// The result is 0 when no field is left and 1 for a field. It is 2 when empty fields are kept and
// the delimiter after the field ends the text: "a," gives 2 with "a", which tells the caller that
// an empty last field follows, and the next call gives 0.
TEST(FCString, NextFieldModes)
{
    struct Case {
        const char* text;
        bool keepEmpty;
        std::vector<std::pair<int, std::string>> results;   // result, field
    };
    const Case cases[] = {
        {",a,,b", false, {{1, "a"}, {1, "b"}, {0, ""}}},
        {",a,,b", true, {{1, ""}, {1, "a"}, {1, ""}, {1, "b"}, {0, ""}}},
        {"a,", true, {{2, "a"}, {0, ""}}},
        {"a,", false, {{1, "a"}, {0, ""}}},
        {",,,", false, {{0, ""}}},
        {"表,", true, {{2, "表"}, {0, ""}}},
    };
    for (const Case& c : cases) {
        FCString s(c.text);
        for (const auto& expected : c.results) {
            // The old content shows up if a call reports an empty field without clearing its
            // target.
            FCString field("old");
            int result = s.nextField(field, ",", c.keepEmpty, nullptr);
            EXPECT_EQ(result, expected.first) << c.text;
            if (result != 0) {
                EXPECT_EQ(textOf(field), expected.second) << c.text;
            }
        }
    }
    FCString coded("a;b");
    FCString field;
    int code = -1;
    coded.nextField(field, ",;", false, &code);
    // The code is the delimiter that ended the field, or 0 when the end of the text did.
    EXPECT_EQ(code, ';');
    coded.nextField(field, ",;", false, &code);
    EXPECT_EQ(code, 0);
}

TEST(FCString, SplitFillsSlotsAndMarksATrailingEmptyField)
{
    FCString slots[3];
    FCString keyValue("key=a=b");
    // With the fourth argument true, the last slot takes the rest of the text unsplit, so a value
    // may itself contain the delimiter.
    EXPECT_EQ(keyValue.split(slots, 2, "=", true, false, nullptr), 2);
    EXPECT_EQ(textOf(slots[0]), "key");
    EXPECT_EQ(textOf(slots[1]), "a=b");

    FCString trailing("1,2,");
    // The old text proves that split writes the empty field after the last comma into its slot.
    // That field is also in the returned count of 3.
    slots[2] = "stale";
    EXPECT_EQ(trailing.split(slots, 3, ",", false, true, nullptr), 3);
    EXPECT_EQ(textOf(slots[1]), "2");
    EXPECT_EQ(textOf(slots[2]), "");

    FCString size(" 640 x 480");
    // Splitting at blanks alone would make x a field between the numbers. The characters in the
    // last argument keep it out, so the second slot gets 480.
    EXPECT_EQ(size.split(slots, 2, " ", false, false, " x"), 2);
    EXPECT_EQ(slots[0].toInt(false), 640);
    EXPECT_EQ(slots[1].toInt(false), 480);

    FCString shortText("one");
    EXPECT_EQ(shortText.split(slots, 3, ",", false, false, nullptr), 1);
}

// The second argument of seek is the origin: 0 for the start, 1 for the cursor, 2 for the end. The
// result is the character code at the new place. It is 0 at the terminator and also for a refused
// move, so only the cursor tells the two apart.
TEST(FCString, SeekStepsWholeCharacters)
{
    FCString s("abc");
    EXPECT_EQ(s.seek(3, 0), 0);
    EXPECT_EQ(*s.cursor(), '\0');
    EXPECT_EQ(s.seek(1, 0), 'b');
    EXPECT_EQ(s.seek(-1, 0), 0);
    EXPECT_EQ(s.cursor() - s.text(), 1);   // unchanged
    EXPECT_EQ(s.seek(-1, 2), 'c');
    EXPECT_EQ(s.seek(1, 2), 0);
    // The refused move past the end left the cursor on c, so one step back reaches b.
    EXPECT_EQ(s.seek(-1, 1), 'b');

    FCString wide("表ソa");
    // The code of a double-byte character is its lead byte times 256 plus its trail byte: 83 and
    // 5C give 0x835C. One step covers two bytes.
    EXPECT_EQ(wide.seek(1, 0), 0x835C);
    EXPECT_EQ(wide.cursor() - wide.text(), 2);
    EXPECT_EQ(wide.seek(-2, 2), 0x835C);
    EXPECT_EQ(wide.prev(), 0);   // now on the first byte
    EXPECT_EQ(wide.next(), 1);
    EXPECT_EQ(wide.next(), 1);
    // The cursor has gone from 表 to ソ to a, and this step reaches the terminator. next() returns 0
    // on arriving there, so a loop on its result never handles the end as a character.
    EXPECT_EQ(wide.next(), 0);
    EXPECT_EQ(wide.currentChar(), 0);
    EXPECT_EQ(FCString::charCode("表"), 0x955C);
    EXPECT_EQ(FCString::charCode("\xB1"), 0xB1);   // half-width katakana: one byte
}

TEST(FCString, SkipAndFindFromTheCursor)
{
    FCString s("  \t表 x");
    EXPECT_EQ(std::string(s.skipAnyOf(" \t")), "表 x");
    FCString blanks(" \t ");
    EXPECT_EQ(blanks.skipAnyOf(" \t"), nullptr);
    EXPECT_EQ(*blanks.cursor(), '\0');

    FCString words("alpha beta gamma");
    EXPECT_EQ(std::string(words.find("beta", " ")), "beta gamma");
    FCString partial("alphabet beta");
    // The second argument lists the characters that may border a match. The end of the text is a
    // border as well, so the last word is found.
    EXPECT_EQ(std::string(partial.find("beta", " ")), "beta");
    FCString missing("alpha");
    // The letters occur at the start, but an h follows them, which is neither a blank nor the end,
    // so this is no whole word.
    EXPECT_EQ(missing.find("alp", " "), nullptr);
    EXPECT_EQ(*missing.cursor(), '\0');
}

// Both pointers belong to the piece, so offsets 1 to 3 give three characters. A null start means
// the start of the text, and a null end means its end.
TEST(FCString, MidCopiesInclusivePieces)
{
    FCString s("abcdef");
    FCString out("old");
    s.mid(out, nullptr, nullptr);
    EXPECT_EQ(textOf(out), "abcdef");
    s.mid(out, s.text() + 3, s.text() + 1);   // reversed: swapped
    EXPECT_EQ(textOf(out), "bcd");
    s.mid(out, s.text() + 4, nullptr);
    EXPECT_EQ(textOf(out), "ef");
}

TEST(FCString, MidOutsideTheTextShowsTheStringBox)
{
    FCString s("abc");
    FCString out("kept");
    char elsewhere[4] = "xyz";
    // The driver must exist before mid is called: the box is modal, and the call returns only once
    // OK has been pressed.
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
    s.mid(out, elsewhere, nullptr);
    EXPECT_EQ(textOf(out), "kept");
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "FCString class");
    EXPECT_NE(driver.text().find("  start:"), std::string::npos);
    EXPECT_NE(driver.text().find(" length:3"), std::string::npos);
}

// Empty lines are passed over unless lineKeepEmpty is given, so the pair of line ends after
// "first" yields no line of its own. The second argument trims blanks and tabs; the third extends
// this to the full-width space, 81 40, which stays in place while it is false.
TEST(FCString, ReadLineSplitsAtLineEndsAndTrims)
{
    FCString text(" \t first\r\n\r\n\x81\x40 second\nlast");
    FCString line;
    ASSERT_TRUE(text.readLine(line, true, false));
    EXPECT_EQ(textOf(line), "first");
    ASSERT_TRUE(text.readLine(line, true, false));
    EXPECT_EQ(textOf(line), "\x81\x40 second");
    ASSERT_TRUE(text.readLine(line, false, false));
    EXPECT_EQ(textOf(line), "last");
    EXPECT_FALSE(text.readLine(line, 0));

    FCString fullWidth("\x81\x40 x");
    ASSERT_TRUE(fullWidth.readLine(line, true, true));
    EXPECT_EQ(textOf(line), "x");

    FCString empties("a\n\nb");
    int kept = 0;
    // The three lines are "a", the empty one and "b"; without the flag the empty one would not
    // count.
    while (empties.readLine(line, FCString::lineKeepEmpty))
        ++kept;
    EXPECT_EQ(kept, 3);
}

// The scan goes on behind each replaced piece: in "aaa" the first two letters become b and the
// single a left over cannot match. An empty search text replaces nothing, as it would otherwise
// match at every position. The cursor ends at the start, even when nothing was replaced.
TEST(FCString, ReplaceAllNeverOverlaps)
{
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        int count;
        const char* result;
    };
    const Case cases[] = {
        {"aaaa", "aa", "b", 2, "bb"},
        {"aaa", "aa", "b", 1, "ba"},
        {"abc", "", "x", 0, "abc"},
        {"表\\表", "\\", "/", 1, "表/表"},   // the trail bytes stay
        {"xyx", "x", "", 2, "y"},
    };
    for (const Case& c : cases) {
        FCString s(c.text);
        EXPECT_EQ(s.replaceAll(c.what, c.with), c.count) << c.text;
        EXPECT_EQ(textOf(s), c.result) << c.text;
        EXPECT_EQ(s.cursor(), s.text());
    }
}

TEST(FCString, ToLowerLeavesDoubleByteCharactersWhole)
{
    // Lowering that trail byte from 41 to 61 would turn ア into a different character.
    FCString s("ABCアZ");   // ア is 83 41: its trail byte is 'A'
    s.toLower();
    EXPECT_EQ(textOf(s), "abcアz");
}

TEST(FCString, ComparesAndCopies)
{
    FCString a("text");
    FCString b("text");
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == "text");
    EXPECT_TRUE(a != "Text");
    // A null pointer compares equal to an empty string.
    EXPECT_TRUE(FCString() == nullptr);

    // The size given must include the terminator: "text" needs 5. On success the result points at
    // the copied terminator, and with only 4 bytes the copy is refused with null.
    char buffer[5];
    EXPECT_EQ(a.copyTo(buffer, 5), buffer + 4);
    EXPECT_STREQ(buffer, "text");
    EXPECT_EQ(a.copyTo(buffer, 4), nullptr);
}

TEST(FCString, FormattedCreation)
{
    struct Case {
        std::string made;
        const char* expected;
    };
    FCString s;
    // The one string is reused for each entry, so textOf has to copy each result before the next
    // create replaces it. With %05d the zeros go after the sign, unlike appendInt's padding. %hd
    // keeps the low 16 bits: 70000 - 65536 = 4464. The precision of %s counts bytes but never
    // splits a character, so %.3s of 表示 gives 表.
    const Case cases[] = {
        {textOf(s.create("%d|%5d|%-5d|%05d", -12, 34, 56, -7)), "-12|   34|56   |-0007"},
        {textOf(s.create("%u %x %X %#x %lu", 3000000000u, 255, 255, 255, 7ul)), "3000000000 ff FF 0xff 7"},
        {textOf(s.create("%hd %hu", 70000, 70000)), "4464 4464"},
        {textOf(s.create("[%s][%6s][%-6s][%.2s]", "表示", "ab", "ab", "abc")), "[表示][    ab][ab    ][ab]"},
        {textOf(s.create("%.3s|%s", "表示", static_cast<const char*>(nullptr))), "表|(null)"},   // no half character
        {textOf(s.create("%c%c 100%%", 'o', 'k')), "ok 100%"},
        {textOf(s.create("%*d|%.*d", 4, 1, 3, 2)), "   1|002"},
        {textOf(s.create("%p", reinterpret_cast<void*>(0xBEEF))), "0000BEEF"},
        {textOf(s.create("%f", 1.0)), "f"},   // no floating point
        {textOf(s.create(static_cast<const char*>(nullptr))), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.made, c.expected);
    EXPECT_EQ(s.rep()->m_unit, 256);
}

TEST(FCString, FormattedWideTextIsShiftJisAndFits)
{
    // Each of these characters takes two bytes in code page 932: a buffer of one byte per
    // wide character would be overrun.
    std::wstring wide;
    for (int i = 0; i < 600; ++i)
        wide += L"\x8868\x793A";   // 表示
    FCString s;
    s.create("<%S>", wide.c_str());
    // 600 rounds of two characters at two bytes each make 2400 bytes, and the angle brackets add
    // 2.
    ASSERT_EQ(s.length(), 2 + 2400);
    EXPECT_EQ(std::string(s.text(), 5), "<表示");
    EXPECT_EQ(s.text()[s.length() - 1], '>');

    // The precision of %ls counts the converted bytes, not wide characters: 3 bytes hold 表 but
    // only half of 示, so 示 is left out.
    s.create("%ls|%.3ls|%C|%lc", L"\x8868", L"\x8868\x793A", L'\x793A', L'a');
    EXPECT_EQ(textOf(s), "表|表|示|a");
}

TEST(FCString, IdAndPairStringsCarryTheirSecondPart)
{
    FCIdString token;
    EXPECT_EQ(token.id(), -1);
    token = "value";
    // The id is set after the text. A copy then shares the text's representation but carries its
    // own id.
    token.setId(1);
    FCIdString copy(token);
    EXPECT_EQ(copy.rep(), token.rep());
    EXPECT_EQ(copy.id(), 1);

    UxPairString row;
    EXPECT_EQ(row.length(), 0);
    EXPECT_EQ(row.name().length(), 0);
    // The first argument becomes the name and the second the string's own text, so comparing the
    // row itself looks only at the second.
    row.set("名前", "本文");
    EXPECT_TRUE(row == "本文");
    EXPECT_TRUE(row.name() == "名前");
}

// formatAlloc takes a va_list, so this wrapper turns plain arguments into one. The result is kept
// in a variable because va_end must run before the function returns.
int formatAllocOf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int bytes = FCString::formatAlloc(format, arguments);
    va_end(arguments);
    return bytes;
}

// The count is the size of buffer to allocate: "abc" needs 3 + 1, two double-byte characters need
// 4 + 1, and a field 20 wide needs 20 + 1 however short its text is.
TEST(FCString, FormatAllocCountsTheTerminatorAndWideBytes)
{
    EXPECT_EQ(formatAllocOf("abc"), 4);
    EXPECT_EQ(formatAllocOf("%S", L"\x8868\x793A"), 5);
    EXPECT_EQ(formatAllocOf("%-20s", "x"), 21);
}

} // namespace
