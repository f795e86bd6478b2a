#pragma once
// The first steps of the program: the run-mode word and the program-wide strings from the
// system version, the command line and ZEKO.ini in the current directory. What the entry
// keeps for itself (the class name and the values it hands to the main frame) stays here.

#include "core/text/FCString.h"

class StartupSettings {
public:
    StartupSettings();

    // Clears and fills runModeFlags and the strings of AppStrings.h. A missing ZEKO.ini
    // gives every default.
    void read(const char* commandLine);

    FCString m_className;    // "CLASS", with "EDIT" in editor mode: the single-instance event
    FCString m_userFolder;   // "USER_FOLDER"; empty when none
    int      m_dpMode;       // "DPMODE"
    int      m_debug;        // "release" "debug"

private:
    void readCommandLineSwitches(const char* commandLine);
    void readProfile();
};
