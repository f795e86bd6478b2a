// FCPathName's resolution table, its name operations (Shift-JIS aware), the special folders,
// fileExists and createDirectories. The current directory is a scratch folder of the test.

#include "core/files/FCPathName.h"
#include "core/system/UxDriveInfo.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <shlobj.h>

namespace {

using FCPathNameTable = InScratchDirectory;

TEST_F(FCPathNameTable, NamesResolveAsTheTableSays)
{
    const std::string here = m_directory + "\\";
    struct Case {
        const char* text;
        std::string expected;
    } cases[] = {
        {"data\\a.bin", here + "data\\a.bin"},
        {"表\\a.bin", here + "表\\a.bin"},
        {"", here},
        {"\\x", here + "\\x"},   // one backslash is not a root: it is taken in the current directory
        {"D:\\play\\x", "D:\\play\\x"},
        {"c:rel", "c:rel"},
        {"\\\\server\\share\\f.txt", "\\\\server\\share\\f.txt"},
        {"%:\\movie\\op.avi", "Q:\\movie\\op.avi"},
    };
    // A relative name gets the current directory in front, while a drive or a server name stays as
    // written. In the last row "%:" becomes the first CD-ROM drive, which the next test expects to
    // be Q.
    for (const Case& c : cases) {
        FCPathName path(c.text);
        EXPECT_EQ(std::string(path.text()), c.expected) << "from '" << c.text << "'";
    }
    // The cast picks the constructor that takes text. Null resolves like the empty text, to the
    // current directory with its backslash.
    FCPathName fromNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(std::string(fromNull.text()), here);
    FCPathName current;
    EXPECT_EQ(std::string(current.text()), here);

    // Already resolved here, to the current directory plus "save". setInCurrentDir puts the
    // directory in front without looking, so it appears twice, and the former "D:\\elsewhere" is
    // gone.
    FCPathName relative("save");
    FCPathName inCurrent("D:\\elsewhere");
    inCurrent.setInCurrentDir(relative);
    EXPECT_EQ(std::string(inCurrent.text()), here + here + "save");
}

TEST_F(FCPathNameTable, FirstCdRomDriveIsTheTestPrefixDriveQ)
{
    EXPECT_STREQ(FCPathName::findCdromDrive().text(), "Q:");
    int index = 0;
    UxDriveInfo::resetEnum(index);
    // The result is the drive's number from A = 0, and the index moves one past it: Q gives 16 and
    // leaves 17, so the next call goes on with R.
    EXPECT_EQ(UxDriveInfo::nextDrive(index, DRIVE_CDROM), 'Q' - 'A');
    EXPECT_EQ(index, 'Q' - 'A' + 1);
    // No further match gives -1 and leaves the index at 26, past Z.
    EXPECT_EQ(UxDriveInfo::nextDrive(index, DRIVE_CDROM), -1);
    EXPECT_EQ(index, 26);
    UxDriveInfo::resetEnum(index);
    EXPECT_EQ(UxDriveInfo::nextDrive(index, -1), 'C' - 'A');   // any drive with a root
}

std::string folderOf(int id, bool backslash)
{
    // A new path for each call, so an empty result comes from this id and not from an earlier one.
    // The text is copied out before the path is destroyed.
    FCPathName path;
    path.setFolder(id, backslash);
    return path.text();
}

TEST(FCPathNameFolders, FolderIdsFollowTheTable)
{
    std::string exe = testsupport::exeDir();
    // The expected folders are asked from the system at run time, so the test does not depend on
    // where Windows or the program is installed.
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);

    EXPECT_EQ(folderOf(FCPathName::programFolder, true), exe + "\\");
    EXPECT_EQ(folderOf(FCPathName::programFolder, false), exe);
    // This id names a file, so no backslash is added although one is asked for.
    EXPECT_EQ(folderOf(FCPathName::programFile, true), program);
    EXPECT_EQ(folderOf(FCPathName::windowsFolder, true), std::string(windows) + "\\");
    EXPECT_EQ(folderOf(FCPathName::systemFolder, false), system);
    // Here the flag is ignored the other way round: the current directory ends in a backslash
    // although none is asked for.
    EXPECT_EQ(folderOf(0x777C, false), std::string(current) + "\\");
    EXPECT_EQ(folderOf(0x7781, true), "");
    EXPECT_EQ(folderOf(10, true), "");   // not among the shell ids the table names

    char appData[MAX_PATH] = {};
    // FALSE means the folder is not created if absent. The comparisons below need the path, so the
    // test stops without it.
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, appData, CSIDL_APPDATA, FALSE));
    EXPECT_EQ(folderOf(CSIDL_APPDATA, false), appData);
    EXPECT_EQ(folderOf(CSIDL_APPDATA, true), std::string(appData) + "\\");
    // The constructor takes no flag and ends the folder with a backslash.
    FCPathName byConstructor(CSIDL_APPDATA);
    EXPECT_EQ(std::string(byConstructor.text()), std::string(appData) + "\\");
    // A virtual folder has no path: empty, never the current directory.
    EXPECT_EQ(folderOf(CSIDL_CONTROLS, true), "");
}

TEST(FCPathNameParts, NamesExtensionsAndFolders)
{
    struct Extension {
        const char* path;
        const char* withDot;
        const char* result;
    } extensions[] = {
        {"C:\\shots\\shot.png", ".bmp", "C:\\shots\\shot.bmp"},
        {"C:\\shots\\shot", ".bmp", "C:\\shots\\shot.bmp"},
        {"C:\\a.dir\\shot", ".bmp", "C:\\a.dir\\shot.bmp"},
        {"C:\\dir\\file.表", ".bmp", "C:\\dir\\file.bmp"},   // 表 ends in the byte 0x5C
        {"C:\\shots\\", ".bmp", "C:\\shots\\"},
    };
    // Only a dot in the last name counts: in "C:\\a.dir\\shot" the dot belongs to the folder, so
    // ".bmp" is appended. A path ending in a backslash has no name to change and stays.
    for (const Extension& e : extensions) {
        FCPathName path(e.path);
        path.setExtension(e.withDot);
        EXPECT_STREQ(path.text(), e.result) << e.path;
    }
    FCPathName untouched("C:\\a.png");
    untouched.setExtension(nullptr);
    EXPECT_STREQ(untouched.text(), "C:\\a.png");

    struct Has {
        const char* path;
        const char* extension;
        bool expected;
    } has[] = {
        {"C:\\x\\a.lnk", "LNK", true},
        {"C:\\x\\A.LnK", "lnk", true},
        {"C:\\x.lnk\\a", "lnk", false},
        {"C:\\x\\a.lnk\\", "lnk", false},
        {"C:\\x\\a.lnkx", "lnk", false},
        {"C:\\x\\a", "lnk", false},
        {"C:\\dir\\file.表", "表", true},
        {"C:\\dir\\file.ア", "ャ", false},   // trail bytes 0x41 and 0x61: never folded
        {"C:\\x\\a.lnk", nullptr, false},
    };
    // The extension is given without its dot and must match to the very end of the path, so "lnkx"
    // is not "lnk".
    for (const Has& h : has) {
        FCPathName path(h.path);
        EXPECT_EQ(path.hasExtension(h.extension), h.expected) << h.path;
    }

    FCPathName file("C:\\ゲーム\\表\\save.dat");
    EXPECT_TRUE(file.hasFileName());
    EXPECT_STREQ(file.fileName().text(), "save.dat");
    // Filled beforehand to show that the call replaces the text.
    FCString folder("untouched");
    file.getDirectory(folder, true);
    EXPECT_STREQ(folder.text(), "C:\\ゲーム\\表\\");
    // Without the flag only the separator goes. The equal byte inside 表 stays, or the character
    // would be cut in half.
    file.getDirectory(folder, false);
    EXPECT_STREQ(folder.text(), "C:\\ゲーム\\表");

    FCPathName trailByte("C:\\表");   // its last byte is 0x5C, yet it names a file
    EXPECT_TRUE(trailByte.hasFileName());
    EXPECT_STREQ(trailByte.fileName().text(), "表");
    // The last byte already looks like a backslash, but it is half of 表, so one is added. The
    // second call below finds a real one and adds nothing.
    trailByte.addBackslash();
    EXPECT_STREQ(trailByte.text(), "C:\\表\\");
    EXPECT_FALSE(trailByte.hasFileName());
    trailByte.addBackslash();
    EXPECT_STREQ(trailByte.text(), "C:\\表\\");

    FCString none("untouched");
    FCPathName noFolder("C:");
    // Without a backslash there is no folder to give, and the caller's string keeps its old value.
    noFolder.getDirectory(none, true);
    EXPECT_STREQ(none.text(), "untouched");
}

using CreateDirectories = InScratchDirectory;

TEST_F(CreateDirectories, MakesEveryMissingFolderOnce)
{
    // True means that folders were made. The middle name ends in the byte 0x5C, which must not be
    // taken for another separator.
    EXPECT_TRUE(createDirectories("made\\表\\b"));
    DWORD attributes = 0;
    ASSERT_TRUE(fileExists("made\\表\\b", &attributes));
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // False alone does not tell "nothing to make" from "could not be made", as the blocked path
    // below gives it too. fileExists tells them apart.
    EXPECT_FALSE(createDirectories("made\\表\\b\\"));   // all there already

    // Closed at once: it is the file's presence that blocks the folder, not an open handle.
    HANDLE file = CreateFileA("plain", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(file);
    EXPECT_FALSE(createDirectories("plain\\sub"));   // a file stands in the way
    EXPECT_FALSE(fileExists("plain\\sub"));
    EXPECT_FALSE(fileExists(nullptr));
    EXPECT_FALSE(fileExists("missing"));
}

TEST_F(CreateDirectories, NetworkFormKeepsItsServerAndShare)
{
    // \\?\Z:\... has the shape of \\server\share\...: the first two parts are its root.
    std::string network = "\\\\?\\" + m_directory + "\\unc\\x\\y";
    EXPECT_TRUE(createDirectories(network.c_str()));
    // Looked up by the ordinary path, to show that the prefixed form led to the same place.
    EXPECT_TRUE(fileExists((m_directory + "\\unc\\x\\y").c_str()));
    // Had the root's parts been made like folders, a "?" would have been looked for or made in the
    // current directory.
    EXPECT_FALSE(fileExists("?"));
}

} // namespace
