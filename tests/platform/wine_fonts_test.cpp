#include "core/Win32.h"

#include <gtest/gtest.h>

#include <string>

// Wine draws the caption buttons and the system menu's symbols with its own Marlett, and
// its dialogs with its Tahoma: without them a window's buttons read "0 1 r" and every
// screenshot shows it.

namespace {

// The face a font of that name and character set is made with.
std::string faceMadeFor(const char* face, BYTE charset)
{
    LOGFONTA wanted = {};
    wanted.lfHeight = 16;
    wanted.lfCharSet = charset;
    lstrcpynA(wanted.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&wanted);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    char made[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, made);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return made;
}

} // namespace

TEST(WineFonts, CaptionSymbolsAndDialogFaceAreWinesOwn)
{
    EXPECT_EQ(faceMadeFor("Marlett", SYMBOL_CHARSET), "Marlett");
    EXPECT_EQ(faceMadeFor("Tahoma", ANSI_CHARSET), "Tahoma");
}
