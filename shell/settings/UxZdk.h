#pragma once
// The per-user settings file opened for one read or one change of a single key: loaded at
// construction and, while marked changed, written back whole by the destructor.

#include "shell/settings/SettingsFile.h"

#include "core/text/FCString.h"

class UxZdk {
public:
    enum Flag { flagChanged = 0x01 };

    explicit UxZdk(const char* name);   // marks itself changed, then loads
    // Writes the file when changed; a failure (after the file layer's Retry/Cancel box) is
    // dropped here, since nothing may leave a destructor.
    virtual ~UxZdk();

    // The key, with the decimal index appended when the index is 0 or more.
    bool get(FCString& out, const char* key, int index) const;
    void set(const char* key, const char* value, int index);

    int flags() const { return m_flags; }
    void clearChanged() { m_flags &= ~flagChanged; }   // a read-only use: nothing is written
    const FCString& path() const { return m_path; }

private:
    UxZdk(const UxZdk&) = delete;
    UxZdk& operator=(const UxZdk&) = delete;

    void load(const char* name);

    FCString    m_path;      // full path; empty: nothing is written
    SettingsMap m_entries;   // owned; one value per key
    int         m_flags;     // Flag bits
};
