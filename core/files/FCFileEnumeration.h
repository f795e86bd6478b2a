#pragma once
// Lists the entries of a folder that match a pattern such as "folder\*.*". Names that begin
// with a dot are passed over; folder names come back with a backslash appended.

#include "core/files/FCPathName.h"

class FCFileEnumeration {
public:
    enum DotNames {
        skipDotNames,        // every name that begins with "."
        keepDotFileNames,    // only "." and ".."
    };

    FCFileEnumeration();
    virtual ~FCFileEnumeration();   // ends the search

    void restart(const char* pattern);   // ends a running search; the pattern resolved by FCPathName
    bool next(DotNames dotNames = skipDotNames);   // false when there are no more entries
    const FCString& currentPath();       // the pattern's folder followed by the entry's name
    void close();

    const WIN32_FIND_DATAA& entry() const { return m_entry; }
    const char* name() const { return m_entry.cFileName; }
    bool isFolder() const { return (m_entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

private:
    FCFileEnumeration(const FCFileEnumeration&) = delete;
    FCFileEnumeration& operator=(const FCFileEnumeration&) = delete;

    bool fetch();   // FindFirstFile after a restart, FindNextFile afterwards

    FCPathName m_pattern;        // folder and wildcard
    FCString m_currentPath;      // unit 512; rebuilt by currentPath
    HANDLE m_search;             // owned; INVALID_HANDLE_VALUE when no search runs
    WIN32_FIND_DATAA m_entry;    // the current entry; folder names end with a backslash
    friend struct LayoutCheck<FCFileEnumeration>;
};
template<> struct LayoutCheck<FCFileEnumeration> {
    LAYOUT_SIZE(FCFileEnumeration, 356);
    LAYOUT_OFFSET(FCFileEnumeration, m_pattern, 4);
    LAYOUT_OFFSET(FCFileEnumeration, m_currentPath, 20);
    LAYOUT_OFFSET(FCFileEnumeration, m_search, 32);
    LAYOUT_OFFSET(FCFileEnumeration, m_entry, 36);
};
