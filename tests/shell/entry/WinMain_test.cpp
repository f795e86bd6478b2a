// game.exe as the player starts it: a copy with its runtime in a scratch folder, ZEKO.ini
// in the folder it is started in, its windows and dialogs driven from here.

#include "shell/frame/DesertMessages.h"
#include "resources/resource.h"
#include "support/SettingsTestFiles.h"

#include "support/DialogWindows.h"
#include "support/GameProcess.h"
#include "support/TestPaths.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::GameProcess;

const DWORD waitMs = 20000;

// A program folder holding game.exe, and a start folder beside it with ZEKO.ini, a user
// folder and, when asked, the scenario DLL. Each test's game has a class name of its own,
// so that games of other test programs running meanwhile are other instances.
struct GameFolders {
    std::string program;
    std::string start;
    std::string className;

    GameFolders(const std::string& name, const std::string& settingLines, const std::string& releaseLines,
        bool withScenario)
        : className("winmain_" + name)
    {
        std::string root = settingstest::enterFolder(name);
        program = root + "\\program";
        start = root + "\\start";
        GameProcess::copyProgram("game.exe", program);
        CreateDirectoryA(start.c_str(), nullptr);
        CreateDirectoryA((start + "\\user").c_str(), nullptr);
        testsupport::writeFileBytes(start + "\\ZEKO.ini", "[setting]\r\nCLASS=" + className + "\r\n" + settingLines +
                "[release]\r\n" + releaseLines);
        if (withScenario)
            CopyFileA((testsupport::exeDir() + "\\desert_scenario_module.dll").c_str(),
                (start + "\\desert_scenario_module.dll").c_str(), FALSE);
    }

    std::string game() const { return program + "\\game.exe"; }
    std::string systemData(const std::string& userFolder) const
    {
        return userFolder + "\\" + className + ".system.dat";
    }
    // A folder in the place of the system-data file denies opening it for writing, as a
    // read-only file would (this harness may run as a user who writes read-only files).
    void protect(const std::string& userFolder) const
    {
        CreateDirectoryA(userFolder.c_str(), nullptr);
        CreateDirectoryA(systemData(userFolder).c_str(), nullptr);
    }
    std::string windowClass() const { return className + ".wndclass"; }
};

const char userFolder[] = "USER_FOLDER=user\r\n";
const char lingering[] = "scenario=desert_scenario_module.dll\r\nentry=linger\r\n";

// Closes a running game as the player would, minimised so that nobody is asked.
void closeGame(HWND mainWindow)
{
    PostMessageA(mainWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PostMessageA(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Presses a button of the next dialog after checking its caption and a piece of its text.
void answerDialog(GameProcess& game, const char* caption, const char* textPiece, int button)
{
    HWND dialog = game.waitForDialog(waitMs);
    ASSERT_NE(nullptr, dialog) << "no dialog: " << caption;
    ASSERT_TRUE(testsupport::waitUntilServing(dialog, waitMs)) << caption;
    EXPECT_EQ(caption, testsupport::windowText(dialog));
    std::string text = testsupport::dialogText(dialog);
    EXPECT_NE(std::string::npos, text.find(textPiece)) << text;
    testsupport::pressButton(dialog, button);
    // Wait for this dialog to go before the next one is looked for.
    for (DWORD start = GetTickCount(); IsWindow(dialog) && GetTickCount() - start < waitMs;)
        Sleep(20);
}

// True once the window is the foreground window. Another process's SetForegroundWindow
// hands the window's thread its activation to take: until that thread has run, the
// foreground thread has no active window yet.
bool becomesForeground(HWND window)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < waitMs; Sleep(20)) {
        if (GetForegroundWindow() == window)
            return true;
    }
    return false;
}

// True once the game's main window has handled every message posted to it before: a
// request to come to the front, posted behind them, brings it there only after they ran.
bool handledWhatWasPosted(HWND mainWindow, HWND other)
{
    SetForegroundWindow(other);
    PostMessageA(mainWindow, desertActivate, activateBringToFront, 0);
    return becomesForeground(mainWindow);
}

bool sceneOnClipboard()
{
    return IsClipboardFormatAvailable(RegisterClipboardFormatA("TelvaneSceneName")) != FALSE;
}

void putSceneOnClipboard()
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    lstrcpyA(static_cast<char*>(GlobalLock(block)), "5,intro");
    GlobalUnlock(block);
    SetClipboardData(RegisterClipboardFormatA("TelvaneSceneName"), block);
    CloseClipboard();
}

} // namespace

TEST(WinMain, AScenarioThatCannotBeLoadedEndsTheProgramInOrder)
{
    GameFolders folders("missing", userFolder, "", false);
    GameProcess game(folders.game(), "", folders.start);
    ASSERT_TRUE(game.started());
    HWND dialog = game.waitForDialog(waitMs);
    ASSERT_NE(nullptr, dialog);
    // The box comes while the main window is being created; the program then ends.
    EXPECT_NE(nullptr, game.waitForWindow(folders.windowClass().c_str(), "game", 0));
    answerDialog(game, "FCString class", "hogeがロードできません", IDOK);
    ASSERT_TRUE(game.waitForExit(waitMs));
    EXPECT_EQ(0u, game.exitCode());
}

TEST(WinMain, AScenarioChainThatEndsByItselfEndsTheProgram)
{
    GameFolders folders("ends", userFolder, "scenario=desert_scenario_module.dll\r\n", true);
    GameProcess game(folders.game(), "", folders.start);
    ASSERT_TRUE(game.waitForExit(waitMs));
    EXPECT_EQ(0u, game.exitCode());
    std::string config = testsupport::readFileBytes(folders.start + "\\user\\config.zdk");
    EXPECT_NE(std::string::npos, config.find("defwin=1\n")) << config;
}

// Another program posts the end of the scenario that the game's scenario thread did not
// post, and timer messages naming a procedure (one that would end the game on the spot):
// the game goes on serving the player, and then ends by its own notices as ever.
TEST(WinMain, NoticesAndTimerMessagesOfAnotherProgramLeaveTheGameRunning)
{
    GameFolders folders("foreign", userFolder, lingering, true);
    GameProcess game(folders.game(), "", folders.start);
    HWND mainWindow = game.waitForWindow(folders.windowClass().c_str(), "game", waitMs);
    ASSERT_NE(nullptr, mainWindow);
    // The client window comes while the main window is being created.
    HWND client = nullptr;
    for (DWORD start = GetTickCount(); client == nullptr && GetTickCount() - start < waitMs; Sleep(20))
        client = GetWindow(mainWindow, GW_CHILD);
    ASSERT_NE(nullptr, client);
    const auto exitProcess = reinterpret_cast<LPARAM>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "ExitProcess"));
    const UINT scenarioEnded = 0x4BD;
    PostMessageA(client, scenarioEnded, 0, 0);
    PostMessageA(mainWindow, WM_TIMER, 1, exitProcess);
    PostThreadMessageA(GetWindowThreadProcessId(mainWindow, nullptr), WM_TIMER, 1, exitProcess);

    // A command posted behind them is carried out, and the game runs on.
    PostMessageA(mainWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    for (DWORD start = GetTickCount(); !IsIconic(mainWindow) && GetTickCount() - start < waitMs;)
        Sleep(20);
    EXPECT_TRUE(IsIconic(mainWindow));
    EXPECT_EQ(STILL_ACTIVE, game.exitCode());

    closeGame(mainWindow);
    ASSERT_TRUE(game.waitForExit(waitMs));
    EXPECT_EQ(0u, game.exitCode());
}

// Another program's WM_CLOSE (a task list's End Task) while the text-input box waits for
// the player: the box closes, the scenario ends and the game with it.
TEST(WinMain, AClosingOfAnotherProgramsEndsTheScenarioFirst)
{
    GameFolders folders("end-task", userFolder, "scenario=desert_scenario_module.dll\r\nentry=asks\r\n", true);
    GameProcess game(folders.game(), "", folders.start);
    HWND mainWindow = game.waitForWindow(folders.windowClass().c_str(), "game", waitMs);
    ASSERT_NE(nullptr, mainWindow);
    HWND edit = nullptr;
    for (DWORD start = GetTickCount(); edit == nullptr && GetTickCount() - start < waitMs; Sleep(20))
        edit = game.visibleChild("Edit");
    ASSERT_NE(nullptr, edit);

    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    ASSERT_TRUE(game.waitForExit(waitMs));
    EXPECT_EQ(0u, game.exitCode());
    std::string config = testsupport::readFileBytes(folders.start + "\\user\\config.zdk");
    EXPECT_NE(std::string::npos, config.find("defwin=1\n")) << config;
}

TEST(WinMain, ASecondInstanceBringsTheFirstToTheFrontAndEnds)
{
    GameFolders folders("instances", userFolder, lingering, true);
    GameProcess first(folders.game(), "", folders.start);
    HWND mainWindow = first.waitForWindow(folders.windowClass().c_str(), "game", waitMs);
    ASSERT_NE(nullptr, mainWindow);
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
        nullptr);

    // Without /P: to the front only; the scene on the clipboard stays.
    SetForegroundWindow(other);
    ASSERT_NE(mainWindow, GetForegroundWindow());
    putSceneOnClipboard();
    {
        GameProcess second(folders.game(), "", folders.start);
        ASSERT_TRUE(second.waitForExit(waitMs));
        EXPECT_EQ(0u, second.exitCode());
    }
    EXPECT_TRUE(becomesForeground(mainWindow));
    ASSERT_TRUE(handledWhatWasPosted(mainWindow, other));
    EXPECT_TRUE(sceneOnClipboard());

    // With /P 1 the first also takes the scene from the clipboard, which empties it.
    SetForegroundWindow(other);
    {
        GameProcess third(folders.game(), "/P 1", folders.start);
        ASSERT_TRUE(third.waitForExit(waitMs));
        EXPECT_EQ(0u, third.exitCode());
    }
    EXPECT_TRUE(becomesForeground(mainWindow));
    for (DWORD start = GetTickCount(); sceneOnClipboard() && GetTickCount() - start < waitMs;)
        Sleep(50);
    EXPECT_FALSE(sceneOnClipboard());
    DestroyWindow(other);

    EXPECT_EQ(STILL_ACTIVE, first.exitCode());
    closeGame(mainWindow);
    ASSERT_TRUE(first.waitForExit(waitMs));
    EXPECT_EQ(0u, first.exitCode());
}

TEST(WinMain, AnInstanceEventThatCannotBeCreatedIsReported)
{
    // A mutex holds the event's name: creating the event fails without "already exists".
    GameFolders folders("squatted", userFolder, lingering, true);
    HANDLE squatter = CreateMutexA(nullptr, FALSE, folders.className.c_str());
    ASSERT_NE(nullptr, squatter);
    GameProcess game(folders.game(), "", folders.start);
    answerDialog(game, "game Manager", ("起動の確認に使うイベント「" + folders.className + "」を作成できません。").c_str(), IDOK);
    ASSERT_TRUE(game.waitForExit(waitMs));
    EXPECT_EQ(1u, game.exitCode());
    CloseHandle(squatter);
}

TEST(WinMain, AQuietStartMakesTheSaveFolder)
{
    GameFolders folders("quiet", "USER_FOLDER=new\\save\r\nQUIET=1\r\n", "", false);
    GameProcess game(folders.game(), "", folders.start);
    answerDialog(game, "FCString class", "がロードできません", IDOK);
    ASSERT_TRUE(game.waitForExit(waitMs));
    EXPECT_TRUE(settingstest::exists(folders.start + "\\new\\save"));
}

TEST(WinMain, AWriteProtectedSaveFolderRunsThePermissionProgramBesideTheGame)
{
    GameFolders folders("granted", "USER_FOLDER=user data\r\n", "", false);
    std::string userFolder = folders.start + "\\user data";
    folders.protect(userFolder);
    GameProcess::copyProgram("ovpm_fixture.exe", folders.program, "ovpm.exe");

    GameProcess game(folders.game(), "", folders.start);
    answerDialog(game, "game UAC Manager", "『game』をWindows(R) Vista でご利用のお客様へ", IDOK);
    // Granted and probed again: the game goes on to its scenario.
    answerDialog(game, "FCString class", "がロードできません", IDOK);
    ASSERT_TRUE(game.waitForExit(waitMs));

    std::string arguments = testsupport::readFileBytes(userFolder + "\\ovpm-args.txt");
    char fullPath[MAX_PATH] = {};
    GetFullPathNameA(userFolder.c_str(), MAX_PATH, fullPath, nullptr);
    EXPECT_NE(std::string::npos, arguments.find(std::string("\"") + fullPath + "\"")) << arguments;
    EXPECT_NE(std::string::npos, arguments.find(std::string("\n") + fullPath + "\n")) << arguments;
    EXPECT_FALSE(settingstest::exists(userFolder + "\\__dummy.write.check__"));
}

TEST(WinMain, AGrantThatLeavesTheFolderProtectedIsOfferedAgain)
{
    GameFolders folders("regrant", userFolder, "", false);
    std::string userFolder = folders.start + "\\user";
    folders.protect(userFolder);
    testsupport::writeFileBytes(userFolder + "\\refuse-once", "");
    GameProcess::copyProgram("ovpm_fixture.exe", folders.program, "ovpm.exe");

    GameProcess game(folders.game(), "", folders.start);
    answerDialog(game, "game UAC Manager", "このメッセージはエラーではありません。", IDOK);
    // The program ran, but the folder is still protected when it has ended.
    answerDialog(game, "game UAC Manager", "ovpm.exeの実行をキャンセルしたか、実行に失敗しました。", IDOK);
    answerDialog(game, "game UAC Manager", "もう一度書き込み権限の取得を試みますか？", IDYES);
    answerDialog(game, "FCString class", "がロードできません", IDOK);
    ASSERT_TRUE(game.waitForExit(waitMs));
    EXPECT_FALSE(settingstest::exists(folders.systemData(userFolder)));
}

TEST(WinMain, AWriteProtectedSaveFolderWithoutPermissionProgramEndsWhenDeclined)
{
    GameFolders folders("denied", userFolder, "", false);
    std::string userFolder = folders.start + "\\user";
    folders.protect(userFolder);

    GameProcess game(folders.game(), "", folders.start);
    answerDialog(game, "game UAC Manager", "このメッセージはエラーではありません。", IDOK);
    answerDialog(game, "game UAC Manager", "ovpm.exeの実行をキャンセルしたか、実行に失敗しました。", IDOK);
    answerDialog(game, "game UAC Manager", "もう一度書き込み権限の取得を試みますか？", IDNO);
    answerDialog(game, "game UAC Manager", "書き込み権限が与えられませんでした。", IDOK);
    ASSERT_TRUE(game.waitForExit(waitMs));
    EXPECT_EQ(0u, game.exitCode());
    EXPECT_EQ(nullptr, game.waitForWindow(folders.windowClass().c_str(), nullptr, 0));
}

TEST(WinMain, TheAboutPagesComeFromTheSettingsAndClosingIsAsked)
{
    // The section "copyright" follows the setting lines in ZEKO.ini.
    GameFolders folders("asked", std::string(userFolder) + "[copyright]\r\nTITLE=物語\r\nCOPYRIGHT=(C) 物語\\n制作\r\n",
        lingering, true);
    GameProcess game(folders.game(), "", folders.start);
    HWND mainWindow = game.waitForWindow(folders.windowClass().c_str(), "game", waitMs);
    ASSERT_NE(nullptr, mainWindow);

    PostMessageA(mainWindow, WM_SYSCOMMAND, IDM_ABOUT, 0);
    HWND about = game.waitForDialog(waitMs);
    ASSERT_NE(nullptr, about);
    ASSERT_TRUE(testsupport::waitUntilServing(about, waitMs));
    EXPECT_EQ("物語 について", testsupport::windowText(about));
    std::string shown = testsupport::dialogText(about);
    EXPECT_NE(std::string::npos, shown.find("物語 ")) << shown;
    EXPECT_NE(std::string::npos, shown.find("(C) 物語\r\n制作")) << shown;
    testsupport::pressButton(about, IDOK);
    for (DWORD start = GetTickCount(); IsWindow(about) && GetTickCount() - start < waitMs;)
        Sleep(20);

    // No keeps the game running; it asks again, and yes ends it.
    PostMessageA(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    answerDialog(game, "終了の確認", "ゲームを終了しますか？", IDNO);
    PostMessageA(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    answerDialog(game, "終了の確認", "ゲームを終了しますか？", IDYES);
    ASSERT_TRUE(game.waitForExit(waitMs));
    EXPECT_EQ(0u, game.exitCode());
}
