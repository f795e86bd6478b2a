// The open dialog the shell lends the picture readers: driven to a chosen file and to Cancel.

#include "support/DialogDriver.h"
#include "support/TestPaths.h"

#include "graphics/gdi/FCDib.h"
#include "shell/dialogs/OpenPictureDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::DialogDriver;

// Each loadFile call brings up the dialog through the installed PictureFileChooser, and a driver
// created beforehand answers it. The cancelled round starts with the picture still loaded, so the
// null header shows that cancelling emptied the dib.
const int fileNameCombo = 0x047C;   // cmb13 of the common dialog

TEST(OpenPictureDialog, AChosenPictureIsLoadedAndCancelEmptiesTheDib)
{
    // A 2 x 1 BMP of 24 bits.
    std::string bmp = std::string("BM") + std::string(4, '\0') + std::string(4, '\0') + std::string("\x36\0\0\0", 4);
    const char info[40] = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24};
    bmp.append(info, sizeof info);
    // Two pixels take 6 bytes; two zeros pad the row to a multiple of four.
    bmp.append("\x01\x02\x03\x04\x05\x06\0\0", 8);
    // 14 bytes of file header, 40 of info header and 8 of pixels make 62, which fits the low byte
    // of the size field.
    bmp[2] = char(bmp.size());
    char chosen[MAX_PATH] = {};
    GetFullPathNameA((testsupport::scratchDir() + "\\chosen.bmp").c_str(), MAX_PATH, chosen, nullptr);
    testsupport::writeFileBytes(chosen, bmp);

    OpenPictureDialog dialog;
    PictureFileChooser::install(&dialog);
    FCDib dib;
    {
        DialogDriver driver(
            [&](HWND window) {
                SetDlgItemTextA(window, fileNameCombo, chosen);
                DialogDriver::press(IDOK)(window);
            },
            30000);
        dib.loadFile(FCString(""), 0);
        EXPECT_TRUE(driver.sawDialog());
    }
    EXPECT_EQ(dib.width(), 2);
    EXPECT_EQ(dib.bits()[5], 6);
    {
        DialogDriver driver(DialogDriver::press(IDCANCEL), 30000);
        dib.loadFile(FCString(""), 0);
        EXPECT_TRUE(driver.sawDialog());
    }
    EXPECT_EQ(dib.header(), nullptr);
    // The chooser is a local object, so its pointer must not stay installed after the test.
    PictureFileChooser::install(nullptr);
}

} // namespace
