// FCDll: procedures before a load and after a failed one, and names that are always loaded
// by full path, never found through the search order.

#include "core/system/FCDll.h"
#include "core/files/FCPathName.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const probeName = "dll_probe_module.dll";

using ProbeValue = int (*)();

TEST(FCDll, ProceduresNeedALoadedModule)
{
    FCDll dll;
    EXPECT_EQ(dll.getProc("probeValue"), nullptr);
    EXPECT_FALSE(dll.load("no_such_module.dll"));
    EXPECT_EQ(dll.module(), nullptr);
    EXPECT_EQ(dll.getProc("probeValue"), nullptr);
    EXPECT_STREQ(dll.name().text(), "");
    EXPECT_FALSE(dll.load(nullptr));
    EXPECT_FALSE(dll.load(""));
}

TEST(FCDll, BareNameIsTakenInTheStartFolder)
{
    // The tests start in the folder that holds the DLL.
    FCDll dll;
    ASSERT_TRUE(dll.load(probeName));
    EXPECT_STREQ(dll.name().text(), probeName);   // as given
    EXPECT_EQ(lstrcmpiA(dll.path().text(), (testsupport::exeDir() + "\\" + probeName).c_str()), 0);
    ProbeValue probe = dll.getProcAs<ProbeValue>("probeValue");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe(), 42);
    EXPECT_EQ(dll.getProc("missing"), nullptr);

    FCDll viaLibrary;
    FCPathName beside(FCPathName::programFolder);
    beside.set(FCString(beside.text()).append(probeName));
    ASSERT_TRUE(viaLibrary.loadLibrary(beside.text()));
    EXPECT_EQ(viaLibrary.module(), dll.module());   // the same module, counted twice
    viaLibrary.freeLibrary();
    EXPECT_EQ(viaLibrary.module(), nullptr);
    EXPECT_STREQ(viaLibrary.name().text(), "");
    EXPECT_EQ(dll.getProcAs<ProbeValue>("probeValue")(), 42);   // still loaded once
}

TEST(FCDll, AnySpellingOfTheLoadedFileIsTheLoadedDll)
{
    FCDll dll;
    EXPECT_FALSE(dll.isLoaded(probeName));   // nothing loaded yet
    ASSERT_TRUE(dll.load(probeName));
    std::string full = testsupport::exeDir() + "\\" + probeName;
    std::string upper = full;
    CharUpperA(&upper[0]);
    std::string folder = testsupport::exeDir();
    std::string folderName = folder.substr(folder.find_last_of('\\') + 1);
    struct Case {
        std::string name;
        bool loaded;
    };
    const Case cases[] = {
        {probeName, true},
        {full, true},
        {upper, true},
        {std::string(".\\") + probeName, true},
        {"..\\" + folderName + "\\" + probeName, true},
        {"other_module.dll", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dll.isLoaded(c.name.c_str()), c.loaded) << c.name;
    EXPECT_FALSE(dll.isLoaded(nullptr));
}

TEST(FCDll, NoSearchOrderIsUsed)
{
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    std::string start = testsupport::scratchDir() + "\\start";
    std::string onPath = testsupport::scratchDir() + "\\on-path";
    CreateDirectoryA(start.c_str(), nullptr);
    CreateDirectoryA(onPath.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((testsupport::exeDir() + "\\" + probeName).c_str(), (onPath + "\\planted_module.dll").c_str(), FALSE));
    char path[32768] = {};
    GetEnvironmentVariableA("PATH", path, sizeof path);
    std::string oldPath = path;
    SetEnvironmentVariableA("PATH", (onPath + ";" + oldPath).c_str());
    ASSERT_TRUE(SetCurrentDirectoryA(start.c_str()));

    FCDll dll;
    EXPECT_FALSE(dll.load("planted_module.dll"));   // on PATH only
    EXPECT_FALSE(dll.load(probeName));               // beside the program only
    HMODULE planted = LoadLibraryA("planted_module.dll");   // what a search would have found
    EXPECT_NE(planted, nullptr);
    if (planted != nullptr)
        FreeLibrary(planted);

    SetCurrentDirectoryA(previous);
    SetEnvironmentVariableA("PATH", oldPath.c_str());
}

TEST(FCDll, SystemLibrariesAreNamedInTheSystemFolder)
{
    char folder[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryA(folder, MAX_PATH), 0u);
    // A library without window classes of its own: the RichEdit library, loaded here while
    // other programs start in the same prefix, hung its load now and then under Wine.
    FCString path = FCDll::systemPath("version.dll");
    EXPECT_STREQ(path.text(), (std::string(folder) + "\\version.dll").c_str());
    FCDll dll;
    EXPECT_TRUE(dll.load(path.text()));
}

} // namespace
