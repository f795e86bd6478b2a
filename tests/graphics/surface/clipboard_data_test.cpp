// Pictures put on the clipboard as packed DIBs.

#include "graphics/surface/FCClipboardData.h"
#include "graphics/surface/FCVSurface24.h"

#include <gtest/gtest.h>

#include <cstring>

// Marks one corner pixel of a plain picture, puts the picture on the clipboard and reads the block
// back through the Win32 calls, so that swapped rows or colour channels would show in the bytes.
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
    // A 40-byte header and 2 rows of 12 bytes; GlobalSize may round a block up, hence no exact
    // match.
    ASSERT_GE(GlobalSize(block), 40u + 24u);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof header);
    const BYTE* rows = bytes + 40;
    // RGB(10, 20, 30) lies blue first as 30, 20, 10; the three closing zeros are the padding,
    // compared too.
    const BYTE bottomRow[12] = {30, 20, 10, 30, 20, 10, 30, 20, 10, 0, 0, 0};
    const BYTE topRow[12] = {1, 2, 3, 30, 20, 10, 30, 20, 10, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(rows, bottomRow, 12));
    EXPECT_EQ(0, std::memcmp(rows + 12, topRow, 12));
    // The clipboard owns the block, so it is unlocked but not freed; header is a copy and stays
    // readable.
    GlobalUnlock(block);
    CloseClipboard();
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
}
