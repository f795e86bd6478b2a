#pragma once
// One drive's figures and names (kept for the layout of the system-information record; the
// system never fills them) and the enumeration of the drives of a type.

#include "core/text/FCString.h"

#include "core/Win32.h"

class UxDriveInfo {
public:
    UxDriveInfo();
    virtual ~UxDriveInfo();

    static void resetEnum(int& index);   // index = 0 (drive A)
    // From the drive at index up to Z, the first present drive of that type (-1: any type
    // with a root); returns its index and leaves index one past it; -1 when none is left.
    static int nextDrive(int& index, int driveType);

private:
    DWORD m_driveType;            // GetDriveType code
    DWORD m_serialNumber;
    ULONGLONG m_totalBytes;
    ULONGLONG m_freeBytes;
    FCString m_rootPath;
    FCString m_volumeName;
    FCString m_fileSystemName;
};
