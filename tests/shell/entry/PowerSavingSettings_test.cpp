/*
 * Checks that PowerSavingSettings turns the screen saver off and later restores what it found, by
 * restore(), by its destructor or when the process dies. The setting belongs to the whole system,
 * so the fixture turns it on around each test. One helper asks from this process, the other starts
 * a helper program that answers through its exit code.
 */
#include "shell/entry/PowerSavingSettings.h"

#include "support/GameProcess.h"
#include "support/TestPaths.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

namespace {

// As a fresh process sees it.
bool systemScreenSaverActive()
{
    testsupport::GameProcess query(testsupport::exeDir() + "\\power_saving_crash_program.exe", "query",
        testsupport::exeDir());
    // Exit code 1 means active; a query that does not end within 30 seconds counts as inactive.
    return query.waitForExit(30000) && query.exitCode() == 1;
}

bool screenSaverActive()
{
    BOOL active = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    return active != FALSE;
}

void setScreenSaverActive(bool active)
{
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active ? TRUE : FALSE, nullptr, 0);
}

class PowerSavingSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { setScreenSaverActive(true); }
    void TearDown() override { setScreenSaverActive(true); }
};

} // namespace

TEST_F(PowerSavingSettingsTest, SwitchesOffWhatWasOnAndPutsBackExactlyThat)
{
    PowerSavingSettings settings;
    settings.switchOff();
    EXPECT_TRUE(settings.wasScreenSaverActive());
    EXPECT_FALSE(screenSaverActive());
    settings.restore();
    EXPECT_TRUE(screenSaverActive());
    EXPECT_TRUE(settings.wasScreenSaverActive());

    // Restored once: a later restore (the destructor's) leaves the player's change alone.
    setScreenSaverActive(false);
    settings.restore();
    EXPECT_FALSE(screenSaverActive());
}

TEST_F(PowerSavingSettingsTest, ASettingThatWasOffStaysOff)
{
    setScreenSaverActive(false);
    {
        // The inner block runs the destructor before the setting is checked.
        PowerSavingSettings settings;
        settings.switchOff();
        EXPECT_FALSE(settings.wasScreenSaverActive());
    }
    EXPECT_FALSE(screenSaverActive());
}

TEST_F(PowerSavingSettingsTest, DestructionRestores)
{
    {
        PowerSavingSettings settings;
        settings.switchOff();
        ASSERT_FALSE(screenSaverActive());
    }
    EXPECT_TRUE(screenSaverActive());
}

TEST_F(PowerSavingSettingsTest, AbnormalEndsRestore)
{
    for (const char* how : { "crash", "terminate" }) {
        SCOPED_TRACE(how);
        setScreenSaverActive(true);
        testsupport::GameProcess program(testsupport::exeDir() + "\\power_saving_crash_program.exe", how,
            testsupport::exeDir());
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(program.waitForExit(30000));
        // A non-zero code shows that the program did not simply end normally, in which case its
        // destructor could have done the restoring.
        EXPECT_NE(0u, program.exitCode());
        EXPECT_TRUE(systemScreenSaverActive());
    }
}
