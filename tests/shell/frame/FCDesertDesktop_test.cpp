#include "shell/frame/FCDesert.h"

#include "shell/display/DesktopIconTransfer.h"

#include "support/FakeDisplays.h"
#include "support/GameProcess.h"
#include "support/HostTestWindows.h"
#include "support/TestPaths.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::FakeDisplays;

namespace {

// The main frame without its window, over displays of the test's making.
class DesktopFrame : public FCDesert {
public:
    DesktopFrame() : FCDesert(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL) { readMonitorTables(); }
    using FCDesert::m_recordCount;
    using FCDesert::m_recordIndex;
    using FCDesert::m_restoreIcons;
    using FCDesert::m_restoreWindows;
};

// A top-level window of this thread that never takes the activation from another program.
class TestWindow {
public:
    TestWindow(const char* title, RECT place, HWND owner = nullptr, const char* className = "STATIC")
        : m_window(CreateWindowExA(WS_EX_NOACTIVATE, className, title, WS_POPUP, place.left, place.top,
              place.right - place.left, place.bottom - place.top, owner, nullptr, nullptr, nullptr))
    {
        ShowWindow(m_window, SW_SHOWNOACTIVATE);
    }
    ~TestWindow() { DestroyWindow(m_window); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND get() const { return m_window; }
    RECT rect() const
    {
        RECT rect = {};
        GetWindowRect(m_window, &rect);
        return rect;
    }
    void moveTo(int x, int y) const { SetWindowPos(m_window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }

private:
    HWND m_window;   // owned
};

// A list view of icons standing in for the desktop's, with an icon at each point.
class IconView {
public:
    explicit IconView(const std::vector<POINT>& points)
        : m_host("icons", { 0, 0, 400, 300 })
    {
        INITCOMMONCONTROLSEX controls = { sizeof controls, ICC_LISTVIEW_CLASSES };
        InitCommonControlsEx(&controls);
        m_view = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_ICON, 0, 0, 400, 300, m_host.get(),
            nullptr, nullptr, nullptr);
        for (const POINT& point : points)
            add(point);
        // The view lays its icons out once its first messages have run: places given
        // before would be lost.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        for (size_t index = 0; index < points.size(); ++index)
            place(static_cast<int>(index), points[index]);
    }

    HWND get() const { return m_view; }
    void add(POINT point)
    {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = count();
        item.pszText = const_cast<char*>("icon");
        int index = static_cast<int>(SendMessageA(m_view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        place(index, point);
    }
    void place(int index, POINT point) const
    {
        SendMessageA(m_view, LVM_SETITEMPOSITION, index, MAKELPARAM(point.x, point.y));
    }
    int count() const { return static_cast<int>(SendMessageA(m_view, LVM_GETITEMCOUNT, 0, 0)); }
    POINT position(int index) const
    {
        POINT point = {};
        SendMessageA(m_view, LVM_GETITEMPOSITION, index, reinterpret_cast<LPARAM>(&point));
        return point;
    }

private:
    TestWindow m_host;
    HWND m_view;   // owned by the host window
};

bool samePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

bool sameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

void addOneMonitor(FakeDisplays& displays)
{
    displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, { { 800, 600, 32, 60 }, { 1024, 768, 32, 60 } }, true);
}

using hosttest::HostWindows;

} // namespace

TEST(FCDesertDesktop, IconsArePutBackOnlyWhileTheirNumberHolds)
{
    FakeDisplays displays;
    addOneMonitor(displays);
    const std::vector<POINT> start = { { 10, 20 }, { 90, 20 }, { 170, 40 } };
    IconView icons(start);
    ASSERT_TRUE(samePoint(start[2], icons.position(2)));
    displays.setDesktopListView(icons.get());
    DesktopFrame frame;

    ASSERT_TRUE(frame.saveDesktopIcons());
    icons.place(0, { 200, 200 });
    icons.place(2, { 250, 120 });
    frame.restoreDesktopIcons();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(samePoint(start[i], icons.position(i))) << i;

    // An icon more, and the indexes name other icons: nothing is moved.
    ASSERT_TRUE(frame.saveDesktopIcons());
    icons.place(0, { 200, 200 });
    icons.add({ 300, 10 });
    frame.restoreDesktopIcons();
    EXPECT_TRUE(samePoint({ 200, 200 }, icons.position(0)));
    frame.restoreDesktopIcons();   // nothing left to put back
    EXPECT_TRUE(samePoint({ 200, 200 }, icons.position(0)));

    // Switched off, nothing is saved; without a list view or icons nothing can be.
    frame.m_restoreIcons = false;
    EXPECT_TRUE(frame.saveDesktopIcons());
    icons.place(1, { 5, 5 });
    frame.restoreDesktopIcons();
    EXPECT_TRUE(samePoint({ 5, 5 }, icons.position(1)));
    frame.m_restoreIcons = true;
    displays.setDesktopListView(nullptr);
    EXPECT_FALSE(frame.saveDesktopIcons());
    IconView empty({});
    displays.setDesktopListView(empty.get());
    EXPECT_FALSE(frame.saveDesktopIcons());
}

TEST(FCDesertDesktop, IconPositionsPassThroughASharedMapping)
{
    IconView icons({ { 12, 34 }, { 56, 78 } });
    POINT read[2] = {};
    FCString failure;
    ASSERT_TRUE(desktopicons::readThroughMapping(icons.get(), read, 2, failure)) << failure.text();
    EXPECT_TRUE(samePoint({ 56, 78 }, read[1]));
    EXPECT_EQ(4096u, desktopicons::transferBytes(2));
    EXPECT_EQ(8u * 600 + 8, desktopicons::transferBytes(600));

    // A mapping of that name held by someone else is not written into.
    HANDLE held = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "memTelvaneInfoDesertTemp");
    ASSERT_NE(nullptr, held);
    EXPECT_FALSE(desktopicons::readThroughMapping(icons.get(), read, 2, failure));
    EXPECT_STREQ("アイコン位置保存用のメモリがマップできません。\n指定された名称は、すでに存在しています。", failure.text());
    CloseHandle(held);
}

TEST(FCDesertDesktop, WindowsTakingPartAreRecordedAndPutBack)
{
    FakeDisplays displays;
    addOneMonitor(displays);
    DesktopFrame frame;
    TestWindow first("first", { 10, 10, 110, 60 });
    TestWindow second("second", { 200, 10, 300, 60 });
    TestWindow minimised("minimised", { 400, 10, 500, 60 });
    ShowWindow(minimised.get(), SW_SHOWMINNOACTIVE);
    TestWindow owned("owned", { 10, 200, 110, 260 }, first.get());
    TestWindow untitled("", { 200, 200, 300, 260 });
    TestWindow hidden("hidden", { 400, 200, 500, 260 });
    ShowWindow(hidden.get(), SW_HIDE);
    const RECT firstPlace = first.rect();
    const RECT secondPlace = second.rect();
    const RECT ownedPlace = owned.rect();

    frame.rememberWindows();
    EXPECT_EQ(3 + 8, frame.m_recordCount);   // the three taking part and room for more
    EXPECT_EQ(2, frame.m_recordIndex);       // the minimised one is not recorded
    first.moveTo(500, 500);
    second.moveTo(600, 400);
    owned.moveTo(700, 300);
    SetWindowTextA(second.get(), "renamed");   // no longer the window recorded
    ShowWindow(minimised.get(), SW_SHOWNOACTIVATE);
    const RECT minimisedPlace = minimised.rect();
    frame.restoreWindows();
    EXPECT_TRUE(sameRect(firstPlace, first.rect()));
    EXPECT_FALSE(sameRect(secondPlace, second.rect()));
    EXPECT_FALSE(sameRect(ownedPlace, owned.rect()));
    EXPECT_TRUE(sameRect(minimisedPlace, minimised.rect()));

    // Put back once: the records are gone.
    first.moveTo(450, 450);
    frame.restoreWindows();
    EXPECT_FALSE(sameRect(firstPlace, first.rect()));

    // Switched off, nothing is recorded.
    frame.m_restoreWindows = false;
    frame.rememberWindows();
    frame.restoreWindows();
    EXPECT_FALSE(sameRect(firstPlace, first.rect()));
}

TEST(FCDesertDesktop, TheRestoreLooksAtNoMoreWindowsThanWereCountedAndSpare)
{
    FakeDisplays displays;
    addOneMonitor(displays);
    DesktopFrame frame;
    TestWindow recorded("recorded", { 10, 10, 110, 60 });
    const RECT place = recorded.rect();
    frame.rememberWindows();
    ASSERT_EQ(1 + 8, frame.m_recordCount);
    recorded.moveTo(300, 300);
    // Nine windows that came since lie above it: the pass ends before it reaches the
    // recorded one.
    std::vector<std::unique_ptr<TestWindow>> newer;
    for (int n = 0; n < 9; ++n)
        newer.emplace_back(new TestWindow(("newer " + std::to_string(n)).c_str(), { 20 * n, 400, 20 * n + 10, 410 }));
    frame.restoreWindows();
    EXPECT_FALSE(sameRect(place, recorded.rect()));

    // Eight above it: the ninth window looked at is the recorded one.
    newer.clear();
    recorded.moveTo(0, 0);
    frame.rememberWindows();
    recorded.moveTo(300, 300);
    for (int n = 0; n < 8; ++n)
        newer.emplace_back(new TestWindow(("newer " + std::to_string(n)).c_str(), { 20 * n, 400, 20 * n + 10, 410 }));
    frame.restoreWindows();
    EXPECT_EQ(0, recorded.rect().left);
}

TEST(FCDesertDesktop, ACrashPutsBackTheModeTheIconsAndTheWindows)
{
    // The program changes the mode of its own displays, records this process's windows and
    // icons, and crashes; its crash guard puts everything back.
    std::vector<POINT> start = { { 10, 20 }, { 90, 20 } };
    IconView icons(start);
    TestWindow window("aside", { 40, 40, 140, 90 });
    const RECT place = window.rect();
    const std::string log = testsupport::scratchDir() + "\\changes.log";
    const std::string id = std::to_string(GetCurrentProcessId());
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, ("DisplayCrashReady" + id).c_str());
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, ("DisplayCrashGo" + id).c_str());
    testsupport::GameProcess program(testsupport::exeDir() + "\\display_crash_program.exe",
        "\"" + log + "\" " + id + " " + std::to_string(reinterpret_cast<UINT_PTR>(icons.get())),
        testsupport::exeDir());
    ASSERT_TRUE(program.started());
    // The program reads the icons through this thread's list view: messages are served
    // while waiting.
    ASSERT_TRUE(HostWindows::pumpUntil([&] { return WaitForSingleObject(ready, 0) == WAIT_OBJECT_0; }, 30000));

    window.moveTo(500, 300);
    icons.place(0, { 200, 100 });
    SetEvent(go);
    EXPECT_TRUE(HostWindows::pumpUntil([&] { return program.waitForExit(0); }, 30000));
    EXPECT_EQ(7u, program.exitCode());
    EXPECT_TRUE(HostWindows::pumpUntil([&] { return sameRect(place, window.rect()); }, 5000));
    EXPECT_TRUE(samePoint(start[0], icons.position(0)));
    std::string changes = testsupport::readFileBytes(log);
    EXPECT_EQ("\\\\.\\DISPLAY1 800x600 0 0 flags=" + std::to_string(CDS_TEST) + " -> 0\n" +
            "\\\\.\\DISPLAY1 800x600 0 0 flags=" + std::to_string(CDS_FULLSCREEN) + " -> 0\n" +
            "\\\\.\\DISPLAY1 1024x768 32 60 flags=0 -> 0\n",
        changes);
    CloseHandle(ready);
    CloseHandle(go);
}
