/*
 * Switches off the active power-saving settings through SystemParametersInfoA and later switches
 * the same ones back on. switchOff records a flag for each setting and arms the crash guard;
 * restore, reached from the owner, the destructor or the guard, works from those flags alone.
 */
#include "shell/entry/PowerSavingSettings.h"

#include "shell/entry/CrashGuard.h"

#include "core/Win32.h"

namespace {

// Each flag: 0 inactive at start, switchedOff while the program holds it off, restored after.
enum : LONG { inactive = 0, switchedOff = 1, restored = 2 };

// Both tables and the active arrays below share one order: screen saver, low power, power off.
const UINT getActions[3] = { SPI_GETSCREENSAVEACTIVE, SPI_GETLOWPOWERACTIVE, SPI_GETPOWEROFFACTIVE };
const UINT setActions[3] = { SPI_SETSCREENSAVEACTIVE, SPI_SETLOWPOWERACTIVE, SPI_SETPOWEROFFACTIVE };

void restoreHolder(void* holder)
{
    static_cast<PowerSavingSettings*>(holder)->restore();
}

} // namespace

PowerSavingSettings::PowerSavingSettings()
    : m_screenSaverActive(0), m_lowPowerActive(0), m_powerOffActive(0)
{
}

PowerSavingSettings::~PowerSavingSettings()
{
    restore();
}

void PowerSavingSettings::switchOff()
{
    int* active[3] = { &m_screenSaverActive, &m_lowPowerActive, &m_powerOffActive };
    for (int i = 0; i < 3; ++i) {
        // A query that fails counts as inactive, so that setting is never touched.
        BOOL on = FALSE;
        *active[i] = SystemParametersInfoA(getActions[i], 0, &on, 0) && on ? switchedOff : inactive;
        if (*active[i] == switchedOff)
            SystemParametersInfoA(setActions[i], FALSE, nullptr, 0);
    }
    crashguard::arm(crashguard::powerSaving, restoreHolder, this);
}

void PowerSavingSettings::restore()
{
    // Whichever path comes first restores; the others find nothing left to do.
    crashguard::disarm(crashguard::powerSaving, this);
    int* active[3] = { &m_screenSaverActive, &m_lowPowerActive, &m_powerOffActive };
    for (int i = 0; i < 3; ++i) {
        auto flag = reinterpret_cast<volatile LONG*>(active[i]);
        // Only the caller that moves the flag from 1 to 2 switches the setting on. A flag of 0
        // stays 0, and 2 still reads as "was active".
        if (InterlockedCompareExchange(flag, restored, switchedOff) == switchedOff)
            SystemParametersInfoA(setActions[i], TRUE, nullptr, 0);
    }
}
