#pragma once
// The program-wide run-mode flag word, filled at start from the command line and the
// settings files and read everywhere in the shell.

extern unsigned runModeFlags;

enum : unsigned {
    runModeEditorLevelMask  = 0x0F,        // the /E value; non-zero: layout-editor mode
    runModeMaximizeAtLaunch = 1u << 8,     // per-user "fMaxLaunch"
    runModeRecordMaximize   = 1u << 9,     // "recmax": the maximised state is saved at close
};

bool isEditorMode();
