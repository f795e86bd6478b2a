#pragma once
// A shell shortcut (.lnk) file and its target. COM is initialised on the constructing thread
// for as long as the link object is held, and uninitialised with it: a held link object
// always owes one CoUninitialize, so the object keeps no flag of its own.

#include "core/text/FCString.h"

#include "core/Win32.h"

#include <objidl.h>
#include <shlobj.h>

class FCShortcut {
public:
    FCShortcut();            // init
    virtual ~FCShortcut();   // release

    bool load(const char* path);     // loads and resolves (no window, SLR_UPDATE)
    bool getPath(FCString& out);     // the target; false, out untouched, when there is none

private:
    FCShortcut(const FCShortcut&) = delete;
    FCShortcut& operator=(const FCShortcut&) = delete;

    void init();
    void release();

    IShellLinkA* m_link;       // owned reference; null when COM or the object is missing
    IPersistFile* m_file;      // owned reference to the same object's file interface
    friend struct LayoutCheck<FCShortcut>;
};
template<> struct LayoutCheck<FCShortcut> {
    LAYOUT_SIZE(FCShortcut, 12);
    LAYOUT_OFFSET(FCShortcut, m_link, 4);
    LAYOUT_OFFSET(FCShortcut, m_file, 8);
};
