#include "shell/frame/FCDesert.h"

#include "shell/entry/AppStrings.h"
#include "shell/frame/DesertMessages.h"
#include "shell/client/FCDesertClient.h"
#include "shell/entry/RunModeFlags.h"
#include "support/SettingsTestFiles.h"
#include "shell/entry/StartupSettings.h"
#include "shell/settings/SystemSeTable.h"

#include "engine/layers/FCLayerViewport.h"
#include "engine/viewport/FCViewport24.h"
#include "engine/host/FCOasys.h"
#include "engine/scenario/FCScenario.h"

#include "graphics/surface/FCVSurface24.h"

#include "core/threads/OwnMessages.h"

#include "support/DesertFrameRun.h"
#include "support/DialogDriver.h"
#include "support/DisplayCursor.h"
#include "support/FakeDisplays.h"
#include "support/ForeignSender.h"
#include "support/HostTestWindows.h"
#include "support/ListViewDriving.h"
#include "support/TestPaths.h"

#include "resources/resource.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Profile = testsupport::DesertProfile;
using FrameRun = testsupport::DesertFrameRun;

const char* const windowSettingsTitle = "ウィンドウ/フルスクリーンの設定";

Profile withoutUserFolder()
{
    Profile profile;
    profile.setting.clear();
    return profile;
}

Profile settingLines(const char* lines)
{
    Profile profile;
    profile.setting += lines;
    return profile;
}

// The entries from the frame's first separator on: "-" a separator, "[text]" a submenu
// (with "/grey" when greyed), else the command id.
std::vector<std::string> addedEntries(HWND window)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    std::vector<std::string> entries;
    bool started = false;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STATE;
        GetMenuItemInfoA(menu, position, TRUE, &info);
        if ((info.fType & MFT_SEPARATOR) && info.wID == 0xFFFF)
            started = true;
        if (!started)
            continue;
        std::string entry;
        if (info.fType & MFT_SEPARATOR) {
            entry = "-";
        } else if (info.hSubMenu != nullptr) {
            char text[128] = {};
            GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
            entry = std::string("[") + text + "]";
        } else {
            entry = std::to_string(info.wID);
        }
        if ((info.fState & MFS_GRAYED) && !(info.fType & MFT_SEPARATOR))
            entry += "/grey";
        entries.push_back(entry);
    }
    return entries;
}

std::string joined(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += (text.empty() ? "" : " ") + entry;
    return text;
}

// Runs this thread's messages until the frame's display state is the one asked for, or the
// time runs out (the scenario meanwhile waits for input).
bool pumpUntilDisplayState(const FCDesert& frame, int state)
{
    return hosttest::HostWindows::pumpUntil([&] { return frame.getDisplayState() == state; });
}

SIZE clientSize(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    return { client.right - client.left, client.bottom - client.top };
}

void putSceneOnClipboard(HWND owner, const std::string& bytes)
{
    UINT format = RegisterClipboardFormatA("TelvaneSceneName");
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // Exactly the bytes: no terminating zero unless the text brings one.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    CopyMemory(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    SetClipboardData(format, block);
    CloseClipboard();
}

// An editor message window that answers the forwarded message with wParam + lParam.
LRESULT CALLBACK addingEditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == desertEditorForward)
        return static_cast<LRESULT>(wParam + lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

TEST(FCDesert, SystemMenuEntriesFollowTheScenarioPathAndDebugFlag)
{
    struct Case {
        const char* commandLine;
        const char* setting;
        const char* release;
        const char* entries;
    };
    const Case cases[] = {
        { "", "DPMODE=1\r\n", "", "- [ウィンドウのサイズ (&W)indow] 40007 - 40002" },
        { "/C scenario.hbx", "DPMODE=1\r\n", "",
          "- [ウィンドウのサイズ (&W)indow] 40007 40005 40001 [SIZE for Developer] - 40002" },
        { "scenario.hbx", "", "",   // a bare value is the scenario path too; DPMODE 0 is not resizable
          "- [ウィンドウのサイズ (&W)indow]/grey 40007 40005 40001 [SIZE for Developer]/grey - 40002" },
        { "", "DPMODE=1\r\n", "debug=1\r\n", "- [ウィンドウのサイズ (&W)indow] 40007 40005 - 40002" },
        { "/E 1", "DPMODE=1\r\n", "", "" },   // the layout editor keeps the plain menu
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        Profile profile = settingLines(c.setting);
        profile.release = c.release;
        FrameRun run("menu" + std::to_string(index++), c.commandLine, profile);
        ASSERT_TRUE(run.created());
        EXPECT_EQ(c.entries, joined(addedEntries(run.window())));
    }
}

// A point on the frame's caption icon, where a click opens the system menu: the middle of
// the points that answer HTSYSMENU; (-1, -1) when none does.
POINT systemMenuIcon(HWND frame)
{
    RECT window = {};
    GetWindowRect(frame, &window);
    RECT hits = {LONG_MAX, LONG_MAX, -1, -1};
    for (int y = window.top; y < window.top + 64; ++y) {
        for (int x = window.left; x < window.left + 64; ++x) {
            if (SendMessageA(frame, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTSYSMENU)
                continue;
            hits = {std::min<LONG>(hits.left, x), std::min<LONG>(hits.top, y), std::max<LONG>(hits.right, x),
                std::max<LONG>(hits.bottom, y)};
        }
    }
    if (hits.right < 0)
        return {-1, -1};
    return {(hits.left + hits.right) / 2, (hits.top + hits.bottom) / 2};
}

// The double-click time of this process for a scope.
class DoubleClickTime {
public:
    explicit DoubleClickTime(UINT ms) : m_previous(GetDoubleClickTime())
    {
        SystemParametersInfoA(SPI_SETDOUBLECLICKTIME, ms, nullptr, 0);
    }
    ~DoubleClickTime() { SystemParametersInfoA(SPI_SETDOUBLECLICKTIME, m_previous, nullptr, 0); }
    DoubleClickTime(const DoubleClickTime&) = delete;
    DoubleClickTime& operator=(const DoubleClickTime&) = delete;

private:
    UINT m_previous;
};

// The standard entries of the system menu that the frame greyed before the menu opened:
// WM_INITMENUPOPUP comes first, and the platform's own menu code may set them again after.
struct OpeningStates {
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == GetSystemMenu(window, FALSE))
            s_greyed = greyedEntries(reinterpret_cast<HMENU>(wParam));
        return CallWindowProcA(s_previous, window, message, wParam, lParam);
    }
    static std::string greyedEntries(HMENU menu)
    {
        const std::pair<UINT, const char*> entries[] = {{SC_RESTORE, "restore"}, {SC_MOVE, "move"},
            {SC_SIZE, "size"}, {SC_MINIMIZE, "minimize"}, {SC_MAXIMIZE, "maximize"}, {SC_CLOSE, "close"}};
        std::string greyed;
        for (const auto& entry : entries) {
            if ((GetMenuState(menu, entry.first, MF_BYCOMMAND) & MF_GRAYED) != 0)
                greyed += std::string(greyed.empty() ? "" : " ") + entry.second;
        }
        return greyed;
    }
    static WNDPROC s_previous;   // the frame's procedure
    static std::string s_greyed;
};
WNDPROC OpeningStates::s_previous = nullptr;
std::string OpeningStates::s_greyed;

// The tracked menu, seen from a thread of its own: where it showed, and its close by Escape
// after a pause.
class TrackedMenuWatch {
public:
    explicit TrackedMenuWatch(DWORD pauseMs) : m_thread([this, pauseMs] { watch(pauseMs); }) {}
    ~TrackedMenuWatch()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    TrackedMenuWatch(const TrackedMenuWatch&) = delete;
    TrackedMenuWatch& operator=(const TrackedMenuWatch&) = delete;

    bool shown()
    {
        m_thread.join();
        return m_shown;
    }
    POINT corner() const { return m_corner; }

private:
    void watch(DWORD pauseMs)
    {
        HWND popup = nullptr;
        for (int i = 0; i < 2000 && popup == nullptr; ++i) {
            popup = FindWindowA("#32768", nullptr);
            DWORD process = 0;
            GetWindowThreadProcessId(popup, &process);
            if (popup == nullptr || !IsWindowVisible(popup) || process != GetCurrentProcessId()) {
                popup = nullptr;
                Sleep(5);
            }
        }
        if (popup == nullptr)
            return;
        m_shown = true;
        RECT rect = {};
        GetWindowRect(popup, &rect);
        m_corner = {rect.left, rect.top};
        Sleep(pauseMs);
        PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    }

    bool m_shown = false;
    POINT m_corner = {};
    std::thread m_thread;   // last: it starts at construction
};

TEST(FCDesert, TheSystemMenuGreysItsEntriesByTheStateAndASecondClickOnItsIconCloses)
{
    FrameRun run("system-menu", "", Profile());
    ASSERT_TRUE(run.created());
    const HWND frame = run.window();
    const POINT icon = systemMenuIcon(frame);
    ASSERT_NE(-1, icon.x);
    POINT origin = {0, 0};
    ClientToScreen(frame, &origin);
    const POINT away = {GetSystemMetrics(SM_CXSCREEN) - 8, GetSystemMetrics(SM_CYSCREEN) - 8};
    ASSERT_NE(HTSYSMENU, run.send(WM_NCHITTEST, 0, MAKELPARAM(away.x, away.y)));
    OpeningStates::s_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OpeningStates::procedure)));
    // Long enough for a loaded machine to show and close the menu within it.
    const DoubleClickTime doubleClick(2000);
    struct Case {
        const char* what;
        void (FCDesert::*state)();
        bool byMouse;    // a click on the icon, else Alt+Space
        POINT cursor;    // while the menu is open
        DWORD pauseMs;   // from its showing to its close
        bool closes;
        const char* greyed;
    };
    const Case cases[] = {
        {"windowed, closed on the icon", &FCDesert::setStateWindowed, true, icon, 0, true, "restore"},
        {"maximised, closed away", &FCDesert::setStateMaximized, true, away, 0, false, "move size maximize"},
        {"minimised, closed away", &FCDesert::setStateMinimized, true, away, 0, false, "move size minimize"},
        {"from the keyboard, closed on the icon", &FCDesert::setStateWindowed, false, icon, 0, false, "restore"},
        {"closed on the icon too late", &FCDesert::setStateWindowed, true, icon, 2500, false, "restore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (run.frame().*c.state)();
        ASSERT_TRUE(testsupport::putCursor(c.cursor));
        // The close asks first; the answer keeps the game.
        std::unique_ptr<testsupport::DialogDriver> question;
        if (c.closes)
            question = std::make_unique<testsupport::DialogDriver>(testsupport::DialogDriver::press(IDNO), 15000,
                "終了の確認");
        OpeningStates::s_greyed = "not opened";
        TrackedMenuWatch watch(c.pauseMs);
        if (c.byMouse)
            run.send(WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(icon.x, icon.y));
        else
            run.send(WM_SYSCOMMAND, SC_KEYMENU, ' ');
        ASSERT_TRUE(watch.shown());
        EXPECT_EQ(origin.x, watch.corner().x);
        EXPECT_EQ(origin.y, watch.corner().y);
        EXPECT_EQ(c.greyed, OpeningStates::s_greyed);
        EXPECT_EQ(c.closes, question != nullptr && question->sawDialog());
        EXPECT_TRUE(IsWindow(frame));
    }
    SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OpeningStates::s_previous));
    run.frame().setStateWindowed();
}

TEST(FCDesert, MenuItemsAreEnabledByMask)
{
    FrameRun run("enable", "", settingLines("DPMODE=1\r\n"));
    ASSERT_TRUE(run.created());
    const int all = FCDesert::itemWindowSettings | FCDesert::itemSizeSubmenu | FCDesert::itemAbout;
    EXPECT_EQ(all, run.frame().enableSystemMenuItems(0, all));
    EXPECT_EQ("- [ウィンドウのサイズ (&W)indow]/grey 40007/grey - 40002/grey", joined(addedEntries(run.window())));
    EXPECT_EQ(0, run.frame().enableSystemMenuItems(FCDesert::itemAbout, FCDesert::itemAbout));
    EXPECT_EQ(FCDesert::itemAbout, run.frame().enableSystemMenuItems(all, all));
    EXPECT_EQ("- [ウィンドウのサイズ (&W)indow] 40007 - 40002", joined(addedEntries(run.window())));
}

TEST(FCDesert, SizePresetsScaleTheView)
{
    FrameRun run("presets", "", settingLines("DPMODE=1\r\n"));
    ASSERT_TRUE(run.created());
    struct Case {
        int command;
        LONG width;
        LONG height;
    };
    const Case cases[] = {
        { IDM_SIZE_HALF, 400, 300 },
        { IDM_SIZE_QUARTER, 200, 150 },
        { IDM_SIZE_1024X600, 1024, 600 },   // whatever the view
        { IDM_SIZE_X1, 800, 600 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        run.send(WM_SYSCOMMAND, c.command, 0);
        SIZE size = clientSize(run.window());
        EXPECT_EQ(c.width, size.cx);
        EXPECT_EQ(c.height, size.cy);
    }
    // The frame can shrink to a 16 by 12 client area.
    MINMAXINFO limits = {};
    run.send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT frame = {};
    GetWindowRect(run.window(), &frame);
    EXPECT_EQ(frame.right - frame.left - 800 + 16, limits.ptMinTrackSize.x);
    EXPECT_EQ(frame.bottom - frame.top - 600 + 12, limits.ptMinTrackSize.y);
}

TEST(FCDesert, AFixedFrameOnlyMovesAtItsBorders)
{
    struct Case {
        bool userFolder;      // with one, the stored configuration decides; without, the one made at start
        const char* setting;
        const char* option;
        LRESULT rightBorder;
    };
    const Case cases[] = {
        { true, "DPMODE=0\r\n", "resize=1\r\n", HTBORDER },
        { true, "DPMODE=1\r\n", "resize=0\r\n", HTRIGHT },
        { false, "DPMODE=1\r\n", "resize=0\r\n", HTBORDER },
        { false, "", "resize=1\r\n", HTBORDER },   // a configuration in force outweighs the run mode
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + c.option);
        Profile profile = c.userFolder ? Profile() : withoutUserFolder();
        profile.setting += c.setting;
        profile.option = c.option;
        FrameRun run("hit" + std::to_string(index++), "", profile);
        ASSERT_TRUE(run.created());
        RECT frame = {};
        GetWindowRect(run.window(), &frame);
        LPARAM rightEdge = MAKELPARAM(frame.right - 2, (frame.top + frame.bottom) / 2);
        EXPECT_EQ(c.rightBorder, run.send(WM_NCHITTEST, 0, rightEdge));
        LPARAM caption = MAKELPARAM((frame.left + frame.right) / 2, frame.top + GetSystemMetrics(SM_CYSIZEFRAME) + 4);
        EXPECT_EQ(HTCAPTION, run.send(WM_NCHITTEST, 0, caption));
    }
}

TEST(FCDesert, AMaximisedFixedFrameCoversTheMonitorWithItsClientArea)
{
    FrameRun run("maximise", "", settingLines("DPMODE=0\r\n"));
    ASSERT_TRUE(run.created());
    run.send(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_EQ(FCDesert::stateMaximized, run.frame().getDisplayState());
    POINT origin = { 0, 0 };
    ClientToScreen(run.window(), &origin);
    SIZE size = clientSize(run.window());
    EXPECT_EQ(0, origin.x);
    EXPECT_EQ(0, origin.y);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), size.cx);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), size.cy);

    // Minimised from full screen, a restore returns to it.
    run.send(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(FCDesert::stateMinimized, run.frame().getDisplayState());
    run.send(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(FCDesert::stateMaximized, run.frame().getDisplayState());
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), clientSize(run.window()).cx);

    run.send(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(FCDesert::stateWindowed, run.frame().getDisplayState());
    EXPECT_EQ(800, clientSize(run.window()).cx);

    // Alt+Enter goes through the client window, which posts the command to the frame.
    EXPECT_EQ(1, run.send(WM_SYSKEYDOWN, VK_RETURN, 0x20000000));
    EXPECT_TRUE(pumpUntilDisplayState(run.frame(), FCDesert::stateMaximized));
    run.send(WM_SYSKEYDOWN, VK_RETURN, 0x20000000);
    EXPECT_TRUE(pumpUntilDisplayState(run.frame(), FCDesert::stateWindowed));

    // A second instance's 128 brings a minimised frame back.
    run.send(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(IsIconic(run.window()));
    EXPECT_EQ(0, run.send(desertActivate, activateBringToFront, 0));
    EXPECT_FALSE(IsIconic(run.window()));
}

TEST(FCDesert, FullScreenOnTheConfiguredMonitorChangesItsModeAndRestoresIt)
{
    testsupport::FakeDisplays displays;
    displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, { { 1024, 768, 32, 60 } }, true);
    displays.addMonitor(1024, 0, { 1280, 1024, 32, 60 }, { { 800, 600, 32, 60 }, { 1280, 1024, 32, 60 } }, false);
    Profile profile;
    // Monitor 2: valid, fixed size, user resolution 800 x 600, balance scaling.
    profile.userSettings = "defwin=2\nwincnf2=0,133248,2,800,600,0,0,0\n";
    FrameRun run("fullscreen", "", profile);
    ASSERT_TRUE(run.created());
    ASSERT_EQ(2, run.frame().getCurrentConfig().m_monitor);
    const std::string change = "\\\\.\\DISPLAY2 800x600 32 0 flags=";
    const std::vector<std::string> entered = { change + std::to_string(CDS_TEST) + " -> 0",
        change + std::to_string(CDS_FULLSCREEN) + " -> 0" };
    const std::string restored = "\\\\.\\DISPLAY2 1280x1024 32 60 flags=0 -> 0";
    auto changes = [&displays] {
        std::vector<std::string> texts;
        for (const testsupport::FakeDisplays::Change& made : displays.changes())
            texts.push_back(testsupport::FakeDisplays::changeText(made));
        displays.clearChanges();
        return texts;
    };

    run.send(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_EQ(entered, changes());
    EXPECT_TRUE(run.frame().isDisplayModeChanged());
    POINT origin = { 0, 0 };
    ClientToScreen(run.window(), &origin);
    EXPECT_EQ(1024, origin.x);   // the client area covers monitor 2 in its new mode
    EXPECT_EQ(0, origin.y);
    EXPECT_EQ(800, clientSize(run.window()).cx);
    EXPECT_EQ(600, clientSize(run.window()).cy);

    run.send(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ((std::vector<std::string>{ restored }), changes());
    EXPECT_FALSE(run.frame().isDisplayModeChanged());

    // Minimised from full screen the mode goes back, and returns with the full screen.
    run.send(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    run.send(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ((std::vector<std::string>{ entered[0], entered[1], restored }), changes());
    run.send(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(entered, changes());
    EXPECT_EQ(FCDesert::stateMaximized, run.frame().getDisplayState());
    run.end();
    EXPECT_EQ((std::vector<std::string>{ restored }), changes());
    EXPECT_EQ(1280, displays.presentMode(2).width);
}

TEST(FCDesert, AResizableConfigurationShowsTheMainViewScaledOverTheClient)
{
    Profile profile;
    // Monitor 1: valid, resizable, keeping the aspect, no mode change, balance scaling.
    profile.userSettings = "defwin=1\nwincnf1=0,132227,1,0,0,0,0,0\n";
    FrameRun run("magnified", "", profile);
    ASSERT_TRUE(run.created());
    FCDesertClient* client = run.frame().getClient();
    auto view = std::make_unique<FCLayerViewport>(client->getHandle(), "main view", 0, 0, 800, 600);
    view->create(SW_SHOWNOACTIVATE);
    client->getHost()->getLaunchInfo()->m_mainLayerViewport = view.get();
    ASSERT_TRUE(pumpUntilDisplayState(run.frame(), FCDesert::stateWindowed));   // the size posted at creation

    // The scenario's start-up window state hands the configuration to the view.
    EXPECT_EQ(0, run.send(desertWindowState, desertWindowStateGuard, 0));
    ASSERT_NE(view->getHandle(), view->outputHwnd());
    EXPECT_EQ(FCLayerViewport::magnifyBilinear, view->m_magnifyMode);
    EXPECT_FALSE(IsWindowEnabled(view->getHandle()));

    // A larger frame stretches the output over the client at the view's shape.
    RECT frame = {};
    GetWindowRect(run.window(), &frame);
    SIZE client0 = clientSize(run.window());
    SetWindowPos(run.window(), nullptr, 0, 0, frame.right - frame.left - client0.cx + 960,
        frame.bottom - frame.top - client0.cy + 720, SWP_NOMOVE | SWP_NOZORDER);
    RECT output = {};
    GetWindowRect(view->outputHwnd(), &output);
    EXPECT_EQ(960, output.right - output.left);
    EXPECT_EQ(720, output.bottom - output.top);

    // A click there reaches the view at its own coordinates.
    view->m_inputEnabled = 1;
    view->clearInput();
    SendMessageA(view->outputHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(480, 360));
    FCLVMouseInput input;
    for (DWORD start = GetTickCount(); !view->popInput(input) && GetTickCount() - start < 5000;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(1);
    }
    EXPECT_EQ(1, input.m_kind);
    EXPECT_EQ(400, input.m_x);
    EXPECT_EQ(300, input.m_y);

    client->getHost()->getLaunchInfo()->m_mainLayerViewport = nullptr;
    view.reset();
    run.end();
}

TEST(FCDesert, AViewNamedAfterTheConfigurationWasAppliedIsScaledByTheNextSizePreset)
{
    Profile profile;
    profile.userSettings = "defwin=1\nwincnf1=0,132227,1,0,0,0,0,0\n";   // resizable, as above
    FrameRun run("named later", "", profile);
    ASSERT_TRUE(run.created());
    // The configuration went to the magnifier at creation, when the scenario had no view yet.
    ASSERT_TRUE(pumpUntilDisplayState(run.frame(), FCDesert::stateWindowed));
    FCDesertClient* client = run.frame().getClient();
    auto view = std::make_unique<FCLayerViewport>(client->getHandle(), "main view", 0, 0, 800, 600);
    view->create(SW_SHOWNOACTIVATE);
    // Left half red, right half blue.
    view->registerLayer(0, 800, 600, 0, 0, 800, 600, 0, 0, 800, 600, 0, 0, FCLayerSurface::keyNone, 16, -1,
        FCLayerViewport::register32Bit);
    view->m_layers[0].m_content.fill(0xFF0000, nullptr, nullptr);
    const FCRect right(400, 0, 800, 600);
    view->m_layers[0].m_content.fill(0x0000FF, &right, nullptr);
    view->showLayer(0, 255, -1);
    view->redrawLayer(-1, 1);
    client->getHost()->getLaunchInfo()->m_mainLayerViewport = view.get();

    for (const int command : {IDM_SIZE_HALF, IDM_SIZE_X1}) {
        SCOPED_TRACE(command);
        run.send(WM_SYSCOMMAND, command, 0);
        const SIZE size = clientSize(run.window());
        ASSERT_NE(view->getHandle(), view->outputHwnd()) << "the picture is scaled";
        RECT output = {};
        GetWindowRect(view->outputHwnd(), &output);
        EXPECT_EQ(size.cx, output.right - output.left);
        EXPECT_EQ(size.cy, output.bottom - output.top);
        // The whole picture, scaled to the output: its left half red, its right half blue.
        COLORREF leftHalf = 0, rightHalf = 0;
        hosttest::HostWindows::pumpUntil([&] {
            HDC dc = GetDC(view->outputHwnd());
            leftHalf = GetPixel(dc, size.cx / 4, size.cy / 2);
            rightHalf = GetPixel(dc, size.cx * 3 / 4, size.cy / 2);
            ReleaseDC(view->outputHwnd(), dc);
            return leftHalf == RGB(0xFF, 0, 0) && rightHalf == RGB(0, 0, 0xFF);
        });
        EXPECT_EQ(RGB(0xFF, 0, 0), leftHalf);
        EXPECT_EQ(RGB(0, 0, 0xFF), rightHalf);
    }

    client->getHost()->getLaunchInfo()->m_mainLayerViewport = nullptr;
    view.reset();
    run.end();
}

TEST(FCDesert, FullScreenShowsTheMainViewAtItsFittedSizeAndTheWindowUnscaled)
{
    testsupport::FakeDisplays displays;
    displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, { { 1024, 768, 32, 60 } }, true);
    displays.addMonitor(1024, 0, { 1920, 1080, 32, 60 }, { { 800, 600, 32, 60 }, { 1920, 1080, 32, 60 } }, false);
    Profile profile;
    // Monitor 2: valid, fixed size, keeping the aspect, the game's 800 x 600, balance scaling.
    profile.userSettings = "defwin=2\nwincnf2=0,131714,2,800,600,0,0,0\n";
    FrameRun run("fitted", "", profile);
    ASSERT_TRUE(run.created());
    // 800 x 600 shown on a wide monitor keeps its shape at 600 x 600 of the changed mode.
    ASSERT_EQ(600, run.frame().getCurrentConfig().m_fittedWidth);
    ASSERT_EQ(600, run.frame().getCurrentConfig().m_fittedHeight);
    FCDesertClient* client = run.frame().getClient();
    auto view = std::make_unique<FCLayerViewport>(client->getHandle(), "main view", 0, 0, 800, 600);
    view->create(SW_SHOWNOACTIVATE);
    client->getHost()->getLaunchInfo()->m_mainLayerViewport = view.get();
    // The client takes its place from the size the frame posts itself at creation.
    ASSERT_TRUE(pumpUntilDisplayState(run.frame(), FCDesert::stateWindowed));

    run.send(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_NE(view->getHandle(), view->outputHwnd());
    EXPECT_EQ(FCLayerViewport::magnifyBilinear, view->m_magnifyMode);
    RECT output = {};
    GetWindowRect(view->outputHwnd(), &output);
    EXPECT_EQ(600, output.right - output.left);
    EXPECT_EQ(600, output.bottom - output.top);
    EXPECT_EQ(600, clientSize(client->getHandle()).cx);

    // Windowed, the configuration scales nothing: the view takes its own input again.
    run.send(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(view->getHandle(), view->outputHwnd());
    EXPECT_TRUE(IsWindowEnabled(view->getHandle()));

    client->getHost()->getLaunchInfo()->m_mainLayerViewport = nullptr;
    view.reset();
    run.end();
}

TEST(FCDesert, SettingsAreWrittenAtClose)
{
    {
        FrameRun run("close", "", Profile());
        ASSERT_TRUE(run.created());
        run.end();
        std::string config = run.file("user\\config.zdk");
        for (const char* line : { "defwin=1\n", "fExpl=32,0,0,0,0\n", "sh=", "sw=", "sx=", "sy=", "wincnf1=",
                 "wincnf9=" })
            EXPECT_NE(std::string::npos, config.find(line)) << line << " in " << config;
        EXPECT_EQ(std::string::npos, config.find("fMaxLaunch")) << "written only with recmax";
    }
    {
        FrameRun run("close-system", "", withoutUserFolder());
        ASSERT_TRUE(run.created());
        run.end();
        std::string profile = run.file("ZEKO.ini");
        EXPECT_NE(std::string::npos, profile.find("[system]")) << profile;
        EXPECT_NE(std::string::npos, profile.find("sx=")) << profile;
        EXPECT_NE(std::string::npos, profile.find("sy=")) << profile;
    }
}

TEST(FCDesert, KeepAspectRatioToggleAndItsInformationMessage)
{
    FrameRun run("aspect", "", Profile());
    ASSERT_TRUE(run.created());
    {
        testsupport::DialogDriver driver([](HWND dialog) {
            SendDlgItemMessageA(dialog, IDC_DO_NOT_SHOW_AGAIN, BM_SETCHECK, BST_CHECKED, 0);
            testsupport::DialogDriver::press(IDOK)(dialog);
        });
        EXPECT_EQ(0, run.send(WM_SYSCOMMAND, IDM_KEEP_ASPECT_RATIO, 0));
        EXPECT_TRUE(driver.sawDialog());
        EXPECT_EQ("game Information", driver.title());
        EXPECT_NE(std::string::npos, driver.text().find("最大化時の画面モード"));
    }
    EXPECT_NE(std::string::npos, run.file("user\\config.zdk").find("keepMonitorAspectRatio=1"));
    run.send(WM_SYSCOMMAND, IDM_KEEP_ASPECT_RATIO, 0);
    EXPECT_NE(std::string::npos, run.file("user\\config.zdk").find("keepMonitorAspectRatio=0"));
    // Suppressed now: no dialog (the watchdog would fail a stray one).
    run.send(WM_SYSCOMMAND, IDM_KEEP_ASPECT_RATIO, 0);
    EXPECT_NE(std::string::npos, run.file("user\\config.zdk").find("keepMonitorAspectRatio=1"));
    run.end();
    EXPECT_NE(std::string::npos, run.file("user\\config.zdk").find("fExpl=32,64,0,0,0\n"));
}

TEST(FCDesert, SoundEffectTableRequestsTakeOnlyTheHostsTable)
{
    FrameRun run("sound", "", Profile());
    ASSERT_TRUE(run.created());
    FCOasys& host = *run.frame().getClient()->getHost();
    FCOasysLaunchInfo* launch = run.frame().getOasysSettings();
    ASSERT_NE(nullptr, launch);
    SystemSeTable table;
    table.m_slots[3].m_flags = SystemSeTable::flagMuted;
    table.m_slots[3].m_soundId = 12;
    SystemSeTable foreign;
    foreign.m_slots[5].m_soundId = 40;
    launch->m_systemSeTable = &table;

    // Only a current scenario's table: one that has ended may have freed it.
    EXPECT_EQ(0, run.send(desertEditorRequest, editorSaveSoundEffects, reinterpret_cast<LPARAM>(&table)));
    EXPECT_EQ(std::string::npos, run.file("user\\config.zdk").find("systemSE"));
    FCScenario scenario(&host);   // stands for the scenario the entry chain runs
    shared::store(host.m_currentScenario, &scenario);

    EXPECT_EQ(0, run.send(desertEditorRequest, editorSaveSoundEffects, 0));
    EXPECT_EQ(0, run.send(desertEditorRequest, editorSaveSoundEffects, reinterpret_cast<LPARAM>(&foreign)));
    // Another program's addresses are compared with the host's table, never read.
    using testsupport::ForeignMessage;
    testsupport::ForeignAddresses elsewhere;
    std::vector<DWORD_PTR> tables = elsewhere.unwritable();
    tables.push_back(elsewhere.pointing());
    std::vector<ForeignMessage> requests;
    for (DWORD_PTR bad : tables) {
        for (WPARAM code : {editorSaveSoundEffects, editorLoadSoundEffects})
            requests.push_back({ForeignMessage::send, reinterpret_cast<DWORD_PTR>(run.window()), desertEditorRequest,
                code, static_cast<LPARAM>(bad)});
    }
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess(requests));
    EXPECT_TRUE(elsewhere.readOnlyIntact());
    EXPECT_EQ(std::string::npos, run.file("user\\config.zdk").find("systemSE"));
    run.send(desertEditorRequest, editorSaveSoundEffects, reinterpret_cast<LPARAM>(&table));
    EXPECT_NE(std::string::npos, run.file("user\\config.zdk").find("systemSE=3,1,12\n"));

    table.m_slots[3].m_flags = 0;
    run.send(desertEditorRequest, editorLoadSoundEffects, reinterpret_cast<LPARAM>(&foreign));
    EXPECT_EQ(-1, foreign.m_slots[3].m_soundId);
    run.send(desertEditorRequest, editorLoadSoundEffects, reinterpret_cast<LPARAM>(&table));
    EXPECT_EQ(static_cast<unsigned>(SystemSeTable::flagMuted), table.m_slots[3].m_flags);
    launch->m_systemSeTable = nullptr;
    shared::store(host.m_currentScenario, nullptr);
}

TEST(FCDesert, TheClientsSoundEffectSettingsEditTheHostsTableAndTheFrameSavesIt)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    FrameRun run("sesettings", "", Profile());
    ASSERT_TRUE(run.created());
    FCOasys& host = *run.frame().getClient()->getHost();
    FCOasysLaunchInfo* launch = run.frame().getOasysSettings();
    ASSERT_NE(nullptr, launch);
    HWND client = run.frame().getClient()->getHandle();
    FCScenario scenario(&host);   // stands for the scenario the entry chain runs
    shared::store(host.m_currentScenario, &scenario);
    // Without a table there is nothing to show (the watchdog fails a stray dialog).
    EXPECT_EQ(0, SendMessageA(client, FCDesertClient::msgSoundEffectSettings, 0, 0));

    SystemSeTable table;
    table.m_slots[3].m_soundId = 12;
    table.m_slots[17].m_soundId = 40;
    launch->m_systemSeTable = &table;
    // Nor without a current scenario, whose end may have freed the table.
    shared::store(host.m_currentScenario, nullptr);
    EXPECT_EQ(0, SendMessageA(client, FCDesertClient::msgSoundEffectSettings, 0, 0));
    shared::store(host.m_currentScenario, &scenario);
    {
        testsupport::DialogDriver driver([](HWND dialog) {
            testsupport::setListRowCheck(GetDlgItem(dialog, IDC_SE_LIST), 0, false);
            testsupport::DialogDriver::press(IDCANCEL)(dialog);
        });
        EXPECT_EQ(0, SendMessageA(client, FCDesertClient::msgSoundEffectSettings, 0, 0));
        EXPECT_EQ("システム効果音の設定", driver.title());
    }
    EXPECT_NE(std::string::npos, run.file("user\\config.zdk").find("systemSE=3,1,12;17,0,40\n"));
    launch->m_systemSeTable = nullptr;
    shared::store(host.m_currentScenario, nullptr);
}

// Waits up to 20 s for the condition, on a thread that serves no windows.
template<class Condition> bool waitFor(Condition condition)
{
    for (int i = 0; i < 2000 && !condition(); ++i)
        Sleep(10);
    return condition();
}

TEST(FCDesert, TheSoundEffectSettingsChangeTheTableOnlyUnderTheScenariosLock)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    FrameRun run("selock", "", Profile());
    ASSERT_TRUE(run.created());
    FCOasys& host = *run.frame().getClient()->getHost();
    FCOasysLaunchInfo* launch = run.frame().getOasysSettings();
    HWND client = run.frame().getClient()->getHandle();
    FCScenario scenario(&host);   // stands for the scenario the entry chain runs
    shared::store(host.m_currentScenario, &scenario);
    SystemSeTable table;
    table.m_slots[3].m_soundId = 12;
    table.m_slots[17].m_soundId = 40;
    launch->m_systemSeTable = &table;
    auto muted = [&table](int slot) { return (table.m_slots[slot].m_flags & SystemSeTable::flagMuted) != 0; };

    // The scenario's side holds its lock while the player mutes every event and closes the
    // dialog: it finds the table as it was until it lets go.
    std::atomic<int> stage{0};
    std::atomic<bool> unchangedUnderLock{false};
    std::thread reader([&] {
        if (!waitFor([&] { return stage == 1; }))
            return;
        FCCriticalSectionLock lock(scenario.m_lock);
        stage = 2;
        waitFor([&] { return stage == 3; });
        unchangedUnderLock = !muted(3) && !muted(17);
    });
    {
        testsupport::DialogDriver driver([&](HWND dialog) {
            stage = 1;
            waitFor([&] { return stage == 2; });
            SendMessageA(GetDlgItem(dialog, IDC_SE_MUTE_ALL), BM_CLICK, 0, 0);
            testsupport::DialogDriver::press(IDCANCEL)(dialog);
            stage = 3;
        });
        EXPECT_EQ(0, SendMessageA(client, FCDesertClient::msgSoundEffectSettings, 0, 0));
        EXPECT_TRUE(driver.sawDialog());
    }
    reader.join();
    EXPECT_TRUE(unchangedUnderLock);
    EXPECT_TRUE(muted(3) && muted(17));
    EXPECT_NE(std::string::npos, run.file("user\\config.zdk").find("systemSE=3,1,12;17,1,40\n"));

    // A scenario thread that asks for the dialog while it holds the lock is answered at once,
    // and the player's choice lands once it has let go.
    std::atomic<bool> answered{false};
    std::thread asker([&] {
        FCCriticalSectionLock lock(scenario.m_lock);
        SendMessageA(client, FCDesertClient::msgSoundEffectSettings, 0, 0);
        answered = true;
    });
    {
        testsupport::DialogDriver driver([](HWND dialog) {
            SendMessageA(GetDlgItem(dialog, IDC_SE_PLAY_ALL), BM_CLICK, 0, 0);
            testsupport::DialogDriver::press(IDCANCEL)(dialog);
        });
        EXPECT_TRUE(hosttest::HostWindows::pumpUntil([&] { return answered && driver.sawDialog() && !muted(3); }));
    }
    asker.join();
    EXPECT_FALSE(muted(3) || muted(17));
    EXPECT_NE(std::string::npos, run.file("user\\config.zdk").find("systemSE=3,0,12;17,0,40\n"));
    launch->m_systemSeTable = nullptr;
    shared::store(host.m_currentScenario, nullptr);
}

// A game whose resident DLL hands the host its table and main view and frees the table
// when its chain ends (desert_resident_module), started and waiting for a key.
struct ResidentRun {
    ResidentRun(const char* name) : run(name, "", residentProfile())
    {
        if (!run.created())
            return;
        client = run.frame().getClient()->getHandle();
        host = run.frame().getClient()->getHost();
        launch = run.frame().getOasysSettings();
        table = launch->m_systemSeTable;
    }
    static Profile residentProfile()
    {
        Profile profile;
        profile.residentModule = "desert_resident_module.dll";
        return profile;
    }
    // True once the scenario waits for its key, with the table and main view handed over.
    bool started()
    {
        return hosttest::HostWindows::pumpUntil([this] {
            table = shared::load(launch->m_systemSeTable);
            return shared::load(host->m_inputArmed) != 0 && table != nullptr;
        });
    }
    // Ends the chain with the key it waits for; on another thread than this one.
    void endChain() { ownMessages::post(host->m_windowThread, FCOasys::msgInputCode, 'A', 0); }
    bool chainEnded(DWORD timeoutMs) { return WaitForSingleObject(host->m_scenarioThread.handle(), timeoutMs) == WAIT_OBJECT_0; }
    bool savedTable() { return run.file("user\\config.zdk").find("systemSE") != std::string::npos; }

    FrameRun run;
    HWND client = nullptr;
    FCOasys* host = nullptr;
    FCOasysLaunchInfo* launch = nullptr;
    SystemSeTable* table = nullptr;   // the scenario's, freed at its chain's end
};

TEST(FCDesert, AChainsEndForgetsThePointersItsCodeLeftSoItsFreedTableIsNeitherShownNorSaved)
{
    ResidentRun game("se-chain-end");
    ASSERT_TRUE(game.run.created());
    ASSERT_TRUE(game.started());
    ASSERT_NE(nullptr, game.launch->m_mainLayerViewport);
    game.endChain();
    game.host->waitForScenarioThread();   // serves what the end sends here; its 0x4BD stays queued

    // EXIT_ENTRY found its table in the launch record and freed it; the record has
    // forgotten what the scenario's code left in it after that.
    MEMORY_BASIC_INFORMATION region = {};
    ASSERT_EQ(sizeof region, VirtualQuery(game.table, &region, sizeof region));
    EXPECT_EQ(static_cast<DWORD>(MEM_FREE), region.State);
    EXPECT_EQ(nullptr, game.launch->m_systemSeTable);
    EXPECT_EQ(nullptr, game.launch->m_mainLayerViewport);
    EXPECT_EQ(nullptr, game.launch->m_editorMessageWindow);
    EXPECT_EQ(nullptr, game.host->m_refocusWindow);
    // No dialog opens (the watchdog fails one that waits for a person), and the save of the
    // freed table writes nothing.
    EXPECT_EQ(0, SendMessageA(game.client, FCDesertClient::msgSoundEffectSettings, 0, 0));
    EXPECT_EQ(0, game.run.send(desertEditorRequest, editorSaveSoundEffects, reinterpret_cast<LPARAM>(game.table)));
    game.run.end();
    EXPECT_FALSE(game.savedTable());
}

// A window of the main thread that counts what is posted to it, so that another thread
// can wait until the main thread has handled everything posted before.
struct PostedTurn {
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_APP)
            ++s_handled;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // On another thread than the window's.
    bool waitForTurn()
    {
        const int wanted = s_handled + 1;
        PostMessageA(window, WM_APP, 0, 0);
        for (int i = 0; i < 2000 && s_handled < wanted; ++i)
            Sleep(10);
        return s_handled >= wanted;
    }
    HWND window = hosttest::makeSmallWindow("FrameTestPostedTurn", procedure);
    static std::atomic<int> s_handled;
};
std::atomic<int> PostedTurn::s_handled{0};

// The scenario's end closes the frame while the player may have a dialog open over it, whose
// loop runs inside a handler of the client or the host, which the close deletes.
TEST(FCDesert, ADialogOpenWhenTheChainEndsWritesNothingBackAndTheGameClosesOnceItEnds)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    struct Case {
        const char* what;
        bool toClient;   // else to the frame
        UINT message;
        WPARAM wParam;
        int closedWith;
    };
    const Case cases[] = {
        // The player mutes every event in its copy of the freed table.
        {"the sound-effect settings", true, FCDesertClient::msgSoundEffectSettings, 0, IDCANCEL},
        {"the close question", false, WM_SYSCOMMAND, SC_CLOSE, IDNO},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResidentRun game(("open-at-end" + std::to_string(index++)).c_str());
        ASSERT_TRUE(game.run.created());
        ASSERT_TRUE(game.started());
        PostedTurn turn;
        std::atomic<bool> ended{false};
        std::atomic<bool> openAfterTheClose{false};
        {
            testsupport::DialogDriver driver([&](HWND dialog) {
                SendMessageA(GetDlgItem(dialog, IDC_SE_MUTE_ALL), BM_CLICK, 0, 0);
                game.endChain();
                ended = game.chainEnded(20000);
                // The end's 0x4BD to the client, then the close that it posts to the frame,
                // have had their turns in the dialog's loop.
                openAfterTheClose = turn.waitForTurn() && turn.waitForTurn() && IsWindow(dialog)
                    && IsWindow(game.run.window());
                testsupport::DialogDriver::press(c.closedWith)(dialog);
            });
            SendMessageA(c.toClient ? game.client : game.run.window(), c.message, c.wParam, 0);
            EXPECT_TRUE(driver.sawDialog());
        }
        EXPECT_TRUE(ended);
        EXPECT_TRUE(openAfterTheClose);
        // The game closes once the dialog has, without another close of the player's.
        EXPECT_TRUE(hosttest::HostWindows::pumpUntil([&] { return !IsWindow(game.run.window()); }));
        game.run.end();
        EXPECT_FALSE(game.savedTable());
    }
}

TEST(FCDesert, TheSettingsCommandStoresTheDialogsChoiceAndTheCloseWritesIt)
{
    FrameRun run("window-settings", "", Profile());
    ASSERT_TRUE(run.created());
    const int monitor = run.frame().getCurrentConfig().m_monitor;
    ASSERT_TRUE(run.frame().isValidMonitor(monitor));
    EXPECT_FALSE(run.frame().getCurrentConfig().isResizable());
    EXPECT_EQ("- [ウィンドウのサイズ (&W)indow]/grey 40007 - 40002", joined(addedEntries(run.window())));
    {
        testsupport::DialogDriver driver([](HWND dialog) {
            SendMessageA(GetDlgItem(dialog, IDC_WINDOW_RESIZABLE), BM_CLICK, 0, 0);
            SendMessageA(GetDlgItem(dialog, IDC_SCALE_QUALITY), BM_CLICK, 0, 0);
            testsupport::DialogDriver::press(IDOK)(dialog);
        }, 15000, windowSettingsTitle);
        run.send(WM_SYSCOMMAND, IDM_WINDOW_SETTINGS, 0);
        ASSERT_TRUE(driver.sawDialog());
    }
    const UxWindowConfig& config = run.frame().getConfig(monitor);
    EXPECT_TRUE(config.isResizable());
    EXPECT_EQ(UxWindowConfig::scalerQuality, config.scaler());
    EXPECT_EQ(config.m_flags, run.frame().getCurrentConfig().m_flags);
    // A resizable window offers its sizes.
    EXPECT_EQ("- [ウィンドウのサイズ (&W)indow] 40007 - 40002", joined(addedEntries(run.window())));
    FCString text;
    config.format(text);
    const std::string line = "wincnf" + std::to_string(monitor) + "=" + text.text() + "\n";

    // Cancel changes nothing.
    {
        testsupport::DialogDriver driver([](HWND dialog) {
            SendMessageA(GetDlgItem(dialog, IDC_WINDOW_RESIZABLE), BM_CLICK, 0, 0);
            testsupport::DialogDriver::press(IDCANCEL)(dialog);
        }, 15000, windowSettingsTitle);
        run.send(WM_SYSCOMMAND, IDM_WINDOW_SETTINGS, 0);
        ASSERT_TRUE(driver.sawDialog());
    }
    EXPECT_TRUE(run.frame().getConfig(monitor).isResizable());
    run.end();
    const std::string written = run.file("user\\config.zdk");
    EXPECT_NE(std::string::npos, written.find(line)) << line << " in " << written;
    EXPECT_NE(std::string::npos, written.find("defwin=" + std::to_string(monitor) + "\n")) << written;
}

TEST(FCDesert, SceneJumpFromTheClipboard)
{
    FrameRun run("scene", "", Profile());
    ASSERT_TRUE(run.created());
    FCOasysLaunchInfo* launch = run.frame().getOasysSettings();
    ASSERT_NE(nullptr, launch);
    UINT format = RegisterClipboardFormatA("TelvaneSceneName");

    // Without a main view nothing is told, but the old scene is gone.
    putSceneOnClipboard(run.window(), std::string("3,old\0", 6));
    run.send(desertActivate, activateSceneJump, 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_EQ(0, launch->m_sceneNumber);

    auto view = std::make_unique<FCLayerViewport>(nullptr, "scene view", 0, 0, 16, 16);
    launch->m_mainLayerViewport = view.get();
    struct Case {
        std::string bytes;
        int number;
        const char* name;
    };
    const Case cases[] = {
        { std::string("12,prologue\0", 12), 12, "prologue" },
        { std::string("7,a,b\0", 6), 7, "a,b" },   // the name keeps its commas
        { std::string("3,op,ening\0", 11), 3, "op,ening" },
        { "77777", 77777, "" },                    // no zero and no comma in the block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        putSceneOnClipboard(run.window(), c.bytes);
        EXPECT_EQ(0, run.send(desertActivate, activateSceneJump, 0));
        EXPECT_EQ(c.number, launch->m_sceneNumber);
        EXPECT_STREQ(c.name, launch->m_sceneName.text());
        EXPECT_FALSE(IsClipboardFormatAvailable(format));
    }
    EXPECT_EQ(FCLayerViewport::noticeSceneJump, view->noticeFlags());
    launch->m_mainLayerViewport = nullptr;
}

TEST(FCDesert, PictureCopyHandsTheViewSurfaceToTheClipboard)
{
    FrameRun run("picture", "", Profile());
    ASSERT_TRUE(run.created());
    HWND client = run.frame().getClient()->getHandle();
    EXPECT_EQ(0, run.send(desertCopyPicture, reinterpret_cast<WPARAM>(client), 0));   // no view yet

    {
        // A plain 32-bit viewport shares the class but keeps its picture to itself.
        FCViewport24 plain(client, "plain", 0, 0, 5, 3);
        ASSERT_TRUE(plain.create(SW_HIDE));
        EXPECT_EQ(0, run.send(desertCopyPicture, reinterpret_cast<WPARAM>(client), 0));
    }

    FCLayerViewport view(client, "view", 0, 0, 5, 3);
    ASSERT_TRUE(view.create(SW_HIDE));
    view.m_surface.pixelAddress(4, 0)[2] = 200;   // red of the top row's last pixel
    EXPECT_EQ(0, run.send(desertCopyPicture, 0, 0));   // wParam names no window
    ASSERT_EQ(1, run.send(desertCopyPicture, reinterpret_cast<WPARAM>(client), 0));
    ASSERT_TRUE(OpenClipboard(run.window()));
    HANDLE block = GetClipboardData(CF_DIB);
    ASSERT_NE(nullptr, block);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(block));
    EXPECT_EQ(5, header->biWidth);
    EXPECT_EQ(3, header->biHeight);
    EXPECT_EQ(24, header->biBitCount);
    const BYTE* topRow = reinterpret_cast<const BYTE*>(header + 1) + 2 * 16;   // rows bottom-up, 16 bytes each
    EXPECT_EQ(200, topRow[4 * 3 + 2]);
    GlobalUnlock(block);
    CloseClipboard();
}

TEST(FCDesert, ApplicationMessagesOfScenarioAndTools)
{
    {
        FrameRun run("probe", "", Profile());
        ASSERT_TRUE(run.created());
        EXPECT_EQ(0, run.send(desertDragProbe, dragProbeQuery, 0));
        EXPECT_EQ(static_cast<LRESULT>(dragProbeQuery), run.send(desertDragProbe, dragProbeReply, 0));
        EXPECT_EQ(0, run.send(desertEditorForward, 1, 2));   // not the editor
        EXPECT_EQ(0, run.send(desertWindowState, 1234, 0));  // a wrong guard word: the default

        // A settings request stays pending until the settings command has run.
        EXPECT_EQ(0, run.send(desertEditorRequest, editorSettingsPending, 0));
        run.send(desertEditorRequest, editorRequestSettings, 1);
        EXPECT_EQ(1, run.send(desertEditorRequest, editorSettingsPending, 0));
        EXPECT_EQ(FCDesert::configSettingsPending | FCDesert::configFirstStart,
            run.frame().getConfigFlags() & (FCDesert::configSettingsPending | FCDesert::configFirstStart));
        {
            // First-start mode: Cancel is greyed.
            bool cancelGreyed = false;
            testsupport::DialogDriver driver([&](HWND dialog) {
                cancelGreyed = !IsWindowEnabled(GetDlgItem(dialog, IDCANCEL));
                testsupport::DialogDriver::press(IDOK)(dialog);
            }, 15000, windowSettingsTitle);
            run.send(WM_SYSCOMMAND, IDM_WINDOW_SETTINGS, 0);
            EXPECT_TRUE(driver.sawDialog());
            EXPECT_TRUE(cancelGreyed);
        }
        EXPECT_EQ(0, run.send(desertEditorRequest, editorSettingsPending, 0));
        EXPECT_EQ(0, run.frame().getConfigFlags() & FCDesert::configFirstStart);
    }
    FrameRun run("probe-editor", "/E 1", Profile());
    ASSERT_TRUE(run.created());
    EXPECT_EQ(static_cast<LRESULT>(dragProbeReply), run.send(desertDragProbe, dragProbeQuery, 0));
    FCOasysLaunchInfo* launch = run.frame().getOasysSettings();
    ASSERT_NE(nullptr, launch);
    const LRESULT noEditorWindow = 12347;
    EXPECT_EQ(noEditorWindow, run.send(desertEditorForward, 1, 2));
    // A window of another process never gets the (possibly pointer) parameters, nor does
    // the frame itself, which would forward them again.
    for (HWND notEditor : {GetDesktopWindow(), run.window()}) {
        launch->m_editorMessageWindow = notEditor;
        EXPECT_EQ(noEditorWindow, run.send(desertEditorForward, 1, 2));
    }
    // One of this process does, and its answer comes back.
    HWND editor = CreateWindowExA(0, "STATIC", "editor", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(addingEditorProc));
    launch->m_editorMessageWindow = editor;
    EXPECT_EQ(3, run.send(desertEditorForward, 1, 2));
    launch->m_editorMessageWindow = nullptr;
    DestroyWindow(editor);
}

TEST(FCDesert, GdiWarningTextsByFreeResources)
{
    struct Case {
        int percent;
        const char* ending;   // null: no warning
    };
    const Case cases[] = {
        { 80, nullptr },
        { 95, nullptr },
        { 79, "79%では、余裕のない状態での動作になるため" },
        { 76, "76%では、余裕のない状態での動作になるため" },
        { 75, "75%では、ぎりぎりの動作になるため" },
        { 73, "73%では、ぎりぎりの動作になるため" },
        { 72, "72%では、動作に不具合が起こる場合があります。" },
        { 5, "5%では、動作に不具合が起こる場合があります。" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        FCString text;
        bool warns = FCDesert::gdiWarningText("Zeko", c.percent, text);
        EXPECT_EQ(c.ending != nullptr, warns);
        if (c.ending == nullptr)
            continue;
        std::string warning = text.text();
        EXPECT_EQ(0u, warning.find("Zekoの安全な実行には、\n起動時に 80% 以上のGDIリソースの空きが必要です\n\n現在の空き、"));
        EXPECT_NE(std::string::npos, warning.find(c.ending)) << warning;
    }
}
