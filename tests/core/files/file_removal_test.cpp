// FCFileEnumeration and FCFileUty: listing a folder, removing trees (dot-files included,
// links never descended into), the read-only prompt, and the paths that are refused.

#include "core/files/FCFileEnumeration.h"
#include "core/files/FCFileUty.h"

#include "support/ScratchDirectory.h"
#include "support/DialogDriver.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::DialogDriver;

// Attributes given at creation don't restrict the handle that creates the file, so even a
// read-only file gets its one byte. Writing the same path again would fail while it is read-only.
void writeFile(const std::string& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    DWORD written = 0;
    WriteFile(file, "x", 1, &written, nullptr);
    CloseHandle(file);
}

// True for folders as well as files, since it only asks whether attributes can be read.
bool exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A tree with files, a dot-file, a dot-folder and a nested folder; returns it with its
// trailing backslash.
std::string makeTree(const char* name)
{
    std::string root = testsupport::scratchDir() + "\\" + name;
    CreateDirectoryA(root.c_str(), nullptr);
    writeFile(root + "\\a.txt");
    writeFile(root + "\\b.bin");
    writeFile(root + "\\.hidden");
    // CreateDirectoryA makes one level only, so each folder has to exist before something is put
    // into it.
    CreateDirectoryA((root + "\\x").c_str(), nullptr);
    writeFile(root + "\\x\\inner.txt");
    CreateDirectoryA((root + "\\.dotdir").c_str(), nullptr);
    writeFile(root + "\\.dotdir\\deep");
    return root + "\\";
}

// Collects into sets because the file system promises no order. The folder must end in a
// backslash, as the pattern is appended directly; paths is optional and receives the full path of
// each entry.
std::set<std::string> listed(const std::string& folder, FCFileEnumeration::DotNames dotNames,
    std::set<std::string>* paths = nullptr)
{
    std::set<std::string> names;
    FCFileEnumeration entries;
    entries.restart((folder + "*.*").c_str());
    // next() moves to the first entry too, so name() and currentPath() are read only after it has
    // returned true.
    while (entries.next(dotNames)) {
        names.insert(entries.name());
        if (paths != nullptr)
            paths->insert(entries.currentPath().text());
    }
    return names;
}

TEST(FCFileEnumeration, ListsEntriesWithoutDotNamesFoldersWithBackslash)
{
    std::string tree = makeTree("listing");
    std::set<std::string> paths;
    EXPECT_EQ(listed(tree, FCFileEnumeration::skipDotNames, &paths),
        (std::set<std::string>{"a.txt", "b.bin", "x\\"}));
    EXPECT_EQ(paths, (std::set<std::string>{tree + "a.txt", tree + "b.bin", tree + "x\\"}));
    // Keeping dot names adds .hidden and .dotdir, but the entries "." and ".." still don't appear;
    // a removal that followed them would leave the folder or never end.
    EXPECT_EQ(listed(tree, FCFileEnumeration::keepDotFileNames),
        (std::set<std::string>{"a.txt", "b.bin", "x\\", ".hidden", ".dotdir\\"}));

    FCFileEnumeration none;
    none.restart((tree + "*.none").c_str());
    EXPECT_FALSE(none.next());
}

TEST(FCFileUty, RemovesATreeWithDotFilesAndReadOnlyFiles)
{
    std::string tree = makeTree("tree");
    // Placed in the nested folder, so that the force argument has to reach the lower levels.
    writeFile(tree + "x\\locked.txt", FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(FCFileUty::remove(tree.c_str(), 1));
    EXPECT_FALSE(exists(tree));
}

// Record of what the error callback was told, along with the answer it is to give. A callback is a
// plain function, so the address of this object travels through the user argument.
struct Answers {
    std::vector<DWORD> flags;
    std::vector<std::string> paths;
    int answer = FCFileUty::resultSkip;
};

int recordAndAnswer(DWORD flags, DWORD, const char* path, LPARAM, LPARAM user)
{
    Answers* answers = reinterpret_cast<Answers*>(user);
    answers->flags.push_back(flags);
    answers->paths.push_back(path);
    return answers->answer;
}

TEST(FCFileUty, ReadOnlyFileGoesToTheErrorCallback)
{
    std::string file = testsupport::scratchDir() + "\\readonly.txt";
    writeFile(file, FILE_ATTRIBUTE_READONLY);
    Answers skip;
    int force = 0;
    // With force at 0 the read-only file is not deleted but offered to the callback, whose answer
    // to skip becomes the result.
    EXPECT_EQ(FCFileUty::removeTree(file.c_str(), force, nullptr, recordAndAnswer, reinterpret_cast<LPARAM>(&skip)),
        FCFileUty::resultSkip);
    EXPECT_EQ(skip.flags, std::vector<DWORD>{0x101});
    EXPECT_TRUE(exists(file));

    Answers forceIt;
    forceIt.answer = FCFileUty::resultForceRetry;
    EXPECT_EQ(FCFileUty::removeTree(file.c_str(), force, nullptr, recordAndAnswer, reinterpret_cast<LPARAM>(&forceIt)),
        FCFileUty::resultRemoved);
    // One call is enough: after the answer to force, the retry succeeds without asking again.
    EXPECT_EQ(forceIt.flags.size(), 1u);
    // force is passed by reference and was 0 before; the answer switched it on, so a caller that
    // goes on with the same variable keeps forcing.
    EXPECT_EQ(force, 1);
    EXPECT_FALSE(exists(file));
}

TEST(FCFileUty, ReadOnlyPromptYesForcesTheRemoval)
{
    std::string file = testsupport::scratchDir() + "\\ask.txt";
    writeFile(file, FILE_ATTRIBUTE_READONLY);
    DialogDriver driver(DialogDriver::press(IDYES));
    int force = 0;
    // Without a callback the question is put in a message box, and Yes has the effect of the
    // forced retry.
    EXPECT_EQ(FCFileUty::removeTree(file.c_str(), force, nullptr, nullptr, 0), FCFileUty::resultRemoved);
    EXPECT_EQ(driver.title(), "FCFileUty - remove");
    EXPECT_EQ(driver.text(), file + " は\n読み込み専用です。強制削除を試みますか？");
    EXPECT_FALSE(exists(file));
}

TEST(FCFileUty, MissingFileIsReportedAndStops)
{
    std::string file = testsupport::scratchDir() + "\\never.txt";
    DialogDriver driver(DialogDriver::press(IDOK));
    // Forcing overrides the read-only attribute but does not help with a missing file. Error code
    // 2 is the Win32 code for a file that was not found.
    int force = 1;
    EXPECT_EQ(FCFileUty::removeTree(file.c_str(), force, nullptr, nullptr, 0), FCFileUty::resultStop);
    EXPECT_EQ(driver.text(), file + " が\n見つかりません。削除を中断します。error code: 2");
}

// The host path of a path on Z:, the host's root in the test prefix.
std::string hostPath(const std::string& path)
{
    char full[MAX_PATH] = {};
    GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    std::string host = full;
    if (host.compare(0, 3, "Z:\\") != 0)
        return "";
    // Drops only the drive letter and colon: Z:\tmp\a becomes \tmp\a and then /tmp/a. A path on
    // another drive has no host form here and gave an empty string above.
    host.erase(0, 2);
    for (char& c : host)
        if (c == '\\')
            c = '/';
    return host;
}

// Windows marks symbolic links with the reparse point attribute. A path that doesn't exist counts
// as no link, which the wait for a removal relies on.
bool isLink(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Runs a program of the host (Wine starts them like its own, without waiting for them) and
// waits until the link is there or gone.
bool changeLinkOnHost(std::string command, const std::string& link, bool wanted)
{
    // CreateProcessA takes its command line as a non-const buffer, so the command is passed by
    // value and its own characters are handed over.
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Closing the handles doesn't end the program; it only gives up this process's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Up to 500 looks 10 ms apart, about five seconds, before giving up.
    for (int tries = 0; tries < 500; ++tries) {
        if (isLink(link) == wanted)
            return true;
        Sleep(10);
    }
    return false;
}

TEST(FCFileUty, LinksAreNeverDescendedInto)
{
    // The folder stands beside the tree, not in it, so its file can be lost only by following the
    // link.
    std::string kept = testsupport::scratchDir() + "\\kept";
    CreateDirectoryA(kept.c_str(), nullptr);
    writeFile(kept + "\\precious.txt");
    std::string tree = makeTree("linked");
    // Win32 cannot make links here, the host's ln can.
    std::string link = tree + "link";
    ASSERT_TRUE(changeLinkOnHost("Z:\\bin\\ln -s " + hostPath(kept) + " " + hostPath(link), link, true));

    // The default answer is to skip, so trouble with the link doesn't stop the rest of the tree
    // from being removed, as the checks on a.txt and .dotdir require.
    Answers skip;
    int force = 1;
    FCFileUty::removeTree(tree.c_str(), force, nullptr, recordAndAnswer, reinterpret_cast<LPARAM>(&skip));
    EXPECT_TRUE(exists(kept + "\\precious.txt"));
    EXPECT_FALSE(exists(tree + "a.txt"));
    EXPECT_FALSE(exists(tree + ".dotdir"));
    // Wine cannot remove the link itself, so the link and its folder are what is left.
    for (const std::string& path : skip.paths)
        EXPECT_TRUE(path == link + "\\" || path == tree) << path;
    // Given the link's path without a trailing slash, rm takes away the link and not the folder it
    // points to.
    EXPECT_TRUE(changeLinkOnHost("Z:\\bin\\rm " + hostPath(link), link, false));
}

using RefusedPaths = InScratchDirectory;

TEST_F(RefusedPaths, EmptyNullAndRootPathsRemoveNothing)
{
    // Q: is the test prefix's CD-ROM drive over an empty folder of the build.
    writeFile("Q:\\sentinel");
    ASSERT_TRUE(exists("Q:\\sentinel"));
    for (const char* path : {static_cast<const char*>(nullptr), "", "\\", "\\\\", "Q:\\", "Q:", "q:\\",
             "\\\\?\\Q:\\", "\\\\server\\share\\", "\\\\server\\share"}) {
        // Forcing is on, so a refusal can't be put down to the read-only question.
        int force = 1;
        // The user argument is 0, which the callback would use as a pointer to its record. Refused
        // paths must therefore stop before the callback is reached.
        EXPECT_EQ(FCFileUty::removeTree(path, force, nullptr, recordAndAnswer, 0), FCFileUty::resultStop)
            << (path != nullptr ? path : "(null)");
        EXPECT_FALSE(FCFileUty::remove(path, 1));
    }
    EXPECT_TRUE(exists(m_directory + "\\sentinel"));
    EXPECT_TRUE(exists("Q:\\sentinel"));
    DeleteFileA("Q:\\sentinel");
}

TEST(FCFileUty, AttributeHelpers)
{
    std::string file = testsupport::scratchDir() + "\\attributes.txt";
    writeFile(file, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(FCFileUty::hasAttributes(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    // Each bit asked for has to be set: read-only is there but system is not, so the answer is no.
    EXPECT_FALSE(FCFileUty::hasAttributes(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM));
    // Only the named bits are taken away, and hidden survives. The result tells whether something
    // was cleared, so the same call later answers false.
    EXPECT_TRUE(FCFileUty::clearAttributes(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(FCFileUty::hasAttributes(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(FCFileUty::hasAttributes(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_FALSE(FCFileUty::clearAttributes(file.c_str(), FILE_ATTRIBUTE_READONLY));   // nothing to clear
    // A mask of 0 asks for no bit and any existing file would satisfy it, so this shows that a
    // missing file is answered separately.
    EXPECT_FALSE(FCFileUty::hasAttributes((file + ".missing").c_str(), 0));
}

} // namespace
