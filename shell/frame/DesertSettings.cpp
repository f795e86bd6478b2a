/*
 * Moves the main frame's settings between the frame's own members, reached through the borrowed
 * pointers in DesertSettingsFields, and one of two stores. getConfigPath decides which: with a
 * user folder the per-user file is used, without one the "system" section of ZEKO.ini, which
 * carries fewer values. Loading writes straight through the pointers, and the per-user file can
 * also set a bit in the global runModeFlags. Saving reads the window's placement and the same
 * members back into the chosen store. Both directions index the monitor tables from 1 and leave
 * entry 0 alone.
 */
#include "shell/frame/DesertSettings.h"

#include "shell/settings/FCProfile.h"
#include "shell/entry/RunModeFlags.h"
#include "shell/settings/UxTelvaneIni.h"

#include "core/files/FCPathName.h"

namespace {

const char defaultSuppressedMessages[] = "32,0,0,0,0";

// numberedKey("fq", 2) gives "fq2".
FCString numberedKey(const char* key, int number)
{
    FCString name(key);
    name.appendInt(number);
    return name;
}

// Monitors 2 to 9 take monitor 1's frequency when theirs is negative.
template <class ReadNumber>
void readNumberedFrequencies(const DesertSettingsFields& fields, ReadNumber readNumber)
{
    // Starts at 2 because entry 1 has the unnumbered key and must already be loaded when this
    // runs. Both callers read a missing key as -1: with "fq" 60 and no "fq2", entry 2 becomes 60,
    // while a stored 0 stays 0.
    for (int n = 2; n < DesertSettingsFields::frequencyCount; ++n) {
        int fullscreen = readNumber(numberedKey("fq", n));
        int restore = readNumber(numberedKey("refq", n));
        fields.fullscreenHz[n] = fullscreen < 0 ? fields.fullscreenHz[1] : fullscreen;
        fields.restoreHz[n] = restore < 0 ? fields.restoreHz[1] : restore;
    }
}

// Entries without stored text get the preset; anyPresent records whether at least one was read,
// which decides where the current configuration comes from.
void loadWindowConfigs(UxTelvaneIni& file, const DesertSettingsFields& fields)
{
    bool anyPresent = false;
    for (int n = 1; n < DesertSettingsFields::configCount; ++n) {
        FCString text;
        if (file.getString(numberedKey("wincnf", n).text(), text) && text.length() != 0) {
            fields.configs[n].parse(text, fields.owner);
            anyPresent = true;
        } else {
            fields.configs[n].setPreset(fields.dpMode);
        }
    }
    UxWindowConfig& current = *fields.currentConfig;
    // With nothing stored, the preset for monitor 1 becomes current and is copied to entry 1, so
    // the two agree. "defwin" is not consulted.
    if (!anyPresent) {
        current.setPreset(fields.dpMode);
        current.m_owner = fields.owner;
        current.setMonitor(1);
        fields.configs[1].assign(current);
        return;
    }
    // A number outside 1 to 9, such as 0 or 10, leaves the current configuration as it was.
    int monitor = file.getInt("defwin", 1);
    if (monitor >= 1 && monitor < DesertSettingsFields::configCount)
        current.assign(fields.configs[monitor]);
}

} // namespace

bool DesertSettings::getConfigPath(const FCString& userFolder, FCString& out)
{
    // On false, out is left untouched.
    if (userFolder.length() == 0)
        return false;
    FCPathName folder(userFolder.text());
    folder.addBackslash();
    out = folder.path();
    out.append(isEditorMode() ? "config.layouter.zdk" : "config.zdk");
    return true;
}

// Without full, the window configurations, the two restore switches and the suppressed messages
// keep their present values; FCDesert::onCreated reloads this way.
void DesertSettings::loadSettings(const DesertSettingsFields& fields, bool full)
{
    FCString path;
    if (getConfigPath(*fields.userFolder, path)) {
        UxTelvaneIni file;
        file.open(path.text());
        loadConfig(file, fields, full);
    } else {
        FCProfile profile;
        profile.open("ZEKO.ini", false);
        loadSystemSettings(profile, fields, full);
    }
}

void DesertSettings::loadConfig(UxTelvaneIni& file, const DesertSettingsFields& fields, bool full)
{
    if (full && (*fields.configFlags & configFlagInUse))
        loadWindowConfigs(file, fields);

    *fields.windowWidth = file.getInt("sw", 0);
    *fields.windowHeight = file.getInt("sh", 0);
    // Screen depth and the full-screen monitor come only from ZEKO.ini.
    *fields.screenDepth = 0;
    *fields.gameMonitor = -1;
    fields.fullscreenHz[1] = file.getInt("fq", 0);
    fields.restoreHz[1] = file.getInt("refq", 0);
    *fields.windowX = file.getInt("sx", 0);
    *fields.windowY = file.getInt("sy", 0);
    // Only ever sets the bit: a 0 or missing value does not clear one set earlier.
    if (file.getInt("fMaxLaunch", 0) != 0)
        runModeFlags |= runModeMaximizeAtLaunch;
    *fields.keepMonitorAspectRatio = file.getBool("keepMonitorAspectRatio", false);

    readNumberedFrequencies(fields, [&](const FCString& key) { return file.getInt(key.text(), -1); });

    if (full) {
        *fields.restoreWindows = file.getBool("restoreWindow", true);
        *fields.restoreIcons = file.getBool("restoreIcon", true);
        const FCString& messages = file.getStringOr("fExpl", defaultSuppressedMessages);
        if (messages.length() != 0)
            readSuppressedMessages(messages, *fields.suppressedMessages);
    }
}

// Window size, aspect-ratio choice, window configurations and suppressed messages are not read
// here, so they keep what the frame already holds.
void DesertSettings::loadSystemSettings(FCProfile& profile, const DesertSettingsFields& fields, bool full)
{
    auto readNumber = [&](const char* key, const char* defaultValue) {
        FCString value = profile.readString(key, defaultValue, "system");
        return value.toInt(false);
    };
    *fields.screenDepth = readNumber("screenDepth", "0");
    fields.fullscreenHz[1] = readNumber("fq", "0");
    fields.restoreHz[1] = readNumber("refq", "0");
    *fields.windowX = readNumber("sx", "0");
    *fields.windowY = readNumber("sy", "0");
    *fields.gameMonitor = readNumber("gameMonitor", "-1");

    readNumberedFrequencies(fields, [&](const FCString& key) { return readNumber(key.text(), "-1"); });

    if (full) {
        *fields.restoreWindows = readNumber("restoreWindow", "1") != 0;
        *fields.restoreIcons = readNumber("restoreIcon", "1") != 0;
    }
}

// Must run before the client is deleted, since the frame derives hasClient from its client
// pointer; FCDesert::onClose keeps that order.
void DesertSettings::saveSettings(const DesertSettingsFields& fields, HWND mainWindow, bool hasClient)
{
    if (!hasClient)
        return;
    WINDOWPLACEMENT placement = {};
    // GetWindowPlacement needs the length set beforehand. Its normal rectangle is the restored
    // one, so closing while maximised or minimised still stores the windowed position and size.
    placement.length = sizeof placement;
    bool placed = GetWindowPlacement(mainWindow, &placement) != FALSE;
    const RECT& normal = placement.rcNormalPosition;

    FCString path;
    if (!getConfigPath(*fields.userFolder, path)) {
        if (!placed)
            return;
        FCProfile profile;
        profile.open("ZEKO.ini", false);
        profile.setSection("system");
        profile.writeInt("sx", normal.left);
        profile.writeInt("sy", normal.top);
        return;
    }

    UxTelvaneIni file;
    file.open(path.text());
    // If the placement could not be read, these four are skipped but the remaining settings are
    // still written.
    if (placed) {
        file.setInt("sx", normal.left);
        file.setInt("sy", normal.top);
        file.setInt("sw", normal.right - normal.left);
        file.setInt("sh", normal.bottom - normal.top);
    }
    FCString messages;
    fields.suppressedMessages->toString(messages);
    file.setString("fExpl", messages.text());
    if (runModeFlags & runModeRecordMaximize)
        file.setInt("fMaxLaunch", IsZoomed(mainWindow) ? 1 : 0);
    // The same range as loadWindowConfigs reads; an entry stored as empty text comes back as the
    // preset.
    for (int n = 1; n < DesertSettingsFields::configCount; ++n) {
        FCString text;
        fields.configs[n].format(text);
        file.setString(numberedKey("wincnf", n).text(), text.text());
    }
    const UxWindowConfig& current = *fields.currentConfig;
    // An invalid current configuration is stored as monitor 1, the default that loading uses too.
    file.setInt("defwin", current.isValid() ? current.m_monitor : 1);
    file.save();
}

void DesertSettings::saveKeepAspectRatio(const DesertSettingsFields& fields)
{
    FCString path;
    // Without a user folder the choice is not stored, just as loadSystemSettings does not read it.
    if (!getConfigPath(*fields.userFolder, path))
        return;
    UxTelvaneIni file;
    file.open(path.text());
    file.setInt("keepMonitorAspectRatio", *fields.keepMonitorAspectRatio ? 1 : 0);
    file.save();
}

void DesertSettings::readSuppressedMessages(const FCString& text, FCBit& messages)
{
    // The count leads the text; a huge or short one would resize the set past what the
    // information dialog indexes, so the bytes are read into a set of the fixed width.
    FCString source = text;
    source.seek(0, 0);
    FCString count;
    // A missing, zero or negative count leaves the set unchanged.
    if (source.token(count, ",", 0) == nullptr || count.toInt(false) <= 0)
        return;
    FCString bounded;
    // Only the count is replaced: "500,1,0,0,0" becomes "32,1,0,0,0". The rest is appended
    // directly, so it has to begin with its comma.
    bounded.appendInt(DesertSettingsFields::suppressedMessageCount);
    bounded.append(source.cursor());
    bounded.seek(0, 0);
    messages.fromString(bounded);
}
