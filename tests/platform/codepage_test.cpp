#include "core/Win32.h"

#include <gtest/gtest.h>

#include <cstring>

// The engine's text is Shift-JIS end to end: the system's ANSI code page and the bytes the
// compiler puts in narrow literals must agree.

TEST(CodePage, SystemAnsiAndOemCodePagesAre932)
{
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(GetOEMCP(), 932u);
    EXPECT_TRUE(IsDBCSLeadByte(0x95));
    EXPECT_FALSE(IsDBCSLeadByte('A'));
}

TEST(CodePage, NarrowLiteralsAreShiftJis)
{
    // 表 has the trail byte 0x5C, the one that scans must never take for a backslash.
    const char* text = "表示";
    ASSERT_EQ(std::strlen(text), 4u);
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0x95);
    EXPECT_EQ(static_cast<unsigned char>(text[1]), 0x5C);
    EXPECT_EQ(static_cast<unsigned char>(text[2]), 0x8E);
    EXPECT_EQ(static_cast<unsigned char>(text[3]), 0xA6);

    wchar_t wide[8] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 8), 3);
    EXPECT_EQ(wide[0], 0x8868);
    EXPECT_EQ(wide[1], 0x793A);
}
