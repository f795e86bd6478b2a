// The small window companions: cursor, caret, image list and the dropped-files reader.

#include "core/window/FCCaret.h"
#include "core/window/FCDropFiles.h"
#include "core/window/FCImageList.h"
#include "core/window/FCWindow.h"

#include "support/TestPaths.h"

#include "core/Win32.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// With a null instance LoadCursorA returns the system's shared cursor, the same handle at each
// call. That lets the tests compare handles, and nobody has to destroy the result.
HCURSOR systemCursor(const char* id)
{
    return LoadCursorA(nullptr, id);
}

// A 32 x 32 monochrome cursor file: header, one directory entry, the bitmap header, two
// colours, the XOR and the AND mask.
std::string writeCursorFile(const char* name)
{
    std::vector<unsigned char> bytes;
    auto put16 = [&](unsigned value) {
        bytes.push_back(static_cast<unsigned char>(value));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    };
    auto put32 = [&](unsigned value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    };
    // 40 bytes of bitmap header, two colours of 4 bytes, and two masks of 32 rows at 4 bytes each:
    // 304 bytes.
    const unsigned imageBytes = 40 + 8 + 128 + 128;
    put16(0);
    put16(2);
    put16(1);
    bytes.push_back(32);
    bytes.push_back(32);
    bytes.push_back(2);
    bytes.push_back(0);
    // In a cursor file these two words of the directory entry are the hot spot, here x 3 and y 4.
    put16(3);
    put16(4);
    put32(imageBytes);
    // The image starts right after the 6-byte header and the one 16-byte directory entry.
    put32(22);
    put32(40);
    put32(32);
    // The height counts both masks stacked on each other, so a 32-pixel cursor says 64.
    put32(64);
    put16(1);
    put16(1);
    for (int i = 0; i < 6; ++i)
        put32(0);
    put32(0x000000);
    put32(0xFFFFFF);
    // Bitmap rows are stored from the bottom up, so the first 64 bytes, 16 rows, make the lower
    // half white and the rest black. The zero AND mask makes the whole square opaque.
    for (int i = 0; i < 128; ++i)
        bytes.push_back(i < 64 ? 0xFF : 0x00);
    for (int i = 0; i < 128; ++i)
        bytes.push_back(0x00);
    std::string path = testsupport::scratchDir() + "\\" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

class CursorWindow : public FCWindow {
public:
    ~CursorWindow() override { DestroyWindow(m_handle); }
    const char* getClassName() const override { return "CursorWindow"; }
    int getShowCommand() const override { return SW_HIDE; }
};

TEST(Cursor, IdsNamesAndFilesAndWhatCannotBeLoaded)
{
    FCCursor cursor;
    cursor.load(nullptr);
    EXPECT_EQ(cursor.getHandle(), systemCursor(IDC_ARROW));
    cursor.load(IDC_CROSS);
    EXPECT_EQ(cursor.getHandle(), systemCursor(IDC_CROSS));
    EXPECT_FALSE(cursor.ownsHandle());

    const std::string path = writeCursorFile("arrow.cur");
    cursor.load(path.c_str());
    ASSERT_NE(cursor.getHandle(), nullptr);
    EXPECT_TRUE(cursor.ownsHandle());
    EXPECT_NE(cursor.getHandle(), systemCursor(IDC_ARROW));

    // A failed load ends with the arrow and also gives up ownership of the file's cursor, so
    // destroy() then has nothing to do and answers false.
    cursor.load("no such cursor.cur");
    EXPECT_EQ(cursor.getHandle(), systemCursor(IDC_ARROW));
    EXPECT_FALSE(cursor.ownsHandle());
    EXPECT_FALSE(cursor.destroy());
}

TEST(Cursor, TheWindowLoadsANameOnceAndSharesAnotherCursorWithoutOwningIt)
{
    CursorWindow window;
    EXPECT_EQ(window.getCursor().getHandle(), systemCursor(IDC_ARROW));
    const std::string path = writeCursorFile("window.cur");
    window.setCursorName(path.c_str());
    HCURSOR loaded = window.getCursor().getHandle();
    ASSERT_TRUE(window.getCursor().ownsHandle());
    // The same name again must not load the file a second time: the handle stays the one read
    // before.
    window.setCursorName(path.c_str());
    EXPECT_EQ(window.getCursor().getHandle(), loaded);
    EXPECT_EQ(window.getCursorName(), path.c_str());

    // An id empties the remembered name.
    window.setCursorName(IDC_WAIT);
    EXPECT_EQ(window.getCursorName().length(), 0);
    EXPECT_EQ(window.getCursor().getHandle(), systemCursor(IDC_WAIT));

    FCCursor other;
    other.load(path.c_str());
    // Both objects now hold one handle, but only the one that loaded it owns it. With two owners
    // the cursor could be destroyed twice.
    window.setCursor(other);
    EXPECT_EQ(window.getCursor().getHandle(), other.getHandle());
    EXPECT_FALSE(window.getCursor().ownsHandle());
    EXPECT_TRUE(other.ownsHandle());
}

TEST(Cursor, SetCursorInTheClientAreaShowsTheWindowsCursor)
{
    CursorWindow window;
    ASSERT_TRUE(window.createEx());
    window.setCursorName(IDC_CROSS);
    HWND handle = window.getHandle();
    // The arrow is set first, so that the cross seen afterwards can only come from the handling of
    // WM_SETCURSOR.
    SetCursor(systemCursor(IDC_ARROW));
    EXPECT_EQ(SendMessageA(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 0);
    EXPECT_EQ(GetCursor(), systemCursor(IDC_CROSS));
}

TEST(Caret, PositionBlinkTimeAndNoCaret)
{
    FCCaret caret;
    // Without a caret the position reads -1, -1 and cannot be set; destroy() brings the object
    // back to this state.
    EXPECT_EQ(caret.getPos().m_x, -1);
    EXPECT_EQ(caret.getPos().m_y, -1);
    EXPECT_FALSE(caret.setPos(1, 1));

    CursorWindow window;
    ASSERT_TRUE(window.createEx());
    const UINT blinkMs = GetCaretBlinkTime();
    ASSERT_TRUE(caret.create(window.getHandle(), 2, 16, nullptr));
    EXPECT_TRUE(caret.setPos(5, 7));
    EXPECT_EQ(caret.getPos().m_x, 5);
    EXPECT_EQ(caret.getPos().m_y, 7);
    // The blink time is a setting of the system, not of the caret. It is changed while the caret
    // lives to show that destroy() writes back the value that held before create().
    SetCaretBlinkTime(blinkMs + 100);
    caret.destroy();
    EXPECT_FALSE(caret.isHeld());
    EXPECT_EQ(GetCaretBlinkTime(), blinkMs);
    EXPECT_EQ(caret.getPos().m_x, -1);
}

// A drop block as the shell hands it over: DROPFILES, then the names, each with its zero,
// and one more zero.
HDROP makeDrop(const std::vector<std::string>& names, POINT point, BOOL nonClient)
{
    // The header, each name with its zero, and the one zero that closes the list.
    size_t bytes = sizeof(DROPFILES) + 1;
    for (const std::string& name : names)
        bytes += name.size() + 1;
    // The zero-filled block supplies every terminator, so the loop below copies only the
    // characters and steps over the zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->pt = point;
    header->fNC = nonClient;
    // The names are single-byte strings, not wide ones; a reader goes by this flag.
    header->fWide = FALSE;
    char* out = reinterpret_cast<char*>(header + 1);
    for (const std::string& name : names) {
        std::memcpy(out, name.c_str(), name.size());
        out += name.size() + 1;
    }
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

TEST(DropFiles, EveryNameOnceThenNullAndASecondAttachFinishesTheFirst)
{
    // 403 characters, more than the reader keeps of one name.
    const std::string longName = "C:\\" + std::string(400, 'x');
    const std::vector<std::string> names = {"C:\\a.txt", "D:\\表示\\予定.bin", longName};
    HDROP first = makeDrop(names, POINT{12, 34}, FALSE);
    FCDropFiles drop;
    EXPECT_TRUE(drop.attach(first));
    EXPECT_EQ(drop.getCount(), 3);
    EXPECT_EQ(drop.getPoint().x, 12);
    EXPECT_EQ(drop.getPoint().y, 34);
    EXPECT_STREQ(drop.next(), "C:\\a.txt");
    EXPECT_STREQ(drop.next(), "D:\\表示\\予定.bin");
    // A name longer than the buffer is cut, never written past it.
    const char* cut = drop.next();
    ASSERT_NE(cut, nullptr);
    // The cut name has 299 characters and its zero, 300 bytes together.
    EXPECT_EQ(std::strlen(cut), 299u);
    EXPECT_EQ(drop.next(), nullptr);
    EXPECT_EQ(drop.next(), nullptr);

    HDROP second = makeDrop({"E:\\b"}, POINT{0, 0}, TRUE);
    // The false reports that an earlier drop was still held, although all its names had been read.
    // The new drop is taken all the same, as the next() below shows.
    EXPECT_FALSE(drop.attach(second));
    // GlobalSize answers 0 for a handle that has been freed, which makes the release of the block
    // visible from outside.
    EXPECT_EQ(GlobalSize(first), 0u) << "the first drop was not finished";
    EXPECT_STREQ(drop.next(), "E:\\b");
    drop.finish();
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_EQ(drop.next(), nullptr);
}

TEST(ImageList, DestroysAHeldListOnce)
{
    FCImageList list;
    EXPECT_FALSE(list.destroy());
    list.setHandle(ImageList_Create(16, 16, ILC_COLOR32, 1, 1));
    ASSERT_NE(list.getHandle(), nullptr);
    // destroy() also clears the handle, so a second call finds nothing and answers false instead
    // of destroying the list again.
    EXPECT_TRUE(list.destroy());
    EXPECT_EQ(list.getHandle(), nullptr);
    EXPECT_FALSE(list.destroy());
}

} // namespace
