/*
 * Counts one monitor unless the version record, already built when the constructor body runs,
 * reports a later system.
 */
#include "core/system/UxDisplayInfo.h"

UxDisplayInfo::UxDisplayInfo()
    : m_monitorCount(1)
    , m_first(1)
    , m_second(0)
    , m_monitors()
    , m_modes()
{
    if (m_os.isAtLeast(0x040A, 0x0500))
        m_monitorCount = GetSystemMetrics(SM_CMONITORS);
}

UxDisplayInfo::~UxDisplayInfo() = default;
