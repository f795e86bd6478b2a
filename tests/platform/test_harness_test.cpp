// The harness itself: a dialog that no test drives fails its program, and a driven dialog
// is read and answered.

#include "support/DialogDriver.h"
#include "support/TestPaths.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

// One test starts a separate program and judges it by its exit code; the other answers a message
// box raised on its own thread, where the call blocks until answered, so the driver has to exist
// before it.
TEST(TestHarness, StrayDialogFailsItsProgram)
{
    std::string command = "\"" + testsupport::exeDir() + "\\stray_dialog_program.exe\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    DWORD waited = WaitForSingleObject(process.hProcess, 30000);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    // After a timeout the program is still running, so the exit code read above is STILL_ACTIVE
    // (259) and both checks below fail; it is ended here so it does not outlive the test.
    if (waited != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_EQ(exitCode, 3u);
}

TEST(TestHarness, DrivenMessageBoxIsReadAndAnswered)
{
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDNO));
    int answer = MessageBoxA(nullptr, "続けますか？", "game", MB_YESNO | MB_TASKMODAL);
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "game");
    EXPECT_EQ(driver.text(), "続けますか？");
}
