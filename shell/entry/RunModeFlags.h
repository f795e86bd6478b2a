#pragma once
// The program-wide run-mode flag word, filled at start from the command line and the
// settings files and read everywhere in the shell. Field setters replace only their own
// bits; the bits not named below stay 0.

extern unsigned runModeFlags;

enum : unsigned {
    runModeEditorLevelMask   = 0x0F,        // bits 0-3: the /E value; non-zero: layout-editor mode
    runModeEditorLinkShift   = 4,
    runModeEditorLinkMask    = 0xF0,        // bits 4-7: the /P value
    runModeMaximizeAtLaunch  = 1u << 8,     // per-user "fMaxLaunch"
    runModeRecordMaximize    = 1u << 9,     // "recmax": the maximised state is saved at close
    runModeQuiet             = 1u << 11,    // "QUIET" 1: the save folder is made without asking
    runModeWindowConfig      = 1u << 12,    // "WINCNF" non-zero
    runModeVistaOrLater      = 1u << 13,    // NT 6.0 or later
    runModeResizable         = 1u << 15,    // "resize" non-zero
    runModeResizeModeShift   = 16,
    runModeResizeModeMask    = 0xFu << 16,  // bits 16-19: "resizeMode" when above 0
    runModeImeControlShift   = 20,
    runModeImeControlMask    = 0x3u << 20,  // bits 20-21: "IMECtrl"
};

// IME control values.
enum : int {
    imeNoContext = 0,          // no input context on the main window
    imeDisabled = 1,           // the IME is disabled for the main window
    imeStatusWindowClosed = 2, // the status window is closed while the program runs
    imeUntouched = 3,
};

bool isEditorMode();
int getEditorLevel();
void setEditorLevel(int level);        // low 4 bits
int getEditorLink();
void setEditorLink(int link);          // low 4 bits
bool isQuiet();
void setQuiet(unsigned char quiet);    // non-zero sets, zero clears
bool isWindowConfigEnabled();
void enableWindowConfig();
bool isVistaOrLater();
void setVistaOrLater(unsigned char vista);
bool isResizable();
int getResizeMode();
int getImeControl();
void setImeControl(int control);       // low 2 bits
