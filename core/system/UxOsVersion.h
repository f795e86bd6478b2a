#pragma once
// The operating system's version record, taken at construction.

#include "core/LayoutCheck.h"

#include "core/Win32.h"

class UxOsVersion {
public:
    UxOsVersion();
    virtual ~UxOsVersion();

    // (major << 8) | minor against the value of the system's line (9x or NT); -1 for a line
    // that never qualifies. 0x040A is Windows 98, 0x0500 Windows 2000, 0x0600 Vista.
    bool isAtLeast(int windows9xValue, int windowsNtValue) const;

    OSVERSIONINFOEXA& record() { return m_version; }
    const OSVERSIONINFOEXA& record() const { return m_version; }

private:
    OSVERSIONINFOEXA m_version;   // GetVersionEx at construction
    int m_reserved;               // 0
    friend struct LayoutCheck<UxOsVersion>;
};
static_assert(sizeof(OSVERSIONINFOEXA) == 156, "the version record the system fills");
template<> struct LayoutCheck<UxOsVersion> {
    LAYOUT_SIZE(UxOsVersion, 164);
    LAYOUT_OFFSET(UxOsVersion, m_version, 4);
    LAYOUT_OFFSET(UxOsVersion, m_reserved, 160);
};
