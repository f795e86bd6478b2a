// The scenario object: the system-register file (its name, its form, damaged files, two
// writers), string refresh, the end-of-scenario clean-up, the EUDC font switch, and the
// host's current scenario when one is deleted.

#include "support/HostTestWindows.h"

#include "engine/host/FCOasys.h"
#include "engine/scenario/FCScenario.h"

#include "core/files/FCFile.h"
#include "core/system/FCRegistry.h"

#include "support/DialogDriver.h"
#include "support/StoredForms.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using testsupport::int32Bytes;
using testsupport::storedString;
using testsupport::writeFileBytes;

using hosttest::HostWindows;

// Builds the bytes a good system file should hold: the tag, the number of values, then each value
// as a 32-bit integer. The tests compare whole files with it and cut pieces from it, so its layout
// has to match what the scenario writes.
std::string systemForm(std::initializer_list<int> values)
{
    std::string bytes = storedString("FCReg") + int32Bytes(static_cast<int>(values.size()));
    for (int value : values)
        bytes += int32Bytes(value);
    return bytes;
}

// Returns the folder with a trailing backslash, which the callers need because the scenario joins
// folder and name without adding one. The result of the create call is not looked at, so a folder
// left by an earlier run is used as it is.
std::string saveFolder(const char* name)
{
    std::string folder = testsupport::scratchDir() + "\\" + name + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

TEST(ScenarioObject, TheSystemFileIsNamedFromTheSaveFolderAndTheScenarioName)
{
    FCScenario scenario(nullptr);
    scenario.create("abc", 1, 1, 1, 0, "C:\\save");
    FCString path;
    scenario.systemDataPath(path);
    // Folder and name are simply run together: "C:\save" and "abc" give "C:\saveabc.system.dat".
    EXPECT_TRUE(path == "C:\\saveabc.system.dat");

    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    // The same object is created again, this time without a folder. The path then starts from the
    // current directory, and here a backslash is put in before the name.
    scenario.create("abc", 1, 1, 1, 0, nullptr);
    scenario.systemDataPath(path);
    EXPECT_EQ(std::string(path.text()), std::string(current) + "\\abc.system.dat");
}

TEST(ScenarioObject, SystemRegistersAreKeptInTheirFileAcrossScenarios)
{
    std::string folder = saveFolder("kept");
    {
        // The inner block ends this scenario before the file is read and before a second scenario
        // opens it, so the values can only come back through the file.
        FCScenario scenario(nullptr);
        scenario.create("game", 2, 1, 3, 0, folder.c_str());
        scenario.setSystemReg(1, 77, true);
        // This call passes false and the one after it passes true. The file must still hold all
        // three values in index order, 9, 77, -5, whatever order they were set in.
        scenario.setSystemReg(2, -5, false);
        scenario.setSystemReg(0, 9, true);
    }
    EXPECT_EQ(testsupport::readFileBytes(folder + "game.system.dat"), systemForm({9, 77, -5}));
    EXPECT_TRUE(testsupport::readFileBytes(folder + "game.system.dat.tmp").empty());

    FCScenario again(nullptr);
    // The name, folder and register count repeat the first create, so the same file is found and
    // its three values fill the registers.
    again.create("game", 2, 1, 3, 0, folder.c_str());
    EXPECT_EQ(again.m_systemRegisters.count(), 3);
    EXPECT_EQ(*again.m_systemRegisters.item(1), 77);
    EXPECT_EQ(*again.m_systemRegisters.item(2), -5);
}

TEST(ScenarioObject, ADamagedSystemFileReadsAsAbsent)
{
    // A whole form of three values takes 26 bytes: 4 for the length, 6 for the tag with its
    // terminating zero, 4 for the count and 12 for the values. The cut at 16 ends two bytes into
    // the first value, the cut at 22 just before the third. The last entry's count, 0x40000001,
    // times four wraps to 4 in 32 bits, so a size check done in 32 bits would accept its single
    // value.
    const std::string damaged[] = {
        "",
        int32Bytes(6) + std::string("FCReg", 6),
        systemForm({1, 2, 3}).substr(0, 16),
        systemForm({1, 2, 3}).substr(0, 22),
        int32Bytes(6) + std::string("FCRex", 6) + int32Bytes(3) + int32Bytes(1) + int32Bytes(2) + int32Bytes(3),
        int32Bytes(6) + std::string("FCReg", 6) + int32Bytes(0x40000001) + int32Bytes(1),
    };
    std::string folder = saveFolder("damaged");
    for (const std::string& bytes : damaged) {
        // The file has to be in place before create, which is the call that reads it.
        writeFileBytes(folder + "game.system.dat", bytes);
        FCScenario scenario(nullptr);
        scenario.create("game", 1, 1, 3, 0, folder.c_str());
        // The count comes from the fourth argument of create, not from the file.
        EXPECT_EQ(scenario.m_systemRegisters.count(), 3) << bytes.size() << " bytes";
        // In the 22-byte file the first value, 1, is complete. Expecting 0 shows that a damaged
        // file is dropped as a whole and not read up to the damage.
        EXPECT_EQ(*scenario.m_systemRegisters.item(0), 0) << bytes.size() << " bytes";
        EXPECT_EQ(*scenario.m_systemRegisters.item(2), 0) << bytes.size() << " bytes";
    }
}

TEST(ScenarioObject, TwoWritersOfTheSystemFileTakeTurns)
{
    // Without the turn both would open the one temporary file and the loser would get a
    // Retry/Cancel box, which fails this program.
    std::string folder = saveFolder("writers");
    FCScenario scenario(nullptr);
    scenario.create("game", 1, 1, 4, 0, folder.c_str());
    // Each thread keeps to its own register, 0 or 3, so neither overwrites the other's value and
    // the final content does not depend on timing.
    auto writer = [&scenario](int index) {
        for (int i = 0; i < 40; ++i)
            scenario.setSystemReg(index, i, true);
    };
    std::thread first(writer, 0);
    std::thread second(writer, 3);
    first.join();
    second.join();
    // Both loops end at 39 and the middle registers were never set. Whichever thread writes last
    // must also store the other's final value, so a write made from an outdated copy would show
    // here.
    EXPECT_EQ(testsupport::readFileBytes(folder + "game.system.dat"), systemForm({39, 0, 0, 39}));
}

TEST(ScenarioObject, RefreshedStringsShareNoTextWithOtherStrings)
{
    FCScenario scenario(nullptr);
    scenario.create("game", 1, 2, 1, 0, nullptr);
    FCString outside("次の章");
    scenario.m_nextEntry = outside;
    scenario.m_nextDll = outside;
    scenario.m_keptStrings[1] = outside;
    *scenario.m_stringRegisters.item(1) = outside;
    scenario.refreshStrings();
    // The four places a string was put: the two next-scenario names, a kept string and a string
    // register.
    const FCString* refreshed[] = {&scenario.m_nextEntry, &scenario.m_nextDll, &scenario.m_keptStrings[1],
        scenario.m_stringRegisters.item(1)};
    for (const FCString* text : refreshed) {
        // The pointers to the stored text must differ while the text stays equal, so a plain
        // reassignment that shares the text again would fail.
        EXPECT_NE(text->rep(), outside.rep());
        EXPECT_TRUE(*text == "次の章");
    }
    // Leaving the outside string is not enough: two refreshed strings that shared one text before
    // must not share a new one either.
    EXPECT_NE(scenario.m_nextEntry.rep(), scenario.m_nextDll.rep());
}

// A window-list entry without a window, standing for a viewport the scenario made.
class ListedWindow : public FCVWin {
public:
    ListedWindow(int typeId, const char* name) : FCVWin(nullptr, name), m_typeId(typeId) {}
    int getTypeId() const override { return m_typeId; }

private:
    int m_typeId;
};

// A named object of the kind whose slot 21 the clean-up calls; its own slots follow
// FCSignature's ten. Without a place for the notice, slot 21 throws.
class NoticeObject : public FCSignature {
public:
    NoticeObject(int typeId, int* seen) : FCSignature("notice"), m_typeId(typeId), m_seen(seen) {}
    int type() const override { return m_typeId; }
    // Virtual methods take their slots in order of declaration, and type() overrides an existing
    // one. These eleven empty methods therefore fill slots 10 to 20; adding, removing or moving
    // one would shift slot21 away from the place the clean-up calls.
    virtual void slot10() {}
    virtual void slot11() {}
    virtual void slot12() {}
    virtual void slot13() {}
    virtual void slot14() {}
    virtual void slot15() {}
    virtual void slot16() {}
    virtual void slot17() {}
    virtual void slot18() {}
    virtual void slot19() {}
    virtual void slot20() {}
    virtual void slot21(int argument)
    {
        if (m_seen == nullptr)
            throw std::runtime_error("no notice taken");
        *m_seen = argument;
    }

private:
    int m_typeId;
    // Not owned: it points at a local of the test, which has to outlive the call, or is null to
    // make slot 21 throw.
    int* m_seen;
};

TEST(ScenarioObject, CleanupTellsNoticeObjectsAndEndsWithUnnamedWindows)
{
    HostWindows windows;
    FCOasys host(windows.client());
    FCScenario scenario(&host);
    scenario.create("game", 1, 1, 1, 0, nullptr);
    // The host's list takes ownership of each window. The four entries differ in type and name so
    // that the checks below can tell which of them the clean-up ends.
    host.m_windows.addTail(new ListedWindow(FCOasys::popupTypeId, "popup"), FCOwnership::owned);
    host.m_windows.addTail(new ListedWindow(FCOasys::viewportTypeId, ""), FCOwnership::owned);
    host.m_windows.addTail(new ListedWindow(FCOasys::layerViewportTypeId, "layers"), FCOwnership::owned);
    host.m_windows.addTail(new ListedWindow(FCOasys::screenWindowTypeId, "screen"), FCOwnership::owned);
    int noticed = 0;
    int other = 0;
    // One that fails is reported, and the others are still told.
    scenario.m_objects.addTail(new NoticeObject(FCScenario::cleanupNoticeType, nullptr), FCOwnership::owned);
    // Placed after the failing object, so it is told only if the clean-up carries on past the
    // exception.
    scenario.m_objects.addTail(new NoticeObject(FCScenario::cleanupNoticeType, &noticed), FCOwnership::owned);
    // Has the same slot 21 but another type number, so its variable must stay 0.
    scenario.m_objects.addTail(new NoticeObject(48, &other), FCOwnership::owned);
    scenario.m_nextEntry = "next";
    scenario.m_nextDll = "next.dll";

    std::atomic<bool> done{false};
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
    // The clean-up runs on its own thread because the failing object brings up a message box, and
    // this thread has to keep serving window messages meanwhile. The driver exists before the
    // thread starts, so it is ready to press OK.
    std::thread side([&] {
        scenario.cleanup();
        done = true;
    });
    bool finished = HostWindows::pumpUntil([&] { return done.load(); });
    // Joined before the assertion, because a failed ASSERT leaves the function and destroying a
    // thread that is still joinable ends the program.
    side.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(driver.title(), "FCScenario - cleanup");
    EXPECT_EQ(driver.text(), "no notice taken");
    EXPECT_EQ(noticed, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(scenario.m_objects.count(), 0);
    EXPECT_EQ(host.findWindowByName("popup"), nullptr);
    EXPECT_EQ(host.findWindowByName("layers"), nullptr);
    EXPECT_NE(host.findWindowByType(FCOasys::viewportTypeId), nullptr);   // no name: left to the host
    EXPECT_NE(host.findWindowByName("screen"), nullptr);
    EXPECT_EQ(scenario.m_nextEntry.length(), 0);
    EXPECT_EQ(scenario.m_nextDll.length(), 0);
    scenario.m_host = nullptr;   // the host goes first here
}

TEST(ScenarioObject, TheEudcFontIsInstalledAndPutBack)
{
    FCRegistry key;
    ASSERT_TRUE(key.createKey(HKEY_CURRENT_USER, "EUDC\\932", REG_OPTION_NON_VOLATILE, nullptr));
    // A known value is stored before the scenario exists, since create records the font then in
    // force and the last check expects that one back.
    key.setString("SystemDefaultEUDCFont", "C:\\fonts\\before.tte");
    std::string font = saveFolder("eudc") + "game.tte";
    {
        // Creates an empty file and closes it at the end of the block. It only has to exist, as a
        // path without a file is refused further down.
        FCFile file(font.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
    }
    {
        FCScenario scenario(nullptr);
        // The fifth argument, 1 here and 0 in the other tests, is the font flag.
        scenario.create("game", 1, 1, 1, 1, nullptr);
        EXPECT_TRUE(scenario.m_fontAtStart == "C:\\fonts\\before.tte");
        scenario.setEudcFont(font.c_str());
        EXPECT_EQ(std::string(key.getString("SystemDefaultEUDCFont").text()), font);
        scenario.setEudcFont("C:\\no\\such.tte");   // a missing file changes nothing
        EXPECT_EQ(std::string(key.getString("SystemDefaultEUDCFont").text()), font);
    }
    // The font flag puts the font in force at start back when the object goes.
    EXPECT_EQ(std::string(key.getString("SystemDefaultEUDCFont").text()), "C:\\fonts\\before.tte");
}

TEST(ScenarioObject, ADeletedScenarioIsNoLongerCurrent)
{
    HostWindows windows;
    FCOasys host(windows.client());
    // Held by pointer so that the test can choose the moment of deletion while the host lives on.
    auto deleted = std::make_unique<FCScenario>(&host);
    deleted->create("game", 1, 1, 1, 0, nullptr);
    EXPECT_EQ(host.m_currentScenario, deleted.get());
    deleted.reset();
    EXPECT_EQ(host.m_currentScenario, nullptr);

    // Another scenario made current meanwhile stays so.
    FCScenario current(&host);
    deleted = std::make_unique<FCScenario>(&host);
    deleted->create("game", 1, 1, 1, 0, nullptr);
    // The order matters: the last create makes its scenario the current one. With the two calls
    // swapped, the deleted scenario would be current and the host would end with null.
    current.create("game", 1, 1, 1, 0, nullptr);
    deleted.reset();
    // A scenario being deleted may clear the host's pointer only when it points at itself.
    EXPECT_EQ(host.m_currentScenario, &current);
}

} // namespace
