#pragma once
// Windows into a file mapped into memory, for the sound decoders and the file sniffer. Each
// view begins on an allocation-granularity boundary; with a window unit set, a view
// overshoots the request so that sequential reads remap rarely.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCFileMapping {
public:
    FCFileMapping();
    virtual ~FCFileMapping();   // close

    bool open(const char* path, DWORD pageProtection);   // false, and nothing mapped, on failure
    bool open(const char* path);                         // read-only
    void setWindowSize(DWORD bytes);                     // below 1 counts as 1

    // The bytes [offset, offset + length) of the file, the length cut at the file's end;
    // null when nothing is mapped, the offset is past the end or the view cannot be mapped.
    // Views at offsets of 4 GB and above are mapped afresh at every call.
    BYTE* map(DWORD offset, DWORD length, DWORD offsetHigh = 0);
    BYTE* mapAll();      // the whole file as the view
    void unmap();
    BOOL close();        // CloseHandle's result; 0 when nothing was open

    DWORD fileSize() const { return m_sizeLow; }
    DWORD fileSizeHigh() const { return m_sizeHigh; }
    DWORD viewStart() const { return m_viewStart; }
    DWORD viewLength() const { return m_viewLength; }
    DWORD granularity() const { return m_granularity; }

private:
    FCFileMapping(const FCFileMapping&) = delete;
    FCFileMapping& operator=(const FCFileMapping&) = delete;

    ULONGLONG fileSize64() const { return (static_cast<ULONGLONG>(m_sizeHigh) << 32) | m_sizeLow; }

    HANDLE m_mapping;       // owned; null when none
    BYTE* m_view;           // owned view; null when none
    DWORD m_viewAccess;     // FILE_MAP_READ, or FILE_MAP_ALL_ACCESS for writable mappings
    DWORD m_granularity;    // bytes; GetSystemInfo at construction
    DWORD m_windowUnit;     // bytes, at least 1
    DWORD m_sizeLow;        // file size, low 32 bits
    DWORD m_sizeHigh;       // file size, high 32 bits
    DWORD m_viewStart;      // file offset of the view (low 32 bits)
    DWORD m_viewLength;     // bytes; 0 for a view that is never reused
    friend struct LayoutCheck<FCFileMapping>;
};
template<> struct LayoutCheck<FCFileMapping> {
    LAYOUT_SIZE(FCFileMapping, 40);
    LAYOUT_OFFSET(FCFileMapping, m_mapping, 4);
    LAYOUT_OFFSET(FCFileMapping, m_granularity, 16);
    LAYOUT_OFFSET(FCFileMapping, m_viewLength, 36);
};
