// The pure readers' Shift-JIS steps answer as the system does under code page 932: the same
// lead bytes as IsDBCSLeadByte, the same steps as CharNextA, also over a lead byte at the end.

#include "core/forms/CodePage932.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CodePage932, LeadBytesAreTheSystems)
{
    ASSERT_EQ(GetACP(), 932u);
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(cp932::isLeadByte(static_cast<uint8_t>(byte)), IsDBCSLeadByte(static_cast<BYTE>(byte)) != FALSE) << byte;
}

TEST(CodePage932, StepsAreCharNext)
{
    const char* texts[] = {"a\x82\xA0" "b", "\x81\x40\x81", "\x82", "\xE0\x40\xFC\xFC\xFD", "\x81\"", ""};
    for (const char* text : texts) {
        const char* end = text + std::strlen(text) + 1;   // the terminator is part of what may be seen
        const char* mine = text;
        const char* system = text;
        for (int step = 0; step < 8; ++step) {
            mine = cp932::next(mine, end - 1);
            system = CharNextA(system);
            EXPECT_EQ(mine - text, system - text) << "step " << step << " of text " << static_cast<const void*>(text);
        }
    }
}

} // namespace
