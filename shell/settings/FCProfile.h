#pragma once
// The game's fixed settings file (ZEKO.ini) in the profile format, always named by its full
// path: a bare name would make the system look in its own folder.

#include "core/files/FCPathName.h"
#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

class FCProfile {
public:
    enum { valueBytes = 512 };   // values longer than valueBytes - 1 are cut

    FCProfile();
    ~FCProfile();   // closes

    // Relative names are taken in the current directory; the profile is open afterwards
    // whether or not the file exists. With create, a missing file is made empty.
    bool open(const char* name, bool create);   // whether the file existed
    void close();
    void setSection(const char* name);

    // A null section means the current one.
    const FCString& readString(const char* key, const char* defaultValue, const char* section = nullptr);
    int readInt(const char* key, int defaultValue, const char* section = nullptr);
    void writeInt(const char* key, int value, const char* section = nullptr);

    void readRaw(const char* section, const char* key, const char* defaultValue, FCString& out) const;
    bool writeRaw(const char* section, const char* key, const char* value) const;

    bool isOpen() const { return m_state == stateOpen; }
    const FCString& path() const { return m_path.path(); }   // empty while closed

private:
    enum { stateClosed = -1, stateOpen = 1 };

    FCProfile(const FCProfile&) = delete;
    FCProfile& operator=(const FCProfile&) = delete;

    const char* sectionOr(const char* section) const;

    FCString    m_value;      // the last value read; first, so a read answers the object as text
    FCString    m_section;    // used when a call names no section
    int         m_state;      // stateClosed or stateOpen
    int         m_reserved;   // 0
    FCPathName  m_path;       // full path of the file while open, else empty
    friend struct LayoutCheck<FCProfile>;
};
template<> struct LayoutCheck<FCProfile> {
    LAYOUT_SIZE(FCProfile, 48);
    LAYOUT_OFFSET(FCProfile, m_value, 0);
    LAYOUT_OFFSET(FCProfile, m_section, 12);
    LAYOUT_OFFSET(FCProfile, m_state, 24);
    LAYOUT_OFFSET(FCProfile, m_path, 32);
};
