/*
 * Checks how the frame numbers monitors, filters and picks display modes, and enters and leaves
 * full screen. Most of it runs over a FakeDisplays that holds made-up monitors and records the
 * mode changes asked for, which the tests compare as text. The frame reads the displays in its
 * constructor, so they must be complete before it is built. Entering full screen tries a mode with
 * CDS_TEST and sets it if accepted; restoreDisplayMode then puts the starting mode back and must
 * come before another entry. The last test makes no fake and uses the machine's own display.
 */
#include "shell/frame/FCDesert.h"

#include "support/FakeDisplays.h"
#include "support/GameProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::FakeDisplays;

namespace {

using Mode = FakeDisplays::Mode;

// The main frame without its window: its tables read from the display system in use.
class DisplayFrame : public FCDesert {
public:
    // Takes the view size as a parameter because the choice of modes turns on it: a mode is
    // suitable when it is at least this wide and this high.
    DisplayFrame(int viewWidth, int viewHeight) : FCDesert(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL)
    {
        m_viewWidth = viewWidth;
        m_viewHeight = viewHeight;
        readMonitorTables();
    }
    using FCDesert::m_direct3DCaps;
    using FCDesert::m_fullscreenHz;
    using FCDesert::m_gameMonitor;
    using FCDesert::m_keepMonitorAspectRatio;
    using FCDesert::m_restoreHz;
    using FCDesert::m_screenDepth;
    using FCDesert::readMonitorTables;

    // Gives enterFullscreenMode a configuration to follow. Tests that skip this call get the mode
    // picked from the monitor's list instead.
    void useConfig(int monitor, int resolutionMode, int width, int height, uint32_t flags = 0)
    {
        UxWindowConfig config;
        config.setMonitor(monitor);
        // Added to the flags already there rather than replacing them, so what the configuration
        // has set for itself is kept.
        config.m_flags |= flags;
        config.setResolution(resolutionMode, width, height);
        setCurrentConfig(config);
    }
};

// The members are initialised depth first, but the text puts the size first: { 32, 1024, 768, 0,
// 60 } reads as 1024x768/32/60.
std::string modeText(const FCDesert::DEV_INFO_& mode)
{
    return std::to_string(mode.m_width) + "x" + std::to_string(mode.m_height) + "/" +
        std::to_string(mode.m_bitsPerPel) + "/" + std::to_string(mode.m_frequency);
}

// Joins the modes with single spaces in list order, so a comparison checks the order as well as
// the content. An empty list gives an empty text.
std::string listed(FCNList<FCDesert::DEV_INFO_>& list)
{
    std::string text;
    FCNListIterator<FCDesert::DEV_INFO_> walk(list);
    while (const FCDesert::DEV_INFO_* mode = walk.next())
        text += (text.empty() ? "" : " ") + modeText(*mode);
    return text;
}

// One text per request, in the order made: device, size, depth, rate, flags and, after the arrow,
// the answer. An answer of 0 is DISP_CHANGE_SUCCESSFUL and -2 is DISP_CHANGE_BADMODE.
std::vector<std::string> changeTexts(const FakeDisplays& displays)
{
    std::vector<std::string> texts;
    for (const FakeDisplays::Change& change : displays.changes())
        texts.push_back(FakeDisplays::changeText(change));
    return texts;
}

// The flags as they stand in those texts. CDS_TEST asks whether a mode would work without setting
// it, and CDS_FULLSCREEN sets it temporarily.
const std::string test = std::to_string(CDS_TEST);
const std::string fullscreen = std::to_string(CDS_FULLSCREEN);

} // namespace

TEST(FCDesertDisplayModes, MonitorTablesHoldNineMonitorsWithDevicesAndTheirModes)
{
    {
        FakeDisplays displays;
        // The counter starts at 0 and monitor numbers at 1, so the primary at n = 4 becomes
        // monitor 5. Monitor 9 is n = 8 with a width of 1024 + 8 = 1032; the two monitors after it
        // are left out.
        for (int n = 0; n < 11; ++n)
            displays.addMonitor(1024 * n, 0, { 1024 + n, 768, 32, 60 }, {}, n == 4);
        DisplayFrame frame(800, 600);
        EXPECT_EQ(9, frame.getMonitorCount());
        EXPECT_EQ(5, frame.getPrimaryMonitor());
        EXPECT_STREQ("\\\\.\\DISPLAY9", frame.getMonitorInfo(9).szDevice);
        EXPECT_EQ(1032u, frame.getStartMode(9).dmPelsWidth);
        EXPECT_EQ(0, frame.getMonitorInfo(0).szDevice[0]);   // entry 0 stays unused
    }
    {
        // A monitor the system tells nothing of is passed over; the next takes its number.
        FakeDisplays displays;
        displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, {}, true);
        FakeDisplays::Monitor nameless = { "", { 1024, 0, 2048, 768 }, { 1024, 768, 32, 60 }, {}, false };
        displays.addMonitor(nameless);
        displays.addMonitor(2048, 0, { 1280, 1024, 16, 75 }, {}, false);
        DisplayFrame frame(800, 600);
        EXPECT_EQ(2, frame.getMonitorCount());
        // The frame's numbers close the gap while the device keeps its own name, so a monitor's
        // number can differ from the digit in its device name.
        EXPECT_STREQ("\\\\.\\DISPLAY3", frame.getMonitorInfo(2).szDevice);
        EXPECT_EQ(1280u, frame.getStartMode(2).dmPelsWidth);
        EXPECT_EQ(16u, frame.getStartMode(2).dmBitsPerPel);
        EXPECT_EQ(75u, frame.getStartMode(2).dmDisplayFrequency);
        // The rectangle's monitor by device name, the primary for a place on none.
        EXPECT_EQ(2, frame.getRectMonitor({ 2100, 10, 2200, 100 }, nullptr));
        EXPECT_EQ(1, frame.getRectMonitor({ -500, -500, -400, -400 }, nullptr));
    }
}

// The same-shape filter compares with the monitor's starting mode in shape, depth and rate. Here
// 1280x720 fails on shape, 1024x768/16/60 on depth and 1024x768/32/75 on rate, while 1280x960
// passes because 1280 * 768 equals 960 * 1024. The view filter drops just 640x480, and the
// combined filter applies both.
TEST(FCDesertDisplayModes, ListedModesByFilter)
{
    FakeDisplays displays;
    // 800 x 600 is given twice with the same depth and rate, and the expected lists hold it once.
    displays.addMonitor(0, 0, { 1024, 768, 32, 60 },
        { { 640, 480, 32, 60 }, { 800, 600, 32, 60 }, { 800, 600, 32, 60 }, { 1024, 768, 32, 60 },
            { 1280, 720, 32, 60 }, { 1280, 960, 32, 60 }, { 1024, 768, 16, 60 }, { 1024, 768, 32, 75 } },
        true);
    // The starting rate is 0, so modes at 75 and at 60 both pass. 640 x 512 has the same 5:4 shape
    // as 1280 x 1024.
    displays.addMonitor(1024, 0, { 1280, 1024, 32, 0 }, { { 1280, 1024, 32, 75 }, { 640, 512, 32, 60 } }, false);
    DisplayFrame frame(800, 600);
    struct Case {
        int monitor;
        int filter;
        const char* modes;
    };
    const Case cases[] = {
        { 1, FCDesert::modesAll,
            "640x480/32/60 800x600/32/60 1024x768/32/60 1280x720/32/60 1280x960/32/60 1024x768/16/60 1024x768/32/75" },
        { 1, FCDesert::modesSameShape, "640x480/32/60 800x600/32/60 1024x768/32/60 1280x960/32/60" },
        { 1, FCDesert::modesHoldingView,
            "800x600/32/60 1024x768/32/60 1280x720/32/60 1280x960/32/60 1024x768/16/60 1024x768/32/75" },
        { 1, FCDesert::modesSameShapeHoldingView, "800x600/32/60 1024x768/32/60 1280x960/32/60" },
        { 7, FCDesert::modesSameShapeHoldingView, "800x600/32/60 1024x768/32/60 1280x960/32/60" },   // the primary
        { 2, FCDesert::modesSameShape, "1280x1024/32/75 640x512/32/60" },   // a rate of 0 matches any
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.monitor) + " filter " + std::to_string(c.filter));
        FCNList<FCDesert::DEV_INFO_> list;
        list.addTail({ 8, 1, 1, 0, 0 });   // emptied first
        int count = frame.listDisplayModes(list, c.monitor, c.filter);
        EXPECT_EQ(list.count(), count);
        EXPECT_EQ(c.modes, listed(list));
    }
}

// Modes that hold the view are compared by area, and an equal area does not replace an earlier
// pick: 1000 x 800 and 800 x 1000 both come to 800000, so the first stays. Being one pixel short
// is enough to fail, as 799 x 600 does for 800 x 600.
TEST(FCDesertDisplayModes, PickedModeIsTheSmallestHoldingTheView)
{
    FakeDisplays displays;
    displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, {}, true);
    struct Case {
        int viewWidth;
        int viewHeight;
        std::vector<FCDesert::DEV_INFO_> modes;
        const char* picked;   // null: none
    };
    const Case cases[] = {
        { 800, 600, { { 32, 1280, 720, 0, 60 }, { 32, 1024, 768, 0, 60 } }, "1024x768" },   // 786432 < 921600
        { 1280, 720, { { 32, 1024, 768, 0, 60 } }, nullptr },                              // too low
        { 1280, 720, { { 32, 1024, 768, 0, 60 }, { 32, 1920, 1080, 0, 60 }, { 32, 1280, 720, 0, 60 } }, "1280x720" },
        { 800, 600, { { 32, 1000, 800, 0, 60 }, { 32, 800, 1000, 0, 60 } }, "1000x800" },   // a tie: the first
        { 800, 600, { { 32, 800, 600, 0, 60 }, { 32, 800, 600, 0, 75 } }, "800x600" },      // the view's own size
        { 800, 600, { { 32, 640, 480, 0, 60 }, { 32, 799, 600, 0, 60 } }, nullptr },
        { 800, 600, { { 32, 12000, 10000, 0, 60 } }, nullptr },   // beyond the area bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewWidth) + "x" + std::to_string(c.viewHeight) + " " +
            (c.picked != nullptr ? c.picked : "none"));
        DisplayFrame frame(c.viewWidth, c.viewHeight);
        FCNList<FCDesert::DEV_INFO_> list;
        for (const FCDesert::DEV_INFO_& mode : c.modes)
            list.addTail(mode);
        int width = -1;
        int height = -1;
        bool found = frame.pickDisplayMode(list, width, height);
        EXPECT_EQ(c.picked != nullptr, found);
        // The size is compared only when a mode was found; nothing here settles what the two
        // outputs hold after a failure.
        if (c.picked != nullptr) {
            EXPECT_EQ(c.picked, std::to_string(width) + "x" + std::to_string(height));
        }
    }
}

TEST(FCDesertDisplayModes, FullScreenChangesTheModeForThisProcessAndRestoresIt)
{
    FakeDisplays displays;
    displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, { { 800, 600, 32, 60 }, { 1024, 768, 32, 60 } }, true);
    displays.addMonitor(1024, 0, { 1280, 1024, 32, 75 },
        { { 1280, 1024, 32, 75 }, { 1024, 768, 32, 75 }, { 800, 600, 32, 75 }, { 800, 600, 16, 75 } }, false);
    DisplayFrame frame(800, 600);
    // The full-screen monitor is the second one although the first is the primary, so the device
    // name in the requests shows which of them was followed.
    frame.m_gameMonitor = 2;
    // This rate goes into the request and so appears as 75 in the texts below.
    frame.m_fullscreenHz[2] = 75;

    // Without a configuration: the full-screen monitor's smallest mode holding the view.
    EXPECT_EQ(FCDesert::fullscreenAttempted, frame.enterFullscreenMode(false));
    EXPECT_TRUE(frame.isDisplayModeChanged());
    EXPECT_EQ(2, frame.getChangedMonitor());
    // The same mode is asked for twice, first as a test and then for real. The depth reads 0
    // because no screen depth has been set on the frame yet.
    EXPECT_EQ((std::vector<std::string>{ "\\\\.\\DISPLAY2 800x600 0 75 flags=" + test + " -> 0",
                  "\\\\.\\DISPLAY2 800x600 0 75 flags=" + fullscreen + " -> 0" }),
        changeTexts(displays));
    EXPECT_EQ(800, displays.presentMode(2).width);
    // While a change stands, another entry is turned away with its own answer.
    EXPECT_EQ(FCDesert::fullscreenAlreadyChanged, frame.enterFullscreenMode(false));

    // Forgets the requests so far, so that the comparison below sees the restoring one alone.
    displays.clearChanges();
    EXPECT_TRUE(frame.restoreDisplayMode());
    // Restoring goes back to the starting size, depth and rate in a single request without a test
    // before it.
    EXPECT_EQ((std::vector<std::string>{ "\\\\.\\DISPLAY2 1280x1024 32 75 flags=0 -> 0" }), changeTexts(displays));
    EXPECT_EQ(1280, displays.presentMode(2).width);
    EXPECT_FALSE(frame.isDisplayModeChanged());
    // With nothing left to undo, a second restore answers false.
    EXPECT_FALSE(frame.restoreDisplayMode());

    // The requested depth is the full-screen one.
    displays.clearChanges();
    // Set after the restore, because an entry is refused while the mode is still changed. The
    // monitor offers 800 x 600 at 16 bits, so the request can succeed.
    frame.m_screenDepth = 16;
    EXPECT_EQ(FCDesert::fullscreenAttempted, frame.enterFullscreenMode(false));
    EXPECT_EQ("\\\\.\\DISPLAY2 800x600 16 75 flags=" + fullscreen + " -> 0", changeTexts(displays).back());
    EXPECT_EQ(16, displays.presentMode(2).bitsPerPel);
    frame.restoreDisplayMode();
}

TEST(FCDesertDisplayModes, ConfiguredFullScreenModes)
{
    struct Case {
        const char* name;
        int viewWidth;
        int resolutionMode;
        int width;
        int height;
        uint32_t flags;
        // fullscreenAttempted says that a change was asked for, not that it worked: the rejected
        // case gives this answer too. isDisplayModeChanged tells the two apart.
        int answer;
        std::vector<std::string> changes;
    };
    const std::string one = "\\\\.\\DISPLAY1 ";
    // 1152 x 864 is not among the monitor's modes, so its test answers -2 and no setting request
    // follows. The last three cases make no request at all, not even a test.
    const Case cases[] = {
        { "user size", 800, UxWindowConfig::resolutionUser, 800, 600, 0, FCDesert::fullscreenAttempted,
            { one + "800x600 32 60 flags=" + test + " -> 0", one + "800x600 32 60 flags=" + fullscreen + " -> 0" } },
        { "rejected", 800, UxWindowConfig::resolutionUser, 1152, 864, 0, FCDesert::fullscreenAttempted,
            { one + "1152x864 32 60 flags=" + test + " -> -2" } },
        { "the present size", 800, UxWindowConfig::resolutionAuto, 1024, 768, 0, FCDesert::fullscreenNoChange, {} },
        { "resizable", 800, UxWindowConfig::resolutionUser, 800, 600, UxWindowConfig::flagResizable,
            FCDesert::fullscreenNoChange, {} },
        { "no change", 800, UxWindowConfig::resolutionNoChange, 800, 600, 0, FCDesert::fullscreenNoChange, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New displays for each case keep the recorded requests of one case out of the next.
        FakeDisplays displays;
        displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, { { 800, 600, 32, 60 }, { 1024, 768, 32, 60 } }, true);
        DisplayFrame frame(c.viewWidth, 600);
        frame.m_fullscreenHz[1] = 60;
        frame.useConfig(1, c.resolutionMode, c.width, c.height, c.flags);
        EXPECT_EQ(c.answer, frame.enterFullscreenMode(false));
        EXPECT_EQ(c.changes, changeTexts(displays));
        // The mode has changed if the last expected request is a full-screen one answered with 0.
        // The rejected case ends in a test answered with -2 and so counts as unchanged; the check
        // for an empty list must come first because back() needs an element.
        bool changed = !c.changes.empty() && c.changes.back().find(fullscreen + " -> 0") != std::string::npos;
        EXPECT_EQ(changed, frame.isDisplayModeChanged());
        EXPECT_EQ(changed, frame.restoreDisplayMode());
        // Holds in each case, either because the mode was restored or because it was not touched.
        EXPECT_EQ(1024, displays.presentMode(1).width);
    }
}

TEST(FCDesertDisplayModes, AViewNoModeHoldsChangesNothing)
{
    FakeDisplays displays;
    displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, { { 800, 600, 32, 60 }, { 1024, 768, 32, 60 } }, true);
    // Larger than both modes of the monitor, so there is nothing to pick.
    DisplayFrame frame(1600, 1200);
    EXPECT_EQ(FCDesert::fullscreenNoMode, frame.enterFullscreenMode(false));
    // Keeping the monitor's aspect ratio must not change the answer when no mode is large enough.
    frame.m_keepMonitorAspectRatio = true;
    EXPECT_EQ(FCDesert::fullscreenNoMode, frame.enterFullscreenMode(false));
    EXPECT_TRUE(displays.changes().empty());
    EXPECT_FALSE(frame.isDisplayModeChanged());
}

TEST(FCDesertDisplayModes, AnUnknownRateIsRestoredWithTheRestoreRate)
{
    struct Case {
        int restoreHz;
        const char* restored;
    };
    const Case cases[] = {
        { 75, "\\\\.\\DISPLAY1 1024x768 32 75 flags=0 -> 0" },
        { 0, "\\\\.\\DISPLAY1 1024x768 32 0 flags=0 -> 0" },   // the driver's own rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restoreHz);
        FakeDisplays displays;
        // The starting rate of 0 means it is not known, so restoring has to take the rate from
        // m_restoreHz.
        displays.addMonitor(0, 0, { 1024, 768, 32, 0 },
            { { 800, 600, 32, 60 }, { 1024, 768, 32, 60 }, { 1024, 768, 32, 75 } }, true);
        DisplayFrame frame(800, 600);
        frame.m_restoreHz[1] = c.restoreHz;
        // These two must hold before going on: without a change there is nothing to restore, and
        // the request read at index 0 below would not exist.
        ASSERT_EQ(FCDesert::fullscreenAttempted, frame.enterFullscreenMode(false));
        ASSERT_TRUE(frame.isDisplayModeChanged());
        displays.clearChanges();
        EXPECT_TRUE(frame.restoreDisplayMode());
        EXPECT_EQ((std::vector<std::string>{ c.restored }), changeTexts(displays));
        // The text shows a rate of 0 whether or not the request names one, so the field bit is
        // checked too. Without DM_DISPLAYFREQUENCY the driver is left to choose.
        bool rateNamed = (displays.changes().at(0).fields & DM_DISPLAYFREQUENCY) != 0;
        EXPECT_EQ(c.restoreHz != 0, rateNamed);
    }
}

TEST(FCDesertDisplayModes, TheSystemsDisplayWithItsOneMode)
{
    // The real calls: one monitor in one mode, which a full screen of the view keeps.
    DisplayFrame frame(800, 600);
    // This test needs a session with exactly one monitor, since the checks after it all concern
    // monitor 1.
    ASSERT_EQ(1, frame.getMonitorCount());
    const DEVMODEA& start = frame.getStartMode(1);
    EXPECT_EQ(static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN)), start.dmPelsWidth);
    EXPECT_EQ(static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN)), start.dmPelsHeight);
    FCNList<FCDesert::DEV_INFO_> modes;
    ASSERT_GE(frame.listDisplayModes(modes, 1, FCDesert::modesSameShapeHoldingView), 1);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(frame.pickDisplayMode(modes, width, height));
    // If the smallest suitable mode were another one, entering would switch the machine's display,
    // so the call is made only when the pick is the present mode.
    if (width == static_cast<int>(start.dmPelsWidth) && height == static_cast<int>(start.dmPelsHeight)) {
        EXPECT_EQ(FCDesert::fullscreenNoChange, frame.enterFullscreenMode(false));
    }

    // A size the display does not offer is tested, refused and never set.
    frame.useConfig(1, UxWindowConfig::resolutionUser, 1000, 700);
    // As with a refused mode on the fake displays, the answer is attempted while nothing has
    // changed and nothing can be restored.
    EXPECT_EQ(FCDesert::fullscreenAttempted, frame.enterFullscreenMode(false));
    EXPECT_FALSE(frame.isDisplayModeChanged());
    EXPECT_FALSE(frame.restoreDisplayMode());
    EXPECT_EQ(static_cast<int>(start.dmPelsWidth), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(nullptr, displaysystem::current().findDesktopListView());
}
