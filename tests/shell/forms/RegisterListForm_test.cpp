// The register list file: comments and empty lines, CR-only lines, a last line without its
// line feed, indexes read as every number of the system is, descriptions as the lines hold
// them; texts too large to be lists refused whole; and the writer's lines read back.

#include "shell/forms/RegisterListForm.h"

#include "core/Diagnostic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// "index:description" per line taken, joined by "|".
std::string readAll(const std::string& text)
{
    std::string taken;
    const size_t count = registerListForm::read(text.data(), text.size(), [&](const registerListForm::Line& line) {
        taken += (taken.empty() ? "" : "|") + std::to_string(line.index) + ":"
            + std::string(line.description, line.descriptionLength);
        return true;
    });
    EXPECT_EQ(count, taken.empty() ? 0 : std::count(taken.begin(), taken.end(), '|') + size_t(1)) << text;
    return taken;
}

TEST(RegisterListForm, ReadsTheLinesOfAList)
{
    struct Case {
        std::string text;
        const char* taken;
    };
    // clang-format off
    const Case cases[] = {
        {";comment\n\n5,hp\n0x10,mp,max\n",          "5:hp|16:mp,max"},
        {"1,a\r2,b\r",                               "1:a|2:b"},   // CR alone ends lines
        {"1,a\r\n\r\n \t2,b\n \t\n\t;x,y",           "1:a|2:b"},   // no line feed at the end
        {"0b101,bits\n-3,minus\n+4,plus\n7",         "5:bits|-3:minus|4:plus|7:"},
        {"5,,x\n6 \t,y\n,z",                         "5:x|6:y|0:z"},   // the commas after the index go
        {"12ab,x\nabc,word\n0x,a\n0b,b\n0X10,c",     "12:x|0:word|0:a|0:b|0:c"},
        {"0x1F,a\n0x,b\n0b2,c\n 0x10,d",             "31:a|0:b|0:c|16:d"},
        {"2147483647,a\n-2147483648,b\n99999999999,c\n0x80000000,d",
                                                     "2147483647:a|-2147483648:b|2147483647:c|-2147483648:d"},
        {"8,\x82\xa0\x82\xa2 \t",                    "8:\x82\xa0\x82\xa2 \t"},   // trailing blanks kept
        {"6,a\x01" "b\t\n7,\x82\n8,\x82\x0a" "9,ok", "6:a\x01" "b\t|7:\x82|8:\x82|9:ok"},   // as the line holds it
        {std::string("1,a\n2,b\0" "3,c\n", 10),      "1:a|2:b"},   // the text ends at a zero byte
        {"",                                         ""},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(c.taken, readAll(c.text)) << c.text;
}

TEST(RegisterListForm, ATextTooLargeForAListIsRefusedWhole)
{
    std::string large(registerListForm::maxBytes + 1, ' ');
    large.replace(0, 4, "1,a\n");
    size_t taken = 0;
    EXPECT_THROW(registerListForm::read(large.data(), large.size(),
                     [&](const registerListForm::Line&) {
                         ++taken;
                         return true;
                     }),
        CannotReadException);
    EXPECT_EQ(0u, taken);
    large.resize(registerListForm::maxBytes);
    EXPECT_EQ("1:a", readAll(large));
}

TEST(RegisterListForm, ReadingStopsWhenTheTakerIsFull)
{
    const std::string text = "1,a\n2,b\n3,c\n";
    int taken = 0;
    registerListForm::read(text.data(), text.size(), [&](const registerListForm::Line&) { return ++taken < 2; });
    EXPECT_EQ(2, taken);
}

TEST(RegisterListForm, WrittenLinesReadBackAsTheyWere)
{
    std::string text;
    registerListForm::appendLine(text, -7, "", 0);
    registerListForm::appendLine(text, 12, "hp, max", 7);
    registerListForm::appendLine(text, 13, " two\r\nlines\x01", 12);
    EXPECT_EQ("-7,\n12,hp, max\n13, two  lines \n", text);
    EXPECT_EQ("-7:|12:hp, max|13: two  lines ", readAll(text));
}

}   // namespace
