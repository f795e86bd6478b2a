/*
 * Walks the drive letters with an index that the caller keeps between calls.
 */
#include "core/system/UxDriveInfo.h"

UxDriveInfo::UxDriveInfo()
    : m_driveType(0)
    , m_serialNumber(0)
    , m_totalBytes(0)
    , m_freeBytes(0)
{
}

UxDriveInfo::~UxDriveInfo() = default;

void UxDriveInfo::resetEnum(int& index)
{
    index = 0;
}

int UxDriveInfo::nextDrive(int& index, int driveType)
{
    DWORD present = GetLogicalDrives();
    for (; index >= 0 && index < 26; ++index) {
        if ((present & (1u << index)) == 0)
            continue;
        const char root[4] = {static_cast<char>('A' + index), ':', '\\', 0};
        UINT type = GetDriveTypeA(root);
        bool wanted = driveType == -1 ? type != DRIVE_NO_ROOT_DIR : type == static_cast<UINT>(driveType);
        if (wanted)
            return index++;
    }
    // An exhausted or out-of-range index ends here, so later calls give -1 until resetEnum.
    index = 26;
    return -1;
}
