// Where a Shift-JIS line may break: byte counts that never split a character, the no-break
// characters compared character by character, and the rule that takes the character before
// a no-break character down to the next line with it.

#include "core/forms/CodePage932.h"
#include "core/forms/LineBreak.h"

#include "support/GuardedBuffer.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int length(const char* text)
{
    return static_cast<int>(std::strlen(text));
}

TEST(LineBreak, ByteCountsNeverEndInsideACharacter)
{
    struct Case {
        const char* text;
        int n;
        int fit;
    } cases[] = {
        {"abc", 2, 2},
        {"aあ", 2, 1},               // would keep the lead byte of あ alone
        {"aあ", 3, 3},
        {"あい", 3, 2},
        {"ぁい", 2, 2},              // 0x9F is the trail of ぁ, though it looks like a lead byte
        {"ぁい", 3, 2},
        {"表a", 2, 2},               // the trail 0x5C of 表
        {"abc", 0, 0},
        {"abc", -1, 0},
        {"ab", 5, 2},                // never more than there is
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineBreak::charCountFit(c.text, length(c.text), c.n), c.fit) << c.text << " " << c.n;
}

TEST(LineBreak, NoBreakCharactersMatchWholeCharactersOnly)
{
    const char* noBreak = "ぁ、";   // 82 9F 81 41: the trail of ぁ and the lead of 、 make 0x9F81
    struct Case {
        const char* character;
        bool noBreak;
    } cases[] = {
        {"、", true},
        {"ぁ", true},
        {"\x9F\x81", false},
        {"\x81", false},   // a lone lead byte is a character of its own
        {"A", false},
    };
    for (const Case& c : cases) {
        const char* end = c.character + length(c.character);
        EXPECT_EQ(lineBreak::isNoBreak(c.character, end, noBreak, length(noBreak)), c.noBreak) << c.character;
    }
    const char* comma = ",x";
    EXPECT_TRUE(lineBreak::isNoBreak(comma, comma + 2, ",", 1));
    EXPECT_FALSE(lineBreak::isNoBreak(comma, comma, ",", 1));   // nothing before the end
}

TEST(LineBreak, ALeadByteAtTheEndOfAPieceIsReadAlone)
{
    // The piece ends with a lead byte right before a page that may not be read.
    GuardedBuffer piece("a\x82", 2);
    const char* text = reinterpret_cast<const char*>(piece.begin());
    EXPECT_FALSE(lineBreak::isNoBreak(text + 1, text + 2, "あ", length("あ")));
    EXPECT_TRUE(lineBreak::isNoBreak(text + 1, text + 2, "\x82", 1));
    EXPECT_EQ(lineBreak::charCountFit(text, 2, 2), 2);
    EXPECT_EQ(lineBreak::keepTogether(text, 2, 1, "\x82", 1), 1);
}

TEST(LineBreak, TheCharacterBeforeANoBreakCharacterGoesDownWithIt)
{
    const char* noBreak = "、。,";
    struct Case {
        const char* piece;
        int fit;
        int kept;
    } cases[] = {
        {"あいう、えお", 6, 4},   // 、 does not fit: う goes down with it
        {"あいうえお", 6, 6},     // え may begin a line
        {"あ、、、", 6, 6},       // nothing but no-break characters after the first: no change
        {"あい、。え", 6, 2},     // two no-break characters go down with the one before them
        {"ab,c", 2, 1},
        {"表、a", 2, 2},          // 表 ends in 0x5C: still one character
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineBreak::keepTogether(c.piece, length(c.piece), c.fit, noBreak, length(noBreak)), c.kept)
            << c.piece;
}

TEST(CodePage932, StepsBackAreCharPrev)
{
    const char* texts[] = {"aあ表b", "ぁい", "\x81\x40\x81", "ab"};
    for (const char* text : texts) {
        for (const char* p = text; p <= text + std::strlen(text); ++p)
            EXPECT_EQ(cp932::previous(text, p), CharPrevA(text, p)) << text << " at " << (p - text);
    }
}

} // namespace
