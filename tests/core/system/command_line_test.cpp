// FCCmdParam: blanks and tabs, quoted values (empty ones, unclosed ones), switches of any
// letter, and numbers in 0x and 0b notation read from the tokens.

#include "core/system/FCCmdParam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each token as "v:text" for a value or "s:text" for a switch.
std::vector<std::string> tokensOf(const char* commandLine)
{
    FCCmdParam parameters;
    parameters.parse(commandLine);
    std::vector<std::string> tokens;
    FCXListIterator<FCIdString> walk(parameters.tokens());
    while (FCIdString* token = walk.next())
        tokens.push_back((token->id() == FCCmdParam::valueToken ? "v:" : "s:") + std::string(token->text()));
    return tokens;
}

using Tokens = std::vector<std::string>;

TEST(FCCmdParam, TokensFollowTheTable)
{
    struct Case {
        const char* line;
        Tokens tokens;
    } cases[] = {
        {"a \"b c\" \"\" /U \"d:\\x y\"", {"v:a", "v:b c", "v:", "s:U", "v:d:\\x y"}},
        {"\"abc", {"v:abc"}},                       // unclosed: the rest of the line
        {"\"abc def\tghi", {"v:abc def\tghi"}},
        {"a /", {"v:a"}},                           // a lone slash at the end: no token
        {"a \"", {"v:a"}},                          // a lone quote at the end: no token
        {"\t /E\t1   /p 0x10 /z skip", {"s:E", "v:1", "s:p", "v:0x10", "s:z", "v:skip"}},
        {"/C \"ゲーム\\表\" /u user", {"s:C", "v:ゲーム\\表", "s:u", "v:user"}},
        {"\"quoted\"x next", {"v:quoted", "v:next"}},   // the character after the quote is passed over
        {"\"\"\"\"", {"v:", "v:"}},
        {"/ x", {"s:", "v:x"}},
        {"", {}},
        {" \t ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokensOf(c.line), c.tokens) << "line: " << c.line;
    EXPECT_EQ(tokensOf(nullptr), Tokens{});
}

TEST(FCCmdParam, ClosingQuoteAtTheEndStopsThere)
{
    // Bytes after the terminator must never be read as more of the line.
    const char line[] = "\"abc\"\0/X junk";
    EXPECT_EQ(tokensOf(line), Tokens{"v:abc"});
    const char second[] = "a \"b\"\0\"c\"";
    EXPECT_EQ(tokensOf(second), (Tokens{"v:a", "v:b"}));
}

TEST(FCCmdParam, NumbersInTokensTakeTheirPrefixes)
{
    FCCmdParam parameters;
    parameters.parse("/E 0x1F /P 0b101 12 0x");
    std::vector<int> numbers;
    FCXListIterator<FCIdString> walk(parameters.tokens());
    while (FCIdString* token = walk.next())
        if (token->id() == FCCmdParam::valueToken)
            numbers.push_back(token->toInt(false));
    EXPECT_EQ(numbers, (std::vector<int>{31, 5, 12, 0}));
}

TEST(FCCmdParam, ParseReplacesTheTokens)
{
    FCCmdParam parameters;
    parameters.parse("a b c");
    parameters.parse("/x");
    EXPECT_EQ(parameters.tokens().count(), 1);
}

} // namespace
