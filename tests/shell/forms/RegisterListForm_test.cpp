// The register list file: comments and empty lines, CR-only lines, a last line without its
// line feed, "0x" and "0b" numbers; lines that are no registers skipped one by one; texts
// that are no lists refused whole; and the writer's lines read back as they were.

#include "shell/forms/RegisterListForm.h"

#include "core/Diagnostic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "index:description" per line taken, joined by "|", and the skipped count.
std::string readAll(const std::string& text, size_t* skipped = nullptr)
{
    std::string taken;
    const registerListForm::Summary summary =
        registerListForm::read(text.data(), text.size(), [&](const registerListForm::Line& line) {
            taken += (taken.empty() ? "" : "|") + std::to_string(line.index) + ":"
                + std::string(line.description, line.descriptionLength);
            return true;
        });
    if (skipped != nullptr)
        *skipped = summary.skipped;
    return taken;
}

TEST(RegisterListForm, ReadsTheLinesOfAList)
{
    struct Case {
        const char* text;
        const char* taken;
        size_t skipped;
    };
    // clang-format off
    const Case cases[] = {
        {";comment\n\n5,hp\n0x10,mp,max\n",           "5:hp|16:mp,max", 0},
        {"1,a\r2,b\r",                                "1:a|2:b", 0},   // CR alone ends lines
        {"1,a\r\n\r\n \t2,b",                         "1:a|2:b", 0},   // no line feed at the end
        {"0b101,bits\n-3,minus\n+4,plus\n7",          "5:bits|-3:minus|4:plus|7:", 0},
        {"5,,x\n6 \t,y\n  ;x,y",                      "5:x|6:y", 0},   // the commas after the index go
        {"2147483647,a\n-2147483648,b\n0x7fffffff,c", "2147483647:a|-2147483648:b|2147483647:c", 0},
        {"8,\x82\xa0\x82\xa2 \t",                     "8:\x82\xa0\x82\xa2 \t", 0},   // trailing blanks kept
        {"abc,x\n99999999999,x\n2147483648,x\n0x80000000,x\n0b,x\n0X10,x\n5x,y\n,z", "", 8},
        {"6,a\x01" "b\n7,\x82\n8,\x82\x0a" "9,ok",    "9:ok", 3},   // control bytes, broken characters
    };
    // clang-format on
    for (const Case& c : cases) {
        size_t skipped = 99;
        EXPECT_EQ(c.taken, readAll(c.text, &skipped)) << c.text;
        EXPECT_EQ(c.skipped, skipped) << c.text;
    }
}

TEST(RegisterListForm, TextsThatAreNoListsAreRefusedWhole)
{
    const std::string withZero("1,a\n2,b\0c\n", 10);
    std::string large(registerListForm::maxBytes + 1, ' ');
    large.replace(0, 4, "1,a\n");
    for (const std::string* text : {&withZero, static_cast<const std::string*>(&large)}) {
        size_t taken = 0;
        EXPECT_THROW(registerListForm::read(text->data(), text->size(),
                         [&](const registerListForm::Line&) {
                             ++taken;
                             return true;
                         }),
            CannotReadException);
        EXPECT_EQ(0u, taken);
    }
    large.resize(registerListForm::maxBytes);
    EXPECT_EQ("1:a", readAll(large));
    EXPECT_EQ("", readAll(std::string()));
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
