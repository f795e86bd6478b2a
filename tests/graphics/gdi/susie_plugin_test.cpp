// Image plug-ins: our own plug-in (tests/fixtures/modules/test_image_plugin.cpp) lies in the
// program folder; a copy of it goes to a folder the plug-in registry value names.

#include "support/TestPaths.h"

#include "core/files/FCFile.h"
#include "core/system/FCRegistry.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/gdi/FCSusiePlugIn.h"
#include "graphics/surface/FCVSurface24.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kKey = "Software\\Borimaso\\Susie\\Plug-in";

// The registry value for one test; the value is deleted afterwards.
class RegistryFolder {
public:
    // The value has to be set before the plug-in object that reads it is made, so the tests
    // declare this first.
    explicit RegistryFolder(const std::string& folder)
    {
        FCRegistry registry;
        registry.createKey(HKEY_CURRENT_USER, kKey, REG_OPTION_NON_VOLATILE, "");
        registry.setString("Path", folder.c_str());
    }
    // Only the value is removed and the key stays. If the key cannot be opened, nothing is done.
    ~RegistryFolder()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, "Path");
            RegCloseKey(key);
        }
    }
};

// Sets a variable for the life of the object; the destructor removes it and does not bring back an
// earlier value. Only the pointer to the name is kept, so the name has to outlive the object, as a
// literal does.
class Environment {
public:
    Environment(const char* name, const std::string& value) : m_name(name) { SetEnvironmentVariableA(name, value.c_str()); }
    ~Environment() { SetEnvironmentVariableA(m_name, nullptr); }

private:
    const char* m_name;
};

// A "TPIC" picture of the plug-in's own: 3 x 2, 24 bits, pixel (x, y) blue x, green y, red 9.
std::string tpic(unsigned mode)
{
    std::string bytes = "TPIC";
    for (unsigned value : {3u, 2u, mode})
        bytes.append(reinterpret_cast<const char*>(&value), 4);
    for (int row = 0; row < 2; ++row) {
        // The first row written is the bottom one, so row 0 holds y = 1.
        const int y = 1 - row;   // bottom-up
        for (int x = 0; x < 3; ++x)
            bytes += {char(x), char(y), char(9)};
        // Three pixels make 9 bytes; three zeros bring the row to 12, a multiple of four.
        bytes.append(3, '\0');
    }
    return bytes;
}

std::string scratchFile(const std::string& name, const std::string& bytes)
{
    const std::string path = testsupport::scratchDir() + "\\" + name;
    testsupport::writeFileBytes(path, bytes);
    return path;
}

// Counts line ends, so a last line without one would not be counted.
int loggedCalls(const std::string& log)
{
    const std::string text = testsupport::readFileBytes(log);
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

TEST(SusiePlugIn, PatternsOfBothFolders)
{
    {
        FCSusiePlugIn plugIns;
        EXPECT_EQ(std::string(plugIns.programPattern().text()), testsupport::exeDir() + "\\*.spi");
        EXPECT_STREQ(plugIns.registryPattern().text(), "");
    }
    {
        // The folder ends in a backslash here and the pattern must not double it; the program
        // folder above has none and gets one.
        const RegistryFolder folder("C:\\plug-ins\\");
        FCSusiePlugIn plugIns;
        EXPECT_STREQ(plugIns.registryPattern().text(), "C:\\plug-ins\\*.spi");
    }
    {
        // A folder that is no full path would make the plug-ins depend on the current folder.
        const RegistryFolder folder("plug-ins");
        FCSusiePlugIn plugIns;
        EXPECT_STREQ(plugIns.registryPattern().text(), "");
    }
    // The answer is 1 when the first two arguments are equal and 0 at 1 of 3.
    EXPECT_EQ(susieProgress(3, 3, 0), 1);
    EXPECT_EQ(susieProgress(1, 3, 0), 0);
}

TEST(SusiePlugIn, APictureFromThePlugIn)
{
    const std::string name = scratchFile("picture.tpic", tpic(0));
    FCFile file(name.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    FCDib dib;
    dib.create(&file, 0);
    ASSERT_NE(dib.bits(), nullptr);
    EXPECT_EQ(dib.width(), 3);
    EXPECT_EQ(dib.depth(), 24);
    // Row 0 is the top row, although it comes last in the file: pixel (2, 0) has blue 2 and green
    // 0.
    EXPECT_EQ(dib.pixelAddress(2, 0)[0], 2);
    EXPECT_EQ(dib.pixelAddress(2, 0)[1], 0);
    EXPECT_EQ(dib.pixelAddress(1, 1)[2], 9);

    FCVSurface24 surface(1, 1);
    // The same file by its path: the 1 x 1 surface takes the picture's size, and pixel (2, 1) has
    // green 1.
    surface.loadFile(name.c_str(), 0, 0);
    ASSERT_EQ(surface.width(), 3);
    EXPECT_EQ(surface.pixelAddress(2, 1)[1], 1);
    EXPECT_EQ(surface.loadResult(), 24u);
}

TEST(SusiePlugIn, ResultsThatDoNotHoldThePictureArePassedOver)
{
    for (unsigned mode : {1u, 2u}) {
        const std::string name = scratchFile("refused.tpic", tpic(mode));
        FCFile file(name.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
        FCDib dib;
        dib.create(&file, 0);
        // Both pointers are checked, since a refused result must leave neither a header nor pixels
        // behind.
        EXPECT_EQ(dib.header(), nullptr) << "mode " << mode;
        EXPECT_EQ(dib.bits(), nullptr) << "mode " << mode;
    }
}

TEST(SusiePlugIn, TheRegistryFolderIsTriedAfterTheProgramFolderAndOnlyOnce)
{
    const std::string log = testsupport::scratchDir() + "\\plugin.log";
    const Environment logging("TEST_PLUGIN_LOG", log);
    const std::string name = scratchFile("folders.tpic", tpic(0));
    {
        // The same folder by both names: its plug-ins are asked once.
        const RegistryFolder folder(testsupport::exeDir());
        FCFile file(name.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
        // With this value the plug-in does not take the picture, so the search goes on to the
        // registry folder. Had it taken the picture, a single logged call would prove nothing.
        const Environment nowhere("TEST_PLUGIN_ONLY", "no such folder");
        FCDib dib;
        dib.create(&file, 0);
        EXPECT_EQ(dib.header(), nullptr);
        EXPECT_EQ(loggedCalls(log), 1);
    }
    // The log starts again, so the count of 2 below belongs to the second half alone.
    DeleteFileA(log.c_str());
    const std::string second = testsupport::scratchDir() + "\\registry-plugins";
    CreateDirectoryA(second.c_str(), nullptr);
    // FALSE lets the copy replace one left by an earlier run.
    CopyFileA((testsupport::exeDir() + "\\test_image_plugin.spi").c_str(), (second + "\\copy.spi").c_str(), FALSE);
    // The block above has ended, so the first RegistryFolder has already deleted its value and
    // cannot remove this one.
    const RegistryFolder folder(second);
    const Environment onlyThere("TEST_PLUGIN_ONLY", "registry-plugins");
    FCFile file(name.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    FCDib dib;
    dib.create(&file, 0);
    EXPECT_EQ(dib.width(), 3) << "the copy in the registry folder took it";
    // One call for the plug-in in the program folder, which passed the picture over, and one for
    // the copy that took it.
    EXPECT_EQ(loggedCalls(log), 2);
}

} // namespace
