/*
 * Fills the run-mode word and the program-wide strings at start. The switches are read before
 * ZEKO.ini because the editor level they set decides the class name and the title. The class name
 * in turn is the stem of the window class and system data names.
 */
#include "shell/entry/StartupSettings.h"

#include "shell/entry/AppStrings.h"
#include "shell/entry/CommandLineSwitches.h"
#include "shell/settings/FCProfile.h"
#include "shell/entry/RunModeFlags.h"

#include "core/system/UxOsVersion.h"

StartupSettings::StartupSettings()
    : m_dpMode(0), m_debug(0)
{
}

void StartupSettings::read(const char* commandLine)
{
    runModeFlags = 0;
    // The 9x line never counts as Vista.
    setVistaOrLater(UxOsVersion().isAtLeast(-1, 0x0600));
    readCommandLineSwitches(commandLine);
    readProfile();
}

void StartupSettings::readCommandLineSwitches(const char* commandLine)
{
    readCommandLine(commandLine,
        [](char letter, FCIdString& value) {
            // Letters arrive in upper case, so /e works like /E. Other switches and bare values
            // are ignored here.
            if (letter == 'E')
                setEditorLevel(value.toInt(false));
            else if (letter == 'P')
                setEditorLink(value.toInt(false));
        },
        [](FCIdString&) {});
}

void StartupSettings::readProfile()
{
    FCProfile profile;
    profile.open("ZEKO.ini", false);

    m_className = profile.readString("CLASS", "game", "setting");
    // The suffix gives the editor its own event and window class, so "game" and "gameEDIT" do not
    // count as the same instance.
    if (isEditorMode())
        m_className.append("EDIT");
    appWindowClassName = m_className;
    appWindowClassName.append(".wndclass");
    appSystemDataName = m_className;
    appSystemDataName.append(".system.dat");

    if (profile.readInt("WINCNF", 0, "setting") != 0)
        enableWindowConfig();
    appTitle = isEditorMode() ? FCString("LAYOUT EDITOR") : profile.readString("TITLE", "game", "setting");

    appAboutTitle = profile.readString("TITLE", "", "copyright");
    appLink = profile.readString("URL", "", "copyright");
    appAboutText = profile.readString("COPYRIGHT", "", "copyright");
    // The file holds a backslash and an "n" as two characters; each such pair becomes a real line
    // feed.
    if (appAboutText.length() != 0)
        appAboutText.replaceAll("\\n", "\n");
    makeVersionText(profile.readString("VERSION", "", "copyright"), appVersionText);

    viewWidth = profile.readInt("W_VIEW", 800, "setting");
    viewHeight = profile.readInt("H_VIEW", 600, "setting");
    m_userFolder = profile.readString("USER_FOLDER", "", "setting");
    m_dpMode = profile.readInt("DPMODE", 0, "setting");
    // Only 1 sets quiet; unlike the other switches in the file, 2 leaves it off.
    setQuiet(profile.readInt("QUIET", 0, "setting") == 1);
    m_debug = profile.readInt("debug", 0, "release");

    setImeControl(profile.readInt("IMECtrl", imeStatusWindowClosed, "option"));
    if (profile.readInt("recmax", 0, "option") != 0)
        runModeFlags |= runModeRecordMaximize;
    if (profile.readInt("resize", 0, "option") != 0)
        runModeFlags |= runModeResizable;
    // Zero and negative values leave the field 0. Larger ones keep their low four bits: 18 shifts
    // to 0x120000, is masked to 0x20000 and reads back as 2.
    int resizeMode = profile.readInt("resizeMode", 0, "option");
    runModeFlags &= ~runModeResizeModeMask;
    if (resizeMode > 0)
        runModeFlags |= (static_cast<unsigned>(resizeMode) << runModeResizeModeShift) & runModeResizeModeMask;
    profile.close();
}
