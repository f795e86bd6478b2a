// FCClipboard and FCClipboardLocalText: a registered format's text, written here the way an
// external tool writes it (a global block, perhaps without its zero).

#include "core/FCClipboard.h"
#include "graphics/FCVSurface24.h"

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

TEST(FCClipboardData, PutsASurfaceAsAPacked24BitDib)
{
    // 3 x 2: rows of 9 bytes padded to 12; bottom row first in the DIB.
    FCVSurface24 surface(3, 2);
    surface.fill(RGB(10, 20, 30), nullptr);
    BYTE* topLeft = surface.pixelAddress(0, 0);
    topLeft[0] = 1;   // blue
    topLeft[1] = 2;   // green
    topLeft[2] = 3;   // red

    FCClipboardData data(nullptr);
    data.setSurface(surface, true);

    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE block = GetClipboardData(CF_DIB);
    ASSERT_NE(block, nullptr);
    ASSERT_GE(GlobalSize(block), 40u + 24u);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof header);
    const BYTE* rows = bytes + 40;
    const BYTE bottomRow[12] = {30, 20, 10, 30, 20, 10, 30, 20, 10, 0, 0, 0};
    const BYTE topRow[12] = {1, 2, 3, 30, 20, 10, 30, 20, 10, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(rows, bottomRow, 12));
    EXPECT_EQ(0, std::memcmp(rows + 12, topRow, 12));
    GlobalUnlock(block);
    CloseClipboard();
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
}
