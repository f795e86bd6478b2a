#pragma once
// The per-user settings file form shared by UxTelvaneIni and UxZdk: Shift-JIS text, one
// key=value entry a line, keys kept in the order of the system's locale-aware comparison.

#include "core/text/FCString.h"
#include "shell/forms/SettingsLines.h"

#include <map>

// lstrcmpA order: letters before case, so "defwin" < "fExpl" < "fMaxLaunch" < "fq".
struct SettingsKeyLess {
    bool operator()(const FCString& left, const FCString& right) const;
};

using SettingsMap = std::map<FCString, FCString, SettingsKeyLess>;

class SettingsFile {
public:
    enum Dialect {
        dialectTelvane = settingsLines::telvane,   // a line of blanks gives an entry with an empty key
        dialectZdk = settingsLines::zdk,           // such a line is skipped; ideographic spaces lead too
    };

    // The whole file, opened quietly; false when it is missing or cannot be opened.
    static bool read(const FCString& path, FCString& text);

    // Adds the entries of the text to the map; a key already there (or seen before) stays.
    static void parse(const char* text, SettingsMap& entries, Dialect dialect);

    // Every entry in key order as key=value and a line feed.
    static void format(const SettingsMap& entries, FCString& out);

    // Writes the entries to a temporary file beside the path and then moves it over the old
    // file in one step, so a crash or a full disk leaves the old settings whole. Failures are
    // offered for retry first and then thrown (CannotOpenException, CannotWriteException).
    static void write(const FCString& path, const SettingsMap& entries);
};
