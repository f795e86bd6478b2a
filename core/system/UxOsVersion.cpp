/*
 * Reads the version record once and compares it with one of two thresholds, chosen by the platform
 * the record names.
 */
#include "core/system/UxOsVersion.h"

UxOsVersion::UxOsVersion()
    : m_version()
    , m_reserved(0)
{
    m_version.dwOSVersionInfoSize = sizeof m_version;
    GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&m_version));
}

UxOsVersion::~UxOsVersion() = default;

bool UxOsVersion::isAtLeast(int windows9xValue, int windowsNtValue) const
{
    int wanted = m_version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? windows9xValue : windowsNtValue;
    if (wanted == -1)
        return false;
    // Version 5.1 becomes 0x0501, which reaches 0x0500 but not 0x0600.
    int version = static_cast<int>(((m_version.dwMajorVersion & 0xFF) << 8) | (m_version.dwMinorVersion & 0xFF));
    return version >= wanted;
}
