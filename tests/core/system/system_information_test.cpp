// Version tests on made-up records, the drive enumeration, the processor feature word and
// the system-information snapshot.

#include "core/system/CpuFeatures.h"
#include "core/system/FCSystemInformation.h"

#include <gtest/gtest.h>

#include <cpuid.h>

namespace {

// The record's platform picks which of the two limits applies. A limit holds the major version in
// its high byte and the minor in its low byte: 4.10 gives 0x040A and passes, 4.0 gives 0x0400 and
// fails. A limit of -1 rules the 9x line out whatever its version.
TEST(UxOsVersion, IsAtLeastTakesTheValueOfItsLine)
{
    struct Case {
        DWORD platform;
        DWORD major;
        DWORD minor;
        int windows9x;
        int windowsNt;
        bool expected;
    } cases[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 0x040A, 0x0500, true},   // Windows 98
        {VER_PLATFORM_WIN32_NT, 5, 0, 0x040A, 0x0500, true},         // Windows 2000
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 0x040A, 0x0500, false},   // Windows 95
        {VER_PLATFORM_WIN32_NT, 4, 0, 0x040A, 0x0500, false},        // NT 4
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, -1, 0x0600, false},      // Me never counts
        {VER_PLATFORM_WIN32_NT, 6, 0, -1, 0x0600, true},             // Vista
        {VER_PLATFORM_WIN32_NT, 5, 1, -1, 0x0600, false},            // XP
    };
    for (const Case& c : cases) {
        // record() gives write access, so the made-up version replaces whatever the object held
        // after construction.
        UxOsVersion version;
        version.record().dwPlatformId = c.platform;
        version.record().dwMajorVersion = c.major;
        version.record().dwMinorVersion = c.minor;
        EXPECT_EQ(version.isAtLeast(c.windows9x, c.windowsNt), c.expected) << c.major << "." << c.minor;
    }
    UxOsVersion actual;
    EXPECT_EQ(actual.record().dwOSVersionInfoSize, sizeof(OSVERSIONINFOEXA));
    EXPECT_TRUE(actual.isAtLeast(0x040A, 0x0500));   // the test prefix is a later NT
}

TEST(FCSystemInformation, SnapshotHoldsMemoryTimeAndMonitors)
{
    FCSystemInformation information;
    // MEMORYSTATUS has eight fields of four bytes in a 32-bit build, hence 32.
    EXPECT_EQ(information.memoryStatus().dwLength, 32u);
    EXPECT_GT(information.memoryStatus().dwTotalPhys, 0u);
    EXPECT_GE(information.localTime().wYear, 2020);
    EXPECT_GE(information.displayInfo().monitorCount(), 1);
    EXPECT_EQ(information.displayInfo().monitorCount(), GetSystemMetrics(SM_CMONITORS));
}

TEST(FCSystemInformation, NoResourcesLibraryOnThisSystem)
{
    // The -5 is a marker: if it is still in gdi after the failed call, the function left that
    // output alone.
    int system = -5, gdi = -5, user = -5;
    EXPECT_FALSE(getFreeSystemResources(&system, &gdi, &user));
    EXPECT_EQ(gdi, -5);
}

// The expected bits come from the processor itself, so the test holds with or without each
// feature.
TEST(CpuFeatures, WordFollowsCpuidLeafOne)
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    ASSERT_TRUE(__get_cpuid(1, &eax, &ebx, &ecx, &edx));
    unsigned features = getCpuFeatures();
    EXPECT_EQ((features & cpuFeatureMmx) != 0, (edx & (1u << 23)) != 0);
    EXPECT_EQ((features & cpuFeatureSse2) != 0, (edx & (1u << 26)) != 0);
    EXPECT_EQ((features & cpuFeatureSse3) != 0, (ecx & 1u) != 0);
    EXPECT_EQ(hasMMX(), (edx & (1u << 23)) ? 1 : 0);
    // The mask admits bits 0 to 3, 8 and 9. A new feature flag outside them fails here until the
    // mask is widened.
    EXPECT_EQ(features & ~0x30Fu, 0u);
}

} // namespace
