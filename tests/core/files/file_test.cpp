// FCFile: opening (quiet and with the Retry/Cancel box), reading and writing with their
// boxes, and shortcuts resolved to their targets. The boxes are real and answered by the
// dialog driver.

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"
#include "core/files/FCShortcut.h"

#include "support/DialogDriver.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <objidl.h>
#include <shlobj.h>

namespace {

using testsupport::DialogDriver;
using testsupport::writeFileBytes;

// Only joins text and creates nothing, so a test can ask for a name that must not exist yet. The
// name is given without a leading backslash.
std::string scratch(const char* name)
{
    return testsupport::scratchDir() + "\\" + name;
}

TEST(FCFile, WritesAndReadsBack)
{
    std::string path = scratch("data.bin");
    // CREATE_ALWAYS empties a file left by an earlier run, so the byte counts below start from
    // nothing.
    FCFile out(path.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(out.isOpen());
    EXPECT_STREQ(out.name().text(), path.c_str());
    EXPECT_EQ(out.write("abcdef", 6), 6u);
    // With share mode 0 no second handle can be opened, so the file must be closed before it is
    // opened for reading below.
    out.close();
    EXPECT_FALSE(out.isOpen());
    EXPECT_STREQ(out.name().text(), "");
    EXPECT_EQ(out.write("x", 1), 0u);   // closed: nothing written

    FCFile in;
    ASSERT_EQ(in.open(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL), 0u);
    char buffer[16] = {};
    EXPECT_EQ(in.read(buffer, 4), 4u);
    // Four of the six bytes are used up, so two remain. They go behind the first four, which lets
    // the whole text be compared at the end.
    EXPECT_EQ(in.read(buffer + 4, 10), 2u);   // fewer at the end
    EXPECT_EQ(in.read(buffer, 10), 0u);       // none past it
    EXPECT_EQ(std::string(buffer, 6), "abcdef");
}

TEST(FCFile, QuietOpenReturnsTheErrorCodeWithoutABox)
{
    FCFile file;
    // The last argument asks for the quiet open: the system's error code comes back and no box
    // waits for an answer. The two codes tell an absent file in an existing folder from an absent
    // folder.
    EXPECT_EQ(file.open(scratch("missing.bin").c_str(), OPEN_EXISTING, GENERIC_READ, 0, 0, true),
        static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(file.open(scratch("no\\such\\folder.bin").c_str(), OPEN_EXISTING, GENERIC_READ, 0, 0, true),
        static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(file.isOpen());
}

TEST(FCFile, CancelledOpenBoxThrowsWithThePath)
{
    std::string path = scratch("absent.bin");
    // The driver must exist before the open, which does not return until its box is answered.
    DialogDriver driver(DialogDriver::press(IDCANCEL));
    FCFile file;
    try {
        file.open(path.c_str(), OPEN_EXISTING, GENERIC_READ, 0, 0);
        // This records a failure without throwing, so the checks on the box still run.
        ADD_FAILURE() << "no throw";
    } catch (const CannotOpenException& e) {
        EXPECT_STREQ(e.where(), "cannot open");
        EXPECT_EQ(std::string(e.message()), path);
    }
    EXPECT_EQ(driver.title(), "FCFile - open");
    EXPECT_EQ(driver.text(), path + "が\n見付かりません");
    EXPECT_FALSE(file.isOpen());
}

TEST(FCFile, RetryOpensWhatAppearedMeanwhile)
{
    std::string path = scratch("late.bin");
    // The file is written before Retry is pressed, so the second attempt finds it. In the other
    // order the retry could run first and ask again.
    DialogDriver driver([path](HWND box) {
        writeFileBytes(path, "late");
        DialogDriver::press(IDRETRY)(box);
    });
    FCFile file;
    // Zero here together with a dialog seen shows that the first attempt failed and the repeated
    // one succeeded.
    EXPECT_EQ(file.open(path.c_str(), OPEN_EXISTING, GENERIC_READ, 0, 0), 0u);
    EXPECT_TRUE(driver.sawDialog());
    char buffer[4] = {};
    EXPECT_EQ(file.read(buffer, 4), 4u);
}

TEST(FCFile, FailedWriteAndReadAskThenThrow)
{
    std::string path = scratch("readonly.bin");
    writeFileBytes(path, "1234");
    {
        // The second half relies on the end of this block releasing the file: it opens with share
        // mode 0, which fails while another handle is open.
        FCFile readOnly(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, 0);
        DialogDriver driver(DialogDriver::press(IDCANCEL));
        EXPECT_THROW(readOnly.write("x", 1), CannotWriteException);
        EXPECT_EQ(driver.title(), "FCFile - write");
        EXPECT_EQ(driver.text(), path + "は\n読み込み専用で開かれています");
    }
    {
        FCFile writeOnly(path.c_str(), OPEN_EXISTING, GENERIC_WRITE, 0, 0);
        // Started only once the file is open, so the box it answers is the one from the read.
        DialogDriver driver(DialogDriver::press(IDCANCEL));
        char buffer[4];
        try {
            writeOnly.read(buffer, 4);
            ADD_FAILURE() << "no throw";
        } catch (const CannotReadException& e) {
            EXPECT_STREQ(e.where(), "cannot read");
            EXPECT_EQ(std::string(e.message()), path);
        }
        EXPECT_EQ(driver.title(), "FCFile - read");
        EXPECT_EQ(driver.text(), path + "への\nアクセスは拒否されました。");
    }
}

// A shortcut made the way the shell makes them.
bool makeShortcut(const std::string& linkPath, const std::string& target)
{
    // Balanced by CoUninitialize at the end, after both interfaces are released, so the calling
    // thread's COM state is not changed by making a link.
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    bool saved = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
            reinterpret_cast<void**>(&link)))) {
        link->SetPath(target.c_str());
        IPersistFile* file = nullptr;
        // The link object is saved through a second interface of its own. Each interface holds a
        // reference and is released separately.
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            WCHAR wide[MAX_PATH] = {};
            // Save takes a wide path. The length of -1 converts the terminator too.
            MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH);
            saved = SUCCEEDED(file->Save(wide, TRUE));
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return saved;
}

TEST(FCFile, ShortcutOpensItsTarget)
{
    char full[MAX_PATH] = {};
    GetFullPathNameA(scratch("target.txt").c_str(), MAX_PATH, full, nullptr);   // as the shell stores it
    std::string target = full;
    writeFileBytes(target, "target");
    // The capital extension also shows that a shortcut is recognised whatever the case of its
    // letters.
    std::string link = scratch("target.LNK");
    ASSERT_TRUE(makeShortcut(link, target));

    FCFile file;
    ASSERT_EQ(file.open(link.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, 0), 0u);
    EXPECT_EQ(lstrcmpiA(file.name().text(), target.c_str()), 0);
    char buffer[6] = {};
    EXPECT_EQ(file.read(buffer, 6), 6u);
    EXPECT_EQ(std::string(buffer, 6), "target");

    // Not a shortcut at all: opened under its own name.
    std::string fake = scratch("fake.lnk");
    writeFileBytes(fake, "plain");
    // The object still holds the target from above, so this also shows that a second open replaces
    // the first. Only five of the six bytes asked for exist.
    ASSERT_EQ(file.open(fake.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, 0), 0u);
    EXPECT_STREQ(file.name().text(), fake.c_str());
    EXPECT_EQ(file.read(buffer, 6), 5u);
}

// A shortcut used on a thread of a given COM state: whether it resolved there, and how
// CoInitializeEx with the multithreaded apartment answers on that thread afterwards.
struct ShortcutRun {
    DWORD apartment;   // COINIT_* the thread joins first; noApartment: none
    std::string link;
    std::string target;
    // Both results start as failures. E_FAIL is none of the answers the cases expect, so a thread
    // that stopped early cannot pass.
    bool resolved = false;
    HRESULT afterwards = E_FAIL;
};
// Zero could not mark this, because COINIT_MULTITHREADED is 0.
const DWORD noApartment = ~0u;

DWORD WINAPI shortcutOnThread(void* data)
{
    auto& run = *static_cast<ShortcutRun*>(data);
    if (run.apartment != noApartment)
        CoInitializeEx(nullptr, run.apartment);
    {
        // The inner block destroys the shortcut before the thread's COM state is probed, so
        // anything it still held would not distort the answer.
        FCShortcut shortcut;
        FCString target;
        run.resolved = shortcut.load(run.link.c_str()) && shortcut.getPath(target) &&
            lstrcmpiA(target.text(), run.target.c_str()) == 0;
    }
    // The answer reveals the state: S_OK if the thread had no COM, S_FALSE if it was already
    // multithreaded, RPC_E_CHANGED_MODE if it is single-threaded.
    run.afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // S_FALSE counts as success and must be balanced too. RPC_E_CHANGED_MODE took no reference, so
    // balancing it would undo the thread's own initialisation.
    if (SUCCEEDED(run.afterwards))
        CoUninitialize();
    if (run.apartment != noApartment)
        CoUninitialize();
    return 0;
}

TEST(FCShortcut, ResolvesInEveryApartmentAndLeavesTheThreadsComAsItWas)
{
    char full[MAX_PATH] = {};
    GetFullPathNameA(scratch("apartment.txt").c_str(), MAX_PATH, full, nullptr);
    writeFileBytes(full, "x");
    std::string link = scratch("apartment.lnk");
    ASSERT_TRUE(makeShortcut(link, full));
    struct Case {
        const char* name;
        DWORD apartment;
        HRESULT afterwards;   // the thread's state as it was before
    };
    const Case cases[] = {
        {"no COM", noApartment, S_OK},
        {"single-threaded", COINIT_APARTMENTTHREADED, RPC_E_CHANGED_MODE},
        {"multithreaded", COINIT_MULTITHREADED, S_FALSE},
    };
    for (const Case& c : cases) {
        ShortcutRun run{c.apartment, link, full};
        // An apartment belongs to a thread, so each case gets a fresh one. The thread writes into
        // run on this stack, which is read only after the wait.
        HANDLE thread = CreateThread(nullptr, 0, shortcutOnThread, &run, 0, nullptr);
        ASSERT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0) << c.name;
        CloseHandle(thread);
        EXPECT_TRUE(run.resolved) << c.name;
        EXPECT_EQ(run.afterwards, c.afterwards) << c.name;
    }
}

} // namespace
