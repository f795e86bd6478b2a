#pragma once
// One loaded DLL. A name is always loaded by its full path: a relative name is taken in the
// start folder (the current directory, as FCPathName resolves it), never looked up through
// the system's search order, so a DLL planted on PATH or elsewhere is never picked up. A
// caller that means the program's folder passes FCPathName(FCPathName::programFolder) + name.
// The object keeps the name as it was given: that is what scenario code compares.

#include "core/text/FCString.h"

#include "core/Win32.h"

class FCDll {
public:
    FCDll();
    virtual ~FCDll();   // frees the module

    bool load(const char* name, DWORD flags = 0);   // LoadLibraryEx of the resolved path
    bool loadLibrary(const char* name, DWORD flags = 0) { return load(name, flags); }
    // The full path of a DLL of the system folder, for the system's own libraries.
    static FCString systemPath(const char* fileName);
    FARPROC getProc(const char* exportName) const;  // null when nothing is loaded or the export is missing
    // getProc as the export's own function type.
    template<class Function> Function getProcAs(const char* exportName) const
    {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(getProc(exportName)));
    }
    void free();
    void freeLibrary() { free(); }

    HMODULE module() const { return m_module; }
    const FCString& name() const { return m_name; }   // as given to load; empty when none
    // The loaded module's file, as the system knows it; empty when none is loaded.
    FCString path() const;
    // Whether `name`, resolved as load resolves it, is the loaded module's file (compared
    // without regard to case, as the file system does).
    bool isLoaded(const char* name) const;

private:
    FCDll(const FCDll&) = delete;
    FCDll& operator=(const FCDll&) = delete;

    HMODULE m_module;   // owned; null when none is loaded
    FCString m_name;    // the name as given to load
    friend struct LayoutCheck<FCDll>;
};
template<> struct LayoutCheck<FCDll> {
    LAYOUT_SIZE(FCDll, 20);
    LAYOUT_OFFSET(FCDll, m_module, 4);
    LAYOUT_OFFSET(FCDll, m_name, 8);
};

// Loaded DLLs are found by their module handle.
template<> struct FCListEquality<FCDll> {
    static bool equal(const FCDll& element, const FCDll& given) { return element.module() == given.module(); }
};
