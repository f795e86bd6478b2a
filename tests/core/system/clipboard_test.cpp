// FCClipboard and FCClipboardLocalText: a registered format's text, written here the way an
// external tool writes it (a global block, perhaps without its zero).

#include "core/system/FCClipboard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char* const formatName = "CgPaletteLocalText";

// Puts bytes on the clipboard in the registered format, exactly as many as given.
void putBytes(const char* bytes, size_t count)
{
    UINT format = RegisterClipboardFormatA(formatName);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, count);
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), bytes, count);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_NE(SetClipboardData(format, block), nullptr);
    CloseClipboard();
}

TEST(FCClipboard, OpensOnceAndClosesWhatItOpened)
{
    FCClipboard clipboard(nullptr);
    EXPECT_FALSE(clipboard.close());
    ASSERT_TRUE(clipboard.open());
    EXPECT_TRUE(clipboard.open());   // already open: the flag
    EXPECT_TRUE(clipboard.close());
    EXPECT_FALSE(clipboard.isOpen());
}

TEST(FCClipboardLocalText, ReadsTheFormatsTextAndClears)
{
    FCClipboardLocalText text(nullptr, formatName);
    EXPECT_EQ(text.format(), RegisterClipboardFormatA(formatName));
    putBytes("12,シーン名\0", 12);
    EXPECT_STREQ(text.getText().text(), "12,シーン名");

    text.clear();
    EXPECT_FALSE(IsClipboardFormatAvailable(text.format()));
    EXPECT_STREQ(text.getText().text(), "");
}

TEST(FCClipboardLocalText, TextWithoutZeroIsReadWithinTheBlock)
{
    // Blocks may be rounded up; fill them whole so that no zero follows the text.
    HGLOBAL probe = GlobalAlloc(GMEM_MOVEABLE, 5);
    size_t size = GlobalSize(probe);
    GlobalFree(probe);
    std::string bytes(size, 'z');
    bytes.replace(0, 5, "abcde");
    putBytes(bytes.data(), bytes.size());
    FCClipboardLocalText text(nullptr, formatName);
    EXPECT_EQ(std::string(text.getText().text()), bytes);

    // A lead byte whose trail would lie beyond the block is dropped.
    std::string cut(size, 'y');
    cut[size - 1] = '\x82';
    putBytes(cut.data(), cut.size());
    EXPECT_EQ(std::string(text.getText().text()), std::string(size - 1, 'y'));
    text.clear();
}

} // namespace
