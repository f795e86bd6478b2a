#pragma once
// Turns the names that the scenario, the settings and the command line give into absolute
// paths: relative names are taken in the current directory (the folder the program was
// started in), "%:" names on the first CD-ROM drive, special folders by id.

#include "core/text/FCString.h"

#include "core/Win32.h"

class FCPathName {
public:
    // Folder ids of the program's own beside the shell's CSIDL numbers.
    enum : int {
        programFile = 0x7777,     // the program file's full path; no trailing backslash
        programFolder = 0x7778,
        windowsFolder = 0x777A,
        systemFolder = 0x777B,
        lastOwnId = 0x7780,       // 0x7777..0x7780 not named above: the current directory
    };

    FCPathName();                      // the current directory
    explicit FCPathName(const char* text);
    explicit FCPathName(int folderId);   // with a trailing backslash
    virtual ~FCPathName();
    virtual void setInCurrentDir(const FCPathName& other);
    virtual void set(const FCString& text);
    virtual void set(const char* text);
    virtual void setFolder(int folderId, bool trailingBackslash);   // empty when the folder is unknown
    virtual void setFolder(int folderId);
    virtual void create();   // the current directory with a trailing backslash
    void clear();            // no path at all: the empty text

    bool hasFileName();            // false when the path ends with a backslash
    void addBackslash();
    void getDirectory(FCString& out, bool withBackslash);   // out untouched when there is no folder part
    FCString fileName();           // after the last backslash; the whole path without one
    bool hasExtension(const char* extension);   // without its dot; A-Z compared as a-z
    void setExtension(const char* extension);   // with its dot

    // "X:" of the first CD-ROM drive, remembered for the process once found; empty when none.
    static FCString findCdromDrive();

    // Shift-JIS aware: a trail byte 0x5C is no backslash.
    static bool endsWithBackslash(const char* text);
    // Past the root of a path: "X:\\" (or "X:"), or "\\\\server\\share\\" (or up to its end);
    // the path itself when it has no root.
    static const char* rootEnd(const char* path);

    const FCString& path() const { return m_path; }
    const char* text() const { return m_path.text(); }

private:
    bool takeCurrentDirectory();        // false, with the error box, when the system call fails
    const char* extensionDot() const;   // the last dot after the last backslash; null when none

    FCString m_path;   // unit 512 at construction, 256 once set
    friend struct LayoutCheck<FCPathName>;
};
template<> struct LayoutCheck<FCPathName> {
    LAYOUT_SIZE(FCPathName, 16);
    LAYOUT_OFFSET(FCPathName, m_path, 4);
};

// The path, resolved like FCPathName::set, exists; its attributes go to `attributes`.
bool fileExists(const char* path, DWORD* attributes = nullptr);

// Makes every missing folder of the path. True when the last folder that had to be made was
// made; false when a creation failed or every folder already existed. A network path's
// \\server\share\ is kept as its root.
bool createDirectories(const char* path);
