// The monitor list on the harness's one display, and the records' limit of nine monitors.

#include "graphics/present/UxMonitorManager.h"

#include <gtest/gtest.h>

namespace {

TEST(UxMonitorManager, TheDisplayIsMonitorOneWithItsMode)
{
    UxMonitorManager monitors;
    EXPECT_EQ(1, monitors.count());
    EXPECT_EQ(0, monitors.primary());   // until an enumeration finds it
    monitors.enumerate(true);
    EXPECT_EQ(1, monitors.primary());
    const MONITORINFOEXA& first = monitors.monitor(1);
    EXPECT_EQ(DWORD(MONITORINFOF_PRIMARY), first.dwFlags);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), first.rcMonitor.right - first.rcMonitor.left);
    const DEVMODEA& mode = monitors.mode(1);
    EXPECT_EQ(DWORD(GetSystemMetrics(SM_CXSCREEN)), mode.dmPelsWidth);
    EXPECT_EQ(DWORD(GetSystemMetrics(SM_CYSCREEN)), mode.dmPelsHeight);
    EXPECT_GE(mode.dmBitsPerPel, 24u);
    // Record 0 names no device: its mode is left as it was made.
    EXPECT_EQ(0u, monitors.mode(0).dmPelsWidth);
    EXPECT_EQ(WORD(sizeof(DEVMODEA)), monitors.mode(0).dmSize);
    EXPECT_EQ(0, monitors.monitor(0).szDevice[0]);
}

TEST(UxMonitorManager, MonitorsPastTheNinthAreLeftOut)
{
    UxMonitorManager monitors;
    const POINT origin = {0, 0};
    HMONITOR primary = MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY);
    int added = 0;
    for (int i = 0; i < 12; ++i)
        added += monitors.addMonitor(primary) ? 1 : 0;
    EXPECT_EQ(9, added);
    EXPECT_EQ(9, monitors.primary());   // each was the primary; the last recorded one counts
    // The mode records right after the monitor records are untouched.
    for (int i = 0; i < UxMonitorManager::recordCount; ++i) {
        EXPECT_EQ(WORD(sizeof(DEVMODEA)), monitors.mode(i).dmSize) << i;
        EXPECT_EQ(0u, monitors.mode(i).dmPelsWidth) << i;
    }
}

} // namespace
