#pragma once
// The screen saver, low-power and power-off settings of the player's machine, switched off
// while the game runs (they would blank a game the player is watching) and put back exactly
// as they were on every way out: the ordinary shutdown, the destruction of the holder (an
// exception leaving the entry) and the crash guard's paths (shell/entry/CrashGuard.h).
// Nothing is written to the user profile, so a process killed outright changes nothing
// lasting either.

class PowerSavingSettings {
public:
    PowerSavingSettings();
    ~PowerSavingSettings();   // restores
    PowerSavingSettings(const PowerSavingSettings&) = delete;
    PowerSavingSettings& operator=(const PowerSavingSettings&) = delete;

    // Notes which of the three are active and switches those off.
    void switchOff();
    // Switches on again exactly those that were active; once, from whichever path comes first.
    void restore();

    bool wasScreenSaverActive() const { return m_screenSaverActive != 0; }
    bool wasLowPowerActive() const { return m_lowPowerActive != 0; }
    bool wasPowerOffActive() const { return m_powerOffActive != 0; }

private:
    int m_screenSaverActive;   // 0 inactive at start, 1 switched off, 2 restored
    int m_lowPowerActive;      // the same
    int m_powerOffActive;      // the same
};
