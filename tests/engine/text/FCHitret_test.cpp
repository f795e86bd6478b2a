// The click wait: the mark's square, the window the data keeps, the box without a host,
// and the default wait through a real scenario host: the animated mark in the corner of the
// text area while it waits, 258 when the time runs out, 13 for a click posted to the view,
// a print that waits at its end, then clears its area, and the mark of a layer viewport
// shown scaled where its place in the view shows, at every size of the output window, over
// the picture as the view composes, taking the player's click.

#include "engine/text/FCAnimatedControl.h"
#include "engine/text/FCHitret.h"
#include "engine/text/FCPrintArea.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/viewport/FCViewport.h"
#include "engine/viewport/UxWindowConfig.h"

#include "support/DialogDriver.h"
#include "support/DisplayCursor.h"
#include "support/HostTestWindows.h"
#include "support/SlotIndex.h"
#include "support/SoundTestFiles.h"
#include "support/TestPaths.h"

#include "sound/device/FCWaveDevice.h"

#include "core/threads/SharedWord.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace {

using hosttest::HostWindows;

TEST(Hitret, TheMarkIsA24PixelSquareInTheAreasBottomRightCorner)
{
    struct Case {
        FCRect area;
        FCRect mark;
    } cases[] = {
        {FCRect(100, 100, 500, 300), FCRect(476, 276, 500, 300)},
        {FCRect(0, 0, 10, 5), FCRect(-14, -19, 10, 5)},   // smaller than the mark
        {FCRect(), FCRect(-24, -24, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCHitret::markRect(c.area), c.mark);
}

int answer(FCHitretDataContainer* data)
{
    return data->m_parameter + 1;
}

TEST(Hitret, AWaitKeepsTheWindowItHadWhenTheNewOnesHandleIsGone)
{
    HostWindows windows(HostWindows::notActivated);
    FCVWin live(windows.client()), gone(reinterpret_cast<HWND>(0x1234));
    FCHitret wait;
    wait.m_procedure = answer;
    EXPECT_EQ(wait.wait(FCRect(1, 2, 3, 4), &live, 6), 7);
    EXPECT_EQ(wait.m_data.m_window, &live);
    EXPECT_EQ(wait.wait(FCRect(5, 6, 7, 8), &gone, 1), 2);
    EXPECT_EQ(wait.m_data.m_window, &live);
    EXPECT_EQ(wait.m_data.m_rect, FCRect(5, 6, 7, 8));
    EXPECT_EQ(wait.m_data.m_parameter, 1);
}

TEST(Hitret, WithoutAHostTheDefaultWaitIsABox)
{
    FCHitret wait;
    testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
    EXPECT_EQ(wait.wait(FCRect(0, 0, 100, 100), nullptr, -1), 0);
    ASSERT_TRUE(driver.sawDialog());
    EXPECT_EQ(driver.title(), "FCHitret - default");
    EXPECT_EQ(driver.text(), "ヒットレット待ち");
}

// A scenario host with an 8-bit viewport, as a scenario entry has it.
class HostedWait : public ::testing::Test {
protected:
    HostedWait() : m_windows(HostWindows::notActivated), m_host(m_windows.client())
    {
        hosttest::onScenarioSide([&] {
            FCWindowRequest request(&m_host);
            request.create("page", FCOasys::viewportTypeId, "", 1, FCRect(0, 0, 240, 120), nullptr, 0, 0);
            m_view = dynamic_cast<FCViewport*>(request.m_created);
        });
    }

    // Serves the windows until the wait is armed with its mark shown, then checks the mark
    // and, when asked, clicks the view. The mark's window in markWindow.
    void whenArmed(bool click, HWND& markWindow)
    {
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return shared::load(m_host.m_inputArmed) != 0; }));
        FCVWin* mark = m_host.findWindowByName(FCHitret::markName);
        ASSERT_NE(mark, nullptr);
        markWindow = mark->getHandle();
        EXPECT_EQ(mark->getTypeId(), FCOasys::animatedControlTypeId);
        EXPECT_EQ(GetParent(mark->getHandle()), m_view->getHandle());
        EXPECT_TRUE(IsWindowVisible(mark->getHandle()));
        FCRect place;
        mark->getWindowRect(&place);
        POINT corner = {place.left(), place.top()};
        ScreenToClient(m_view->getHandle(), &corner);
        EXPECT_EQ(corner.x, 216);
        EXPECT_EQ(corner.y, 96);
        EXPECT_EQ(place.width(), 24);
        EXPECT_NE(static_cast<FCAnimatedControl*>(mark)->m_clipOpen, 0);
        if (click)
            PostMessageA(m_view->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    }

    HostWindows m_windows;
    FCOasys m_host;
    FCViewport* m_view = nullptr;
};

TEST_F(HostedWait, TheDefaultWaitShowsTheMarkAndAnswersTheClickOrTheTimeOut)
{
    ASSERT_NE(m_view, nullptr);
    for (bool click : {false, true}) {
        FCHitret wait;
        wait.m_data.m_host = &m_host;
        std::atomic<int> result{-1};
        std::thread side([&] { result = wait.wait(FCRect(0, 0, 240, 120), m_view, click ? -1 : 3); });
        HWND mark = nullptr;
        whenArmed(click, mark);
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return result.load() != -1; }));
        side.join();
        EXPECT_EQ(result.load(), click ? FCOasys::inputEnter : FCOasys::inputTimedOut);
        EXPECT_EQ(m_host.findWindowByName(FCHitret::markName), nullptr);
        // Its window goes with it, rather than staying over the view that the next wait uses.
        EXPECT_FALSE(IsWindow(mark));
    }
}

bool voicePlays(FCWaveDevice& device)
{
    FCCriticalSectionLock lock(device.m_listLock);
    return (device.m_channels[0].m_flags & FCWaveChannel::playingFlag) != 0 && device.m_active.count() == 1;
}

TEST_F(HostedWait, APrintThatWaitsAtItsEndStopsItsVoiceAndClearsTheAreaAfterTheClick)
{
    ASSERT_NE(m_view, nullptr);
    // Five seconds of silence: the voice outlasts the wait.
    const std::string voice = testsupport::scratchDir() + "\\voice.wav";
    const std::string samples(5 * 44100 * 4, '\0');
    const std::string wave = soundtest::waveFile(1, 2, 44100, 4, 16, samples, static_cast<unsigned>(samples.size()));
    HANDLE file = CreateFileA(voice.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, wave.data(), static_cast<DWORD>(wave.size()), &written, nullptr);
    CloseHandle(file);
    FCWaveDevice device;
    ASSERT_TRUE(device.m_devicePresent);

    FCPrintArea area;
    area.m_waveDevice = &device;
    area.attach(m_view);
    area.m_hitret.m_data.m_host = &m_host;
    area.m_background = 0;
    area.m_glyphMode = 1;
    area.m_paletteBase = 0x10;
    area.setArea(0, 0, 240, 120);
    area.home();
    area.clear(0);
    std::atomic<int> result{-1};
    std::thread side([&] { result = area.print("あいう", nullptr, voice.c_str(), nullptr, FCPrintArea::printWait); });
    ASSERT_TRUE(HostWindows::pumpUntil([&] { return shared::load(m_host.m_inputArmed) != 0; }));
    EXPECT_TRUE(voicePlays(device));
    HWND mark = nullptr;
    whenArmed(true, mark);
    // The text stands while the mark waits.
    int inked = 0;
    for (int x = 0; x < 48; ++x)
        inked += m_view->m_surface.getPixel(x, 8) != 0;
    EXPECT_GT(inked, 0);
    ASSERT_TRUE(HostWindows::pumpUntil([&] { return result.load() != -1; }));
    side.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_FALSE(voicePlays(device));
    for (int x = 0; x < 48; ++x)
        ASSERT_EQ(m_view->m_surface.getPixel(x, 8), 0) << x;
    EXPECT_EQ(area.m_position, FCPoint(0, 0));
}

// A layer viewport of 240 x 120 shown scaled in an output window, as the main frame shows
// the game's screen at a size preset.
class ScaledWait : public ::testing::Test {
protected:
    ScaledWait() : m_windows(HostWindows::notActivated), m_host(m_windows.client())
    {
        hosttest::onScenarioSide([&] {
            FCWindowRequest request(&m_host);
            request.create("stage", FCOasys::layerViewportTypeId, "", 1, FCRect(0, 0, 240, 120), nullptr, 0, 0);
            m_stage = dynamic_cast<FCLayerViewport*>(request.m_created);
        });
        if (m_stage == nullptr)
            return;
        UxWindowConfig config;
        config.setMonitor(1);
        config.m_flags |= UxWindowConfig::flagScaleWindowed;
        config.setScaler(UxWindowConfig::scalerSpeed, 0);
        m_stage->setMagnify(m_windows.main(), m_windows.client(), false, config, nullptr);
    }

    // A window's place in the output window: left, top, right, bottom.
    std::array<long, 4> placeInOutput(HWND window) const
    {
        RECT place = {};
        GetWindowRect(window, &place);
        MapWindowPoints(nullptr, m_stage->outputHwnd(), reinterpret_cast<POINT*>(&place), 2);
        return {place.left, place.top, place.right, place.bottom};
    }

    HostWindows m_windows;
    FCOasys m_host;
    FCLayerViewport* m_stage = nullptr;
};

TEST_F(ScaledWait, TheMarkShowsWhereItsPlaceInTheViewShowsAtEverySizeAndFollowsAResize)
{
    ASSERT_NE(m_stage, nullptr);
    ASSERT_NE(m_stage->outputHwnd(), m_stage->getHandle());
    // The whole view's mark lies at (216, 96, 240, 120); it shows at its own size with its
    // bottom-left corner where (216, 120) is shown.
    using Place = std::array<long, 4>;
    struct Case {
        SIZE output;
        Place mark;
        SIZE resized;   // during the wait
        Place moved;
    } cases[] = {
        {{480, 240}, {432, 216, 456, 240}, {120, 60}, {108, 36, 132, 60}},   // twice, then half the view
        {{60, 30}, {54, 6, 78, 30}, {240, 120}, {216, 96, 240, 120}},         // a quarter, then its own size
    };
    for (const Case& c : cases) {
        m_stage->resizeOutput(c.output.cx, c.output.cy, true);
        FCHitret wait;
        wait.m_data.m_host = &m_host;
        std::atomic<int> result{-1};
        std::thread side([&] { result = wait.wait(FCRect(0, 0, 240, 120), m_stage, -1); });
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return shared::load(m_host.m_inputArmed) != 0; }));
        FCVWin* mark = m_host.findWindowByName(FCHitret::markName);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(GetParent(mark->getHandle()), m_stage->outputHwnd());
        EXPECT_TRUE(IsWindowVisible(mark->getHandle()));
        EXPECT_EQ(placeInOutput(mark->getHandle()), c.mark) << c.output.cx << " x " << c.output.cy;
        m_stage->resizeOutput(c.resized.cx, c.resized.cy, true);
        EXPECT_TRUE(HostWindows::pumpUntil([&] { return placeInOutput(mark->getHandle()) == c.moved; }, 2000))
            << "resized to " << c.resized.cx << " x " << c.resized.cy << ": left " << placeInOutput(mark->getHandle())[0];
        // A click on the mark itself is a click on the view.
        PostMessageA(mark->getHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return result.load() != -1; }));
        side.join();
        EXPECT_EQ(result.load(), FCOasys::inputEnter);
        EXPECT_EQ(m_host.findWindowByName(FCHitret::markName), nullptr);
    }
}

COLORREF pixelOf(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

void press(DWORD down, DWORD up)
{
    INPUT presses[2] = {};
    presses[0].type = presses[1].type = INPUT_MOUSE;
    presses[0].mi.dwFlags = down;
    presses[1].mi.dwFlags = up;
    SendInput(2, presses, sizeof(INPUT));
}

TEST_F(ScaledWait, TheMarkStaysOverThePictureAsTheViewComposesAndTakesThePlayersClick)
{
    ASSERT_NE(m_stage, nullptr);
    const COLORREF markGround = RGB(0x30, 0x30, 0x30), picture = RGB(0, 0xFF, 0);
    m_stage->registerLayer(1, 240, 120, 0, 0, 240, 120, 0, 0, 240, 120, 0, 0, FCLayerSurface::keyNone, 16, -1,
        FCLayerViewport::register32Bit);
    m_stage->m_layers[1].m_content.fill(0x00FF00, nullptr, nullptr);
    m_stage->showLayer(1, 255, -1);
    // Larger than the view, and smaller, where every compose paints the whole output.
    const SIZE outputs[] = {{288, 144}, {180, 90}};
    for (const SIZE& output : outputs) {
        m_stage->resizeOutput(output.cx, output.cy, true);
        m_stage->redrawLayer(-1, 1);
        FCHitret wait;
        wait.m_data.m_host = &m_host;
        std::atomic<int> result{-1};
        std::thread side([&] { result = wait.wait(FCRect(0, 0, 240, 120), m_stage, 50); });
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return shared::load(m_host.m_inputArmed) != 0; }));
        FCVWin* mark = m_host.findWindowByName(FCHitret::markName);
        ASSERT_NE(mark, nullptr);
        const HWND markWindow = mark->getHandle();
        // The frame's corner is of the mark's ground in every frame.
        EXPECT_TRUE(HostWindows::pumpUntil([&] { return pixelOf(markWindow, 1, 1) == markGround; }, 2000));
        for (int compose = 0; compose < 3; ++compose) {
            m_stage->redrawLayer(-1, 1);
            EXPECT_EQ(pixelOf(markWindow, 1, 1), markGround) << output.cx << " x " << output.cy << ", compose " << compose;
        }
        const std::array<long, 4> place = placeInOutput(markWindow);
        POINT centre = {(place[0] + place[2]) / 2, (place[1] + place[3]) / 2};
        ClientToScreen(m_stage->outputHwnd(), &centre);
        ASSERT_TRUE(testsupport::putCursor(centre));
        press(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(HostWindows::pumpUntil([&] { return result.load() != -1; }));
        side.join();
        EXPECT_EQ(result.load(), FCOasys::inputEnter) << output.cx << " x " << output.cy;
        // The picture shows again where the mark was.
        EXPECT_TRUE(HostWindows::pumpUntil(
            [&] { return pixelOf(m_stage->outputHwnd(), place[0] + 1, place[1] + 1) == picture; }, 2000));
    }
}

TEST(AnimatedControl, PlaysTheProgramsClipOnlyInALiveWindow)
{
    HostWindows windows(HostWindows::notActivated);
    FCAnimatedControl control(windows.client(), "mark", FCRect(10, 10, 34, 34));
    control.open(FCHitret::markResourceId);
    EXPECT_EQ(control.m_clipOpen, 0);
    EXPECT_EQ(control.play(0, 0xFFFF, -1), 0);
    ASSERT_TRUE(control.create(0));
    EXPECT_FALSE(IsWindowVisible(control.getHandle()));
    control.open(FCHitret::markResourceId);
    EXPECT_NE(control.m_clipOpen, 0);
    EXPECT_NE(control.play(0xFFFF, 0xFFFF, -1), 0);
    EXPECT_TRUE(IsWindowVisible(control.getHandle()));
    EXPECT_EQ(control.m_showOnFirstPlay, 0);
    EXPECT_NE(control.stop(), 0);
    control.close();
    EXPECT_EQ(control.m_clipOpen, 0);
    EXPECT_EQ(control.stop(), 0);
    control.open(999);   // no such clip
    EXPECT_EQ(control.m_clipOpen, 0);
}

TEST(AnimatedControl, KeepsTheWindowSlotsOfItsTable)
{
    EXPECT_EQ(slotIndex(&FCAnimatedControl::getTypeId), 1);
    EXPECT_EQ(slotIndex(&FCAnimatedControl::getTitle), 24);
    EXPECT_EQ(slotIndex(&FCAnimatedControl::getStyle), 25);
    EXPECT_EQ(slotIndex(&FCAnimatedControl::getX), 26);
    EXPECT_EQ(slotIndex(&FCAnimatedControl::getHeight), 29);
    EXPECT_EQ(slotIndex(&FCAnimatedControl::getShowCommand), 33);
    EXPECT_EQ(slotIndex(static_cast<BOOL (FCAnimatedControl::*)(DWORD)>(&FCAnimatedControl::create)), 96);
    FCAnimatedControl control(nullptr, "mark", FCRect(1, 2, 25, 26));
    EXPECT_EQ(control.getTypeId(), FCOasys::animatedControlTypeId);
    EXPECT_EQ(control.getStyle(), static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(control.getWidth(), 24);
    EXPECT_EQ(control.getShowCommand(), SW_HIDE);
}

} // namespace
