#pragma once
// The per-user settings file ("config.zdk") as the main frame reads and writes it: the whole
// file in a map, changed entry by entry and written back whole.

#include "shell/settings/SettingsFile.h"

#include "core/text/FCString.h"

class UxTelvaneIni {
public:
    UxTelvaneIni();
    virtual ~UxTelvaneIni();

    // The path becomes the name's full path; an existing file is added to the map.
    bool open(const char* name);   // whether the file exists
    void load();

    // Every read and write is refused while the path is empty.
    bool getString(const char* key, FCString& out) const;
    int getInt(const char* key, int defaultValue) const;
    bool getBool(const char* key, bool defaultValue) const;
    const FCString& getStringOr(const char* key, const char* defaultValue);   // answers the scratch text
    bool setString(const char* key, const char* value);
    bool set(const char* key, const char* value);
    bool setInt(const char* key, int value);
    void save();   // the file layer's exceptions leave it when the user cancels

    const FCString& path() const { return m_path; }

private:
    UxTelvaneIni(const UxTelvaneIni&) = delete;
    UxTelvaneIni& operator=(const UxTelvaneIni&) = delete;

    FCString    m_path;      // full path; empty: no file
    FCString    m_scratch;   // the text answered by getStringOr
    SettingsMap m_entries;   // owned; one value per key
};
