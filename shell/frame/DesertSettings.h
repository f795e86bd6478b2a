#pragma once
// The main frame's load and save of its settings: the per-user file when a user folder is
// set, else section "system" of ZEKO.ini. The frame hands over its own members through
// DesertSettingsFields; FCDesert::loadSettings and its kin forward here.

#include "engine/viewport/UxWindowConfig.h"

#include "core/values/FCBit.h"
#include "core/text/FCString.h"

#include "core/Win32.h"

class FCDesert;
class FCProfile;
class UxTelvaneIni;

// Borrowed from the main frame for the length of one call.
struct DesertSettingsFields {
    enum { configCount = 10, frequencyCount = 10, suppressedMessageCount = 32 };

    FCDesert*       owner;              // the frame, owner of the configurations read
    const FCString* userFolder;         // empty: no user folder
    int             dpMode;             // preset for missing configurations
    int*            configFlags;        // bit 0: window configurations in use
    UxWindowConfig* currentConfig;
    UxWindowConfig* configs;            // configCount, indexed by monitor number
    int*            windowX;            // "sx", "sy", "sw", "sh"
    int*            windowY;
    int*            windowWidth;
    int*            windowHeight;
    int*            screenDepth;        // bits per pixel for full screen
    int*            gameMonitor;        // 1-based full-screen monitor; -1: the current one
    int*            fullscreenHz;       // frequencyCount, indexed by monitor number ("fq")
    int*            restoreHz;          // frequencyCount ("refq")
    bool*           keepMonitorAspectRatio;
    bool*           restoreWindows;
    bool*           restoreIcons;
    FCBit*          suppressedMessages; // the information dialog's set, suppressedMessageCount bits
};

class DesertSettings {
public:
    enum { configFlagInUse = 0x01 };

    // The user folder's "config.zdk" ("config.layouter.zdk" in editor mode); false without one.
    static bool getConfigPath(const FCString& userFolder, FCString& out);

    static void loadSettings(const DesertSettingsFields& fields, bool full);
    static void loadConfig(UxTelvaneIni& file, const DesertSettingsFields& fields, bool full);
    static void loadSystemSettings(FCProfile& profile, const DesertSettingsFields& fields, bool full);

    // At close; nothing is written without a client window. The file layer's exception leaves
    // it when the user cancels a failed write.
    static void saveSettings(const DesertSettingsFields& fields, HWND mainWindow, bool hasClient);
    static void saveKeepAspectRatio(const DesertSettingsFields& fields);

    // "fExpl": the text form of the bit set, kept suppressedMessageCount bits wide whatever
    // count the text gives.
    static void readSuppressedMessages(const FCString& text, FCBit& messages);
};
