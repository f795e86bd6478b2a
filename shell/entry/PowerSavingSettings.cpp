#include "shell/entry/PowerSavingSettings.h"

#include "core/Win32.h"

#include <cstdlib>
#include <exception>

namespace {

// Each flag: 0 inactive at start, switchedOff while the program holds it off, restored after.
enum : LONG { inactive = 0, switchedOff = 1, restored = 2 };

const UINT getActions[3] = { SPI_GETSCREENSAVEACTIVE, SPI_GETLOWPOWERACTIVE, SPI_GETPOWEROFFACTIVE };
const UINT setActions[3] = { SPI_SETSCREENSAVEACTIVE, SPI_SETLOWPOWERACTIVE, SPI_SETPOWEROFFACTIVE };

// The holder whose settings are off now; whoever takes it out restores it.
void* volatile switchedOffHolder = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
std::terminate_handler previousTerminate = nullptr;
volatile LONG crashRestoreInstalled = 0;

PowerSavingSettings* takeSwitchedOffHolder()
{
    return static_cast<PowerSavingSettings*>(InterlockedExchangePointer(&switchedOffHolder, nullptr));
}

LONG WINAPI restoreOnCrash(EXCEPTION_POINTERS* info)
{
    if (PowerSavingSettings* holder = takeSwitchedOffHolder())
        holder->restore();
    return previousFilter != nullptr ? previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

void restoreOnTerminate()
{
    if (PowerSavingSettings* holder = takeSwitchedOffHolder())
        holder->restore();
    if (previousTerminate != nullptr)
        previousTerminate();
    std::abort();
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
        BOOL on = FALSE;
        *active[i] = SystemParametersInfoA(getActions[i], 0, &on, 0) && on ? switchedOff : inactive;
        if (*active[i] == switchedOff)
            SystemParametersInfoA(setActions[i], FALSE, nullptr, 0);
    }
    InterlockedExchangePointer(&switchedOffHolder, this);
}

void PowerSavingSettings::restore()
{
    // Whichever path comes first restores; the others find nothing left to do.
    InterlockedCompareExchangePointer(&switchedOffHolder, nullptr, this);
    int* active[3] = { &m_screenSaverActive, &m_lowPowerActive, &m_powerOffActive };
    for (int i = 0; i < 3; ++i) {
        auto flag = reinterpret_cast<volatile LONG*>(active[i]);
        if (InterlockedCompareExchange(flag, restored, switchedOff) == switchedOff)
            SystemParametersInfoA(setActions[i], TRUE, nullptr, 0);
    }
}

void PowerSavingSettings::installCrashRestore()
{
    if (InterlockedExchange(&crashRestoreInstalled, 1) != 0)
        return;
    previousFilter = SetUnhandledExceptionFilter(restoreOnCrash);
    previousTerminate = std::set_terminate(restoreOnTerminate);
}
