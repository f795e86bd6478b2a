#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/FCProxyLayerViewport.h"
#include "engine/viewport/UxWindowConfig.h"

#include "support/FakeDirect3D.h"
#include "support/ForeignSender.h"
#include "support/HostTestWindows.h"
#include "support/SurfaceTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const int viewWidth = 64;
const int viewHeight = 48;
const uint32_t red = 0xFF0000;
const uint32_t blue = 0x0000FF;
const uint32_t green = 0x00FF00;

// A visible window in the screen's bottom-right corner (away from the windows other test
// programs open at the top-left) that holds a layer viewport and, once magnified, its output
// window; what the screen shows of it is read back.
class MagnifiedView {
public:
    MagnifiedView() : m_left(GetSystemMetrics(SM_CXSCREEN) - 2 * viewWidth), m_top(GetSystemMetrics(SM_CYSCREEN) - 2 * viewHeight)
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "MagnifiedViewHost";
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClassA(&windowClass);
        m_host = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, windowClass.lpszClassName, "", WS_POPUP, m_left,
            m_top, 2 * viewWidth, 2 * viewHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
        ShowWindow(m_host, SW_SHOWNA);
        m_view.reset(new FCLayerViewport(m_host, "magnified", 0, 0, viewWidth, viewHeight));
        m_view->create(SW_SHOWNA);
        // Left half red, right half blue.
        m_view->registerLayer(0, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0, 0, viewWidth, viewHeight, 0,
            0, FCLayerSurface::keyNone, 16, -1, FCLayerViewport::register32Bit);
        m_view->m_layers[0].m_content.fill(red, nullptr, nullptr);
        m_view->showLayer(0, 255, -1);
        FCRect right(viewWidth / 2, 0, viewWidth, viewHeight);
        m_view->m_layers[0].m_content.fill(blue, &right, nullptr);
        m_view->invalidateLayer(-1);
        m_view->compose(0);
    }
    ~MagnifiedView()
    {
        m_view.reset();
        DestroyWindow(m_host);
        hosttest::HostWindows::pumpUntil([] { return false; }, 0);
    }

    FCLayerViewport& view() { return *m_view; }
    HWND host() const { return m_host; }

    // The view scaled by the configuration's method (windowed form, the view's size doubled),
    // in an output window of the host or of the parent given.
    int magnify(int scaler, int filter = 0, uint32_t extraFlags = 0, HWND outputParent = nullptr)
    {
        UxWindowConfig config;
        config.setMonitor(1);
        config.m_flags |= UxWindowConfig::flagScaleWindowed | extraFlags;
        config.setScaler(scaler, filter);
        int answer = m_view->setMagnify(m_host, outputParent != nullptr ? outputParent : m_host, false, config,
            nullptr);
        m_view->resizeOutput(2 * viewWidth, 2 * viewHeight, true);
        return answer;
    }
    // Fills a rectangle of layer 0 and composes it into the output.
    void paintSpot(const FCRect& spot, uint32_t colour)
    {
        m_view->m_layers[0].m_content.fill(colour, &spot, nullptr);
        m_view->redrawRect(spot, 1);
    }
    // The host and its output window at half the view's size, as the half-size window preset
    // shows a game: the viewport beneath is cut by the window that holds it.
    void showAtHalfSize()
    {
        SetWindowPos(m_host, nullptr, 0, 0, viewWidth / 2, viewHeight / 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_view->resizeOutput(viewWidth / 2, viewHeight / 2, true);
    }
    void unmagnify()
    {
        UxWindowConfig config;
        config.setMonitor(1);
        m_view->setMagnify(m_host, m_host, false, config, nullptr);
    }

    // Serves this thread's messages until the output shows what was painted: with a presenter,
    // once the present its pacing owes is made. False when the pacing did not end.
    bool settle()
    {
        const bool paced = (m_view->m_magnifyMode & FCLayerViewport::presenterModes) == 0
            || hosttest::HostWindows::pumpUntil([&] { return !m_view->m_presenter.isPacing(); }, 5000);
        hosttest::HostWindows::pumpUntil([] { return false; }, 50);
        return paced;
    }
    // Redraws the whole view into the output window, then reads the screen.
    void repaintAll()
    {
        m_view->redrawLayer(-1, 1);
        hosttest::HostWindows::pumpUntil([] { return false; }, 50);
    }
    uint32_t shown(int x, int y)
    {
        if ((m_view->m_magnifyMode & FCLayerViewport::presenterModes) != 0)
            waitForTheDevice();
        HDC screen = GetDC(nullptr);
        COLORREF colour = GetPixel(screen, m_left + x, m_top + y);
        ReleaseDC(nullptr, screen);
        return static_cast<uint32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    }
    // What the output window holds at an output position, as soon as it was drawn.
    uint32_t painted(int x, int y)
    {
        HDC dc = GetDC(outputHwnd());
        COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(outputHwnd(), dc);
        return static_cast<uint32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    }
    HWND outputHwnd() const { return m_view->outputHwnd(); }
    // The presenter's texture at a view position: what the last presents copied in. Wine on
    // this display shows nothing that Direct3D presents into a child window (a top-level one
    // it shows), so the frame is checked where it goes.
    uint32_t texel(int x, int y) { return stageTexel(m_view->m_presenter.device(), x, y); }
    int outputWindows() const
    {
        int count = 0;
        for (HWND child = GetWindow(m_host, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            if (child != m_view->getHandle())
                ++count;
        }
        return count;
    }

private:
    void waitForTheDevice()
    {
        IDirect3DDevice9* device = m_view->m_presenter.device();
        IDirect3DQuery9* query = nullptr;
        if (device != nullptr && SUCCEEDED(device->CreateQuery(D3DQUERYTYPE_EVENT, &query))) {
            query->Issue(D3DISSUE_END);
            for (int tries = 0; tries < 5000 && query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE; ++tries)
                Sleep(1);
            query->Release();
        }
    }

    int m_left;     // screen position of the host
    int m_top;
    HWND m_host;    // owned
    std::unique_ptr<FCLayerViewport> m_view;
};

// The colour the screen shows, or the expected one when every channel is within 2 of it:
// filtering scalers may round a plain colour.
std::string nearly(uint32_t shown, uint32_t expected)
{
    bool close = true;
    for (int shift : { 0, 8, 16 }) {
        int difference = static_cast<int>(shown >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF);
        close = close && difference >= -2 && difference <= 2;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(close ? expected : shown));
    return text;
}

std::string hex(uint32_t colour)
{
    return nearly(colour, colour);
}

// A view magnified by the scaler given, its presenter making its devices through the fake
// interface, and painted once.
struct FakeDeviceView {
    RealDirect3D real;
    FakeDirect3D fake{real.get(), FakeDirect3D::takeAll};
    MagnifiedView view;

    explicit FakeDeviceView(int scaler, int filter = 0)
    {
        view.view().m_presenter.attachDirect3D(&fake);
        view.magnify(scaler, filter);
        view.repaintAll();
    }
    FCLayerViewport& viewport() { return view.view(); }
    FakeDirect3DDevice& device() { return fake.lastDevice(); }
    // What the software scaler drew into the output buffer at an output position.
    uint32_t scaled(int x, int y) { return surfacetest::pixelOf(*viewport().m_outputBuffer, x, y) & 0xFFFFFF; }
    // The device lost while a spot is painted green; true once the presenter has found it
    // (the present that finds it may be put off to the end of a frame's time).
    bool loseWhilePainting(const FCRect& spot)
    {
        device().lose();
        view.paintSpot(spot, green);
        return hosttest::HostWindows::pumpUntil([&] { return viewport().m_presenter.isLost(); }, 5000);
    }
    // Pumps this thread's messages until the pacing of presents has ended.
    bool paceEnded()
    {
        return hosttest::HostWindows::pumpUntil([&] { return !viewport().m_presenter.isPacing(); }, 5000);
    }
};

// Each method of an output window, with the magnify mode it makes (Direct3D's point filter).
struct ScaledMethod {
    int scaler;
    int mode;
};
const ScaledMethod scaledMethods[] = {
    {UxWindowConfig::scalerSpeed, FCLayerViewport::magnifyStretch},
    {UxWindowConfig::scalerBalance, FCLayerViewport::magnifyBilinear},
    {UxWindowConfig::scalerQuality, FCLayerViewport::magnifyLanczos},
    {UxWindowConfig::scalerDirect3D, 32},
};

// The view shown by a method, at half its size when asked, and painted once; false when the
// method does not give its mode.
bool showBy(MagnifiedView& view, const ScaledMethod& method, bool halfSize)
{
    view.magnify(method.scaler);
    if (view.view().m_magnifyMode != method.mode)
        return false;
    if (halfSize)
        view.showAtHalfSize();
    view.repaintAll();
    return true;
}

// Runs work on another thread, as the scenario runs an effect, while this thread serves its
// windows and calls watch each time it has (once more after the work has ended); true when
// the work ended within 20 seconds.
bool onScenarioThread(const std::function<void()>& work, const std::function<void()>& watch = [] {})
{
    std::atomic<bool> done{false};
    std::thread scenario([&] {
        work();
        done = true;
    });
    const bool ended = hosttest::HostWindows::pumpUntil([&] {
        const bool last = done.load();
        watch();
        return last;
    }, 20000);
    scenario.join();
    return ended;
}

} // namespace

TEST(LayerViewportOutput, EachMethodShowsTheViewScaledAndItsPartialUpdates)
{
    struct Case {
        int scaler;
        int filter;
        int mode;
    };
    const Case cases[] = {
        { UxWindowConfig::scalerSpeed, 0, FCLayerViewport::magnifyStretch },
        { UxWindowConfig::scalerBalance, 0, FCLayerViewport::magnifyBilinear },
        { UxWindowConfig::scalerQuality, 0, FCLayerViewport::magnifyLanczos },
        { UxWindowConfig::scalerDirect3D, 0, 32 },
        { UxWindowConfig::scalerDirect3D, 1, 33 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MagnifiedView view;
        EXPECT_EQ(0, view.magnify(c.scaler, c.filter));
        ASSERT_EQ(c.mode, view.view().m_magnifyMode);
        EXPECT_FALSE(IsWindowEnabled(view.view().getHandle()));
        view.repaintAll();
        const bool presenter = (c.mode & FCLayerViewport::presenterModes) != 0;
        // The output at (x, y) shows the view at (x / 2, y / 2).
        auto output = [&](int x, int y) { return presenter ? view.texel(x / 2, y / 2) : view.shown(x, y); };
        // Away from the halves' seam every method shows the colour itself.
        EXPECT_EQ(hex(red), nearly(output(10, 10), red));
        EXPECT_EQ(hex(red), nearly(output(50, 80), red));
        EXPECT_EQ(hex(blue), nearly(output(80, 10), blue));
        EXPECT_EQ(hex(blue), nearly(output(120, 90), blue));

        // A small change repaints its own place only.
        view.paintSpot(FCRect(8, 8, 16, 16), green);
        hosttest::HostWindows::pumpUntil([] { return false; }, 50);
        EXPECT_EQ(hex(green), nearly(output(24, 24), green));
        EXPECT_EQ(hex(red), nearly(output(50, 80), red));
        EXPECT_EQ(hex(blue), nearly(output(120, 90), blue));
    }
}

TEST(LayerViewportOutput, WithoutDirect3DTheOneOutputWindowStretches)
{
    MagnifiedView view;
    view.view().m_presenter.attachDirect3D(nullptr);   // as on a machine without Direct3D
    view.magnify(UxWindowConfig::scalerDirect3D, 2);
    EXPECT_EQ(FCLayerViewport::magnifyNone, view.view().m_magnifyMode);
    ASSERT_NE(nullptr, view.view().m_outputWindow);
    EXPECT_EQ(1, view.outputWindows());
    view.repaintAll();
    EXPECT_EQ(hex(red), nearly(view.shown(20, 60), red));
    EXPECT_EQ(hex(blue), nearly(view.shown(100, 60), blue));

    // Asked again, the same window stays: there is never a second one.
    FCProxyLayerViewport* first = view.view().m_outputWindow;
    view.magnify(UxWindowConfig::scalerDirect3D, 2);
    EXPECT_EQ(first, view.view().m_outputWindow);
    EXPECT_EQ(1, view.outputWindows());
    view.magnify(UxWindowConfig::scalerQuality);
    EXPECT_EQ(FCLayerViewport::magnifyLanczos, view.view().m_magnifyMode);
    EXPECT_EQ(first, view.view().m_outputWindow);

    // Scaling off removes it, and the viewport takes its own input again.
    view.unmagnify();
    EXPECT_EQ(nullptr, view.view().m_outputWindow);
    EXPECT_EQ(0, view.outputWindows());
    EXPECT_TRUE(IsWindowEnabled(view.view().getHandle()));
    EXPECT_EQ(view.view().getHandle(), view.view().outputHwnd());
}

TEST(LayerViewportOutput, TheSameConfigurationChangesNothing)
{
    MagnifiedView view;
    EXPECT_EQ(1, view.magnify(UxWindowConfig::scalerBalance, 0, UxWindowConfig::flagRoundRegions));
    FCProxyLayerViewport* output = view.view().m_outputWindow;
    ASSERT_NE(nullptr, output);
    EXPECT_EQ(FCLayerViewport::outputRounded, view.view().m_outputFlags & FCLayerViewport::outputRounded);
    EXPECT_EQ(1, view.magnify(UxWindowConfig::scalerBalance, 0, UxWindowConfig::flagRoundRegions));
    EXPECT_EQ(output, view.view().m_outputWindow);
    EXPECT_EQ(output->getHandle(), view.view().outputHwnd());
}

TEST(LayerViewportOutput, ClicksOnTheOutputReachTheViewAtItsCoordinates)
{
    MagnifiedView view;
    view.magnify(UxWindowConfig::scalerSpeed);
    view.view().m_inputEnabled = 1;
    view.view().clearInput();
    SendMessageA(view.view().outputHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 80));
    SendMessageA(view.view().outputHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(127, 95));
    hosttest::HostWindows::pumpUntil([] { return false; }, 20);
    FCLVMouseInput input;
    ASSERT_TRUE(view.view().popInput(input));
    EXPECT_EQ(1, input.m_kind);
    EXPECT_EQ(50, input.m_x);
    EXPECT_EQ(40, input.m_y);
    ASSERT_TRUE(view.view().popInput(input));
    EXPECT_EQ(2, input.m_kind);
    EXPECT_EQ(63, input.m_x);
    EXPECT_EQ(47, input.m_y);
}

TEST(LayerViewportOutput, PaintedRegionsMapOntoTheOutputWindow)
{
    MagnifiedView view;
    view.magnify(UxWindowConfig::scalerQuality);
    // 64 x 48 shown at 80 x 60: edges on multiples of 4 map onto whole pixels.
    view.view().resizeOutput(80, 60, false);
    FCRect painted(7, 7, 13, 13);
    FCRect out;
    view.view().snapToOutputRect(painted, out);
    EXPECT_EQ(4, painted.left());
    EXPECT_EQ(16, painted.right());
    EXPECT_EQ(5, out.left());
    EXPECT_EQ(20, out.right());
    FCRect rounded(7, 7, 13, 13);
    view.view().toOutputRect(rounded, true);
    EXPECT_EQ(9, rounded.left());
    EXPECT_EQ(16, rounded.right());
    FCRect buffer;
    view.view().ensureOutputBuffer(&buffer);
    EXPECT_EQ(80, buffer.width());
    EXPECT_EQ(60, view.view().m_outputBuffer->height());
}


TEST(LayerViewportOutput, ThePresenterFiltersByTheConfigurationBothWays)
{
    MagnifiedView view;
    for (int filter : { 1, 2, 0 }) {
        SCOPED_TRACE(filter);
        view.magnify(UxWindowConfig::scalerDirect3D, filter);
        ASSERT_EQ(32 + filter, view.view().m_magnifyMode);
        EXPECT_EQ(UxDirect3D::filterOfIndex(filter), view.view().m_presenter.minFilter());
        EXPECT_EQ(UxDirect3D::filterOfIndex(filter), view.view().m_presenter.magFilter());
    }
}


// Composing marks a full refresh while the output is smaller than the view: each method then
// scales the whole view, also what changed in it without a dirty rectangle.
TEST(LayerViewportOutput, AnOutputSmallerThanTheViewIsRefreshedWhole)
{
    for (const ScaledMethod& c : scaledMethods) {
        SCOPED_TRACE(c.mode);
        MagnifiedView view;
        view.magnify(c.scaler);
        ASSERT_EQ(c.mode, view.view().m_magnifyMode);
        view.view().resizeOutput(viewWidth / 2, viewHeight / 2, true);
        view.repaintAll();
        // Green straight into the view's top-left corner, then a dirty rectangle far from it.
        const FCRect corner(0, 0, 16, 16);
        view.view().m_surface.fill(green, &corner);
        view.view().addDirtyRect(FCRect(48, 32, 56, 40));
        view.view().compose(1);
        EXPECT_EQ(FCLayerViewport::fullRefresh, view.view().m_outputFlags & FCLayerViewport::fullRefresh);
        hosttest::HostWindows::pumpUntil([] { return false; }, 50);
        const bool presenter = (c.mode & FCLayerViewport::presenterModes) != 0;
        // The output at (x, y) shows the view at (2x, 2y).
        auto output = [&](int x, int y) { return presenter ? view.texel(2 * x, 2 * y) : view.shown(x, y); };
        EXPECT_EQ(hex(green), nearly(output(3, 3), green));
        EXPECT_EQ(hex(red), nearly(output(8, 20), red));
        EXPECT_EQ(hex(blue), nearly(output(28, 20), blue));
    }
}

// The resize comes on the window thread, and the output window belongs to the main thread
// (here the test's), which takes the move only when it next serves its messages. A compose
// that runs on the main thread meanwhile sees the window at its old size: the full refresh
// that the smaller size asks for must still be set once the resize is done.
TEST(LayerViewportOutput, AComposeWhileTheOutputIsResizedKeepsItsFullRefresh)
{
    MagnifiedView view;
    view.magnify(UxWindowConfig::scalerQuality);
    view.repaintAll();
    ASSERT_EQ(0, view.view().m_outputFlags & FCLayerViewport::fullRefresh);
    std::atomic<bool> resized{false};
    std::thread windowThread([&] {
        view.view().resizeOutput(viewWidth / 2, viewHeight / 2, true);
        resized = true;
    });
    // The move waits for this thread as a message sent to it.
    bool moveWaits = false;
    for (DWORD start = GetTickCount(); !moveWaits && GetTickCount() - start < 5000; Sleep(1))
        moveWaits = (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0;
    EXPECT_TRUE(moveWaits);
    EXPECT_EQ(2 * viewWidth, view.view().m_outputWindow->getWindowWidth());
    view.view().addDirtyRect(FCRect(0, 0, 8, 8));
    view.view().compose(0);
    EXPECT_TRUE(hosttest::HostWindows::pumpUntil([&] { return resized.load(); }, 10000));
    windowThread.join();
    EXPECT_EQ(viewWidth / 2, view.view().m_outputWindow->getWindowWidth());
    EXPECT_EQ(FCLayerViewport::fullRefresh, view.view().m_outputFlags & FCLayerViewport::fullRefresh);
}

// Of no size, the output window is left alone: nothing is scaled, drawn or presented, and
// the viewport beneath does not show the view either.
TEST(LayerViewportOutput, AnOutputWindowOfNoSizePaintsNothing)
{
    for (int scaler : {UxWindowConfig::scalerQuality, UxWindowConfig::scalerDirect3D}) {
        SCOPED_TRACE(scaler);
        FakeDeviceView fakeView(scaler);
        MagnifiedView& view = fakeView.view;
        FakeDirect3D& fake = fakeView.fake;
        const FCVSurface24* buffer = view.view().m_outputBuffer;
        const int presents = fake.devices.empty() ? 0 : fake.lastDevice().presents;

        // (Moving it to no size through the viewport keeps its size: 0 keeps a side.)
        MoveWindow(view.view().outputHwnd(), 0, 0, 0, 0, TRUE);
        ASSERT_EQ(0, view.view().m_outputWindow->getWindowWidth());
        view.paintSpot(FCRect(0, 0, viewWidth, viewHeight / 2), green);
        hosttest::HostWindows::pumpUntil([] { return false; }, 50);
        EXPECT_EQ(buffer, view.view().m_outputBuffer);
        if (buffer != nullptr) {
            EXPECT_EQ(2 * viewWidth, buffer->width());
        }
        if (!fake.devices.empty()) {
            EXPECT_EQ(presents, fake.lastDevice().presents);
            EXPECT_EQ(hex(red), hex(view.texel(10, 10)));
        }
        EXPECT_NE(hex(green), hex(view.shown(10, 10)));
    }
}

// A view whose output window cannot be made (its parent is gone) stays as it was: shown
// unscaled and taking its own input.
TEST(LayerViewportOutput, WithoutAnOutputWindowTheViewStaysUnscaledAndTakesItsInput)
{
    MagnifiedView view;
    HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    view.magnify(UxWindowConfig::scalerQuality, 0, 0, gone);
    EXPECT_EQ(nullptr, view.view().m_outputWindow);
    EXPECT_EQ(0, view.outputWindows());
    EXPECT_EQ(view.view().getHandle(), view.view().outputHwnd());
    EXPECT_TRUE(IsWindowEnabled(view.view().getHandle()));
    view.repaintAll();
    EXPECT_EQ(hex(red), hex(view.shown(20, 20)));
    EXPECT_EQ(hex(blue), hex(view.shown(40, 20)));

    // Asked again with a parent that is there, it is scaled as usual.
    view.magnify(UxWindowConfig::scalerQuality);
    EXPECT_NE(nullptr, view.view().m_outputWindow);
    EXPECT_FALSE(IsWindowEnabled(view.view().getHandle()));
}

// Pieces invalidated one by one before the window paints (a reveal's blocks, the view
// already holding the whole new picture) are each drawn in their own place by every method:
// not the box around them, and not the margin a scaler reads around a piece.
TEST(LayerViewportOutput, PiecesPaintedTogetherShowOnlyThemselves)
{
    for (const ScaledMethod& c : scaledMethods) {
        SCOPED_TRACE(c.mode);
        MagnifiedView view;
        ASSERT_TRUE(showBy(view, c, false));
        FCLayerViewport& viewport = view.view();
        viewport.m_surface.fill(green, nullptr);   // the new picture, composed and not yet shown
        const FCRect pieces[] = {FCRect(4, 4, 8, 8), FCRect(40, 30, 44, 34)};
        for (const FCRect& piece : pieces)
            viewport.invalidate(&piece.rect(), FALSE);
        viewport.update();
        const bool presenter = (c.mode & FCLayerViewport::presenterModes) != 0;
        ASSERT_TRUE(view.settle());
        // The view at (x, y): the output at twice that (the middle of its 2 x 2 pixels).
        auto at = [&](int x, int y) { return presenter ? view.texel(x, y) : view.shown(2 * x + 1, 2 * y + 1); };
        EXPECT_EQ(hex(green), nearly(at(5, 5), green));
        EXPECT_EQ(hex(green), nearly(at(42, 32), green));
        EXPECT_EQ(hex(red), nearly(at(20, 20), red));     // between them
        EXPECT_EQ(hex(red), nearly(at(11, 5), red));      // three pixels beside the first
        EXPECT_EQ(hex(blue), nearly(at(40, 26), blue));   // four above the second
    }
}

// A change composed into a part of the view leaves the output as a paint of the whole view
// shows it: the output pixels that the scaler draws from the changed part are drawn again,
// those beyond it as well as those over it. A reveal's last paint of its rectangle is such a
// change.
TEST(LayerViewportOutput, AComposedChangeLeavesTheOutputAsAWholePaintShowsIt)
{
    const FCRect spot(20, 14, 36, 30);
    for (const ScaledMethod& c : scaledMethods) {
        if ((c.mode & FCLayerViewport::presenterModes) != 0)
            continue;   // the presenter's filter samples the whole texture as it draws
        for (bool reveal : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.mode << (reveal ? " reveal" : " compose"));
            MagnifiedView view;
            ASSERT_TRUE(showBy(view, c, false));
            FCLayerViewport& viewport = view.view();
            viewport.m_layers[0].m_content.fill(green, &spot, nullptr);
            if (reveal)
                viewport.revealEffect(spot, 11);
            else
                viewport.redrawRect(spot, 1);
            hosttest::HostWindows::pumpUntil([] { return false; }, 50);
            std::vector<uint32_t> partly;
            for (int y = 2 * spot.top() - 8; y < 2 * spot.bottom() + 8; ++y)
                for (int x = 2 * spot.left() - 8; x < 2 * spot.right() + 8; ++x)
                    partly.push_back(view.painted(x, y));
            view.repaintAll();
            size_t i = 0;
            for (int y = 2 * spot.top() - 8; y < 2 * spot.bottom() + 8; ++y)
                for (int x = 2 * spot.left() - 8; x < 2 * spot.right() + 8; ++x, ++i)
                    EXPECT_EQ(hex(view.painted(x, y)), hex(partly[i])) << x << ", " << y;
        }
    }
}

// A block dissolve run on another thread, as the scenario runs it, with the window's thread
// painting: when it stops at a limit, the screen (or, for Direct3D, the texture once the
// frame's present is made) shows exactly the blocks it painted, on every path.
TEST(LayerViewportOutput, ADissolveFromAnotherThreadShowsItsBlocksOnEachPath)
{
    const int none = -1;
    const int scalers[] = {none, UxWindowConfig::scalerSpeed, UxWindowConfig::scalerBalance,
        UxWindowConfig::scalerQuality, UxWindowConfig::scalerDirect3D};
    const int columns = viewWidth / 4, rows = viewHeight / 4, limit = 95;
    for (int scaler : scalers) {
        SCOPED_TRACE(scaler);
        MagnifiedView view;
        if (scaler != none)
            view.magnify(scaler);
        view.repaintAll();
        FCLayerViewport& viewport = view.view();
        const bool presenter = (viewport.m_magnifyMode & FCLayerViewport::presenterModes) != 0;
        viewport.m_surface.fill(green, nullptr);
        ASSERT_TRUE(
            onScenarioThread([&] { viewport.blockDissolve(FCRect(0, 0, viewWidth, viewHeight), 4, 4, limit); }));
        ASSERT_TRUE(view.settle());
        const int scale = scaler == none ? 1 : 2;
        int shown = 0;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const int x = 4 * column + 2, y = 4 * row + 2;
                const uint32_t colour = presenter ? view.texel(x, y) : view.shown(scale * x, scale * y);
                shown += nearly(colour, green) == hex(green);
            }
        }
        EXPECT_EQ(limit + 1, shown);
    }
}

// At half size, as the half-size window preset shows a game, a reveal shows the pieces it has
// painted and nothing else, on every path: a dissolve stopped at a limit shows exactly its
// blocks over the old picture, and a wipe shows the old picture ahead of its edge until its
// last step shows the whole new one, also where the viewport beneath lies outside the window
// that holds it.
TEST(LayerViewportOutput, AtHalfSizeARevealShowsOnlyThePiecesPaintedSoFar)
{
    const int block = 8, columns = viewWidth / block, rows = viewHeight / block, limit = 19;
    for (const ScaledMethod& c : scaledMethods) {
        SCOPED_TRACE(c.mode);
        MagnifiedView view;
        ASSERT_TRUE(showBy(view, c, true));
        FCLayerViewport& viewport = view.view();
        const bool presenter = (c.mode & FCLayerViewport::presenterModes) != 0;
        // The view at (x, y) as the output shows it.
        auto at = [&](int x, int y) { return presenter ? view.texel(x, y) : view.painted(x / 2, y / 2); };
        auto old = [](int x) { return x < viewWidth / 2 ? red : blue; };

        viewport.m_surface.fill(green, nullptr);   // the new picture, composed and not yet shown
        ASSERT_TRUE(onScenarioThread([&] { viewport.blockDissolve(FCRect(0, 0, viewWidth, viewHeight), block, block,
            limit); }));
        view.settle();
        int shown = 0;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const int x = block * column + block / 2, y = block * row + block / 2;
                const uint32_t colour = at(x, y);
                if (nearly(colour, green) == hex(green))
                    ++shown;
                else
                    EXPECT_EQ(hex(old(x)), nearly(colour, old(x))) << x << ", " << y;
            }
        }
        EXPECT_EQ(limit + 1, shown);

        // Wipe 11, left to right, of a new picture in the layer, seen after each of its paints.
        view.repaintAll();
        viewport.m_layers[0].m_content.fill(green, nullptr, nullptr);
        const int xs[] = {4, 20, 36, 52};   // reached at the wipe's steps 1, 3, 5 and 7
        bool partWay = false, inOrder = true;
        ASSERT_TRUE(onScenarioThread([&] { viewport.revealEffect(FCRect(0, 0, viewWidth, viewHeight), 11); }, [&] {
            bool reached[4];
            for (int i = 0; i < 4; ++i)
                reached[i] = nearly(at(xs[i], 28), green) == hex(green);
            partWay = partWay || (reached[0] && nearly(at(xs[3], 28), blue) == hex(blue));
            for (int i = 1; i < 4; ++i)
                inOrder = inOrder && (reached[i - 1] || !reached[i]);
        }));
        view.settle();
        EXPECT_TRUE(partWay);
        EXPECT_TRUE(inOrder);
        for (int y : {4, 28, 44})
            for (int x : xs)
                EXPECT_EQ(hex(green), nearly(at(x, y), green)) << x << ", " << y;
    }
}

// At half size, a part of the output window that needs painting again (another window was
// over it) shows the view again, also where the viewport beneath lies outside the window that
// holds it. (Wine on this display shows nothing that Direct3D presents into a child window, so
// the presenter is left out.)
TEST(LayerViewportOutput, AtHalfSizeAnUncoveredPartOfTheOutputShowsTheViewAgain)
{
    for (const ScaledMethod& c : scaledMethods) {
        if ((c.mode & FCLayerViewport::presenterModes) != 0)
            continue;
        SCOPED_TRACE(c.mode);
        MagnifiedView view;
        ASSERT_TRUE(showBy(view, c, true));
        const HWND output = view.outputHwnd();
        const RECT covered = {viewWidth / 4, viewHeight / 4, viewWidth / 2, viewHeight / 2};   // its bottom-right
        HDC dc = GetDC(output);
        FillRect(dc, &covered, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(output, dc);
        ASSERT_EQ(hex(0), hex(view.painted(28, 20)));
        InvalidateRect(output, &covered, FALSE);
        hosttest::HostWindows::pumpUntil([&] { return nearly(view.painted(28, 20), blue) == hex(blue); }, 2000);
        EXPECT_EQ(hex(blue), nearly(view.painted(28, 20), blue));
        EXPECT_EQ(hex(blue), nearly(view.painted(18, 14), blue));
    }
}

// The output window takes the viewport's cursor by name, and shows none when the name is empty.
TEST(LayerViewportOutput, WithoutACursorNameTheOutputWindowShowsNoCursor)
{
    MagnifiedView view;
    ASSERT_EQ(0, view.view().getCursorName().length());
    view.magnify(UxWindowConfig::scalerSpeed);
    HWND output = view.view().outputHwnd();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    SendMessageA(output, WM_SETCURSOR, reinterpret_cast<WPARAM>(output), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(nullptr, GetCursor());
    EXPECT_EQ(nullptr, view.view().m_outputWindow->getCursor().getHandle());
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

// A lost device (the full screen left, the screen locked, another program's exclusive mode):
// the bilinear software scaler shows the view until the device can be reset, and the first
// present after the reset takes the whole view, the changes made meanwhile among them. (Wine
// on this display keeps what GDI draws into a window that Direct3D has presented into out of
// sight, so the scaled picture is checked in the output buffer that the scaler drew.)
TEST(LayerViewportOutput, ALostDeviceShowsTheViewThroughTheSoftwareScalerUntilItIsReset)
{
    FakeDeviceView fakeView(UxWindowConfig::scalerDirect3D, 1);
    MagnifiedView& view = fakeView.view;
    FCLayerViewport& viewport = fakeView.viewport();
    ASSERT_EQ(33, viewport.m_magnifyMode);
    FakeDirect3DDevice& device = fakeView.device();

    ASSERT_TRUE(fakeView.loseWhilePainting(FCRect(8, 8, 16, 16)));
    UpdateWindow(viewport.getHandle());
    ASSERT_NE(nullptr, viewport.m_outputBuffer);
    EXPECT_EQ(hex(green), nearly(fakeView.scaled(24, 24), green));
    EXPECT_EQ(hex(red), nearly(fakeView.scaled(50, 80), red));
    EXPECT_EQ(hex(blue), nearly(fakeView.scaled(120, 90), blue));
    // Still lost, a change shows through the scaler; no reset is tried yet.
    view.paintSpot(FCRect(40, 8, 48, 16), green);
    EXPECT_EQ(hex(green), nearly(fakeView.scaled(88, 24), green));
    EXPECT_EQ(0, device.resets);

    device.allowReset();
    view.paintSpot(FCRect(40, 32, 48, 40), green);
    EXPECT_EQ(1, device.resets);
    EXPECT_FALSE(viewport.m_presenter.isLost());
    EXPECT_EQ(1u, fakeView.fake.devices.size());
    ASSERT_TRUE(fakeView.paceEnded());
    EXPECT_EQ(hex(green), hex(view.texel(12, 12)));
    EXPECT_EQ(hex(green), hex(view.texel(44, 12)));
    EXPECT_EQ(hex(green), hex(view.texel(44, 36)));
    EXPECT_EQ(hex(red), hex(view.texel(4, 40)));
}

// A reset that finds the device lost again (the screen taken once more) is no failure: the
// presenter goes on waiting, asking whether the device can be reset while the software
// scaler shows the view, and resets the same device once it can; it never makes another
// one or leaves Direct3D.
TEST(LayerViewportOutput, AResetThatFindsTheDeviceLostAgainWaitsAndResetsLater)
{
    FakeDeviceView fakeView(UxWindowConfig::scalerDirect3D, 1);
    MagnifiedView& view = fakeView.view;
    FCLayerViewport& viewport = fakeView.viewport();
    ASSERT_EQ(33, viewport.m_magnifyMode);
    FakeDirect3DDevice& device = fakeView.device();
    ASSERT_TRUE(fakeView.loseWhilePainting(FCRect(8, 8, 16, 16)));

    device.resetAnswer = D3DERR_DEVICELOST;
    device.allowReset();
    view.paintSpot(FCRect(40, 8, 48, 16), green);
    EXPECT_EQ(1, device.resets);
    EXPECT_TRUE(viewport.m_presenter.isLost());
    ASSERT_NE(nullptr, viewport.m_outputBuffer);
    EXPECT_EQ(hex(green), nearly(fakeView.scaled(88, 24), green));
    // Lost again: asked, not reset.
    const int asked = device.levelTests;
    view.paintSpot(FCRect(40, 32, 48, 40), green);
    EXPECT_GT(device.levelTests, asked);
    EXPECT_EQ(1, device.resets);
    EXPECT_EQ(hex(green), nearly(fakeView.scaled(88, 72), green));

    device.resetAnswer = D3D_OK;
    device.allowReset();
    view.paintSpot(FCRect(8, 32, 16, 40), green);
    EXPECT_EQ(2, device.resets);
    EXPECT_FALSE(viewport.m_presenter.isLost());
    EXPECT_EQ(1u, fakeView.fake.devices.size());
    EXPECT_FALSE(device.isReleased());
    EXPECT_EQ(33, viewport.m_magnifyMode);
    ASSERT_TRUE(fakeView.paceEnded());
    for (const POINT& at : {POINT{12, 12}, POINT{44, 12}, POINT{44, 36}, POINT{12, 36}})
        EXPECT_EQ(hex(green), hex(view.texel(at.x, at.y))) << at.x << ", " << at.y;
    EXPECT_EQ(hex(red), hex(view.texel(24, 24)));
}

// The pace timer's message posted by another program, with the procedure the system hands
// over for it and ids that are no viewport of that window: none is taken for one, and the
// viewport's own timer still ends the pace.
TEST(LayerViewportOutput, APaceTimerMessageOfAnotherProgramsIsNoViewportsTick)
{
    FakeDeviceView fakeView(UxWindowConfig::scalerDirect3D);
    MagnifiedView& view = fakeView.view;
    FCLayerViewport& viewport = fakeView.viewport();
    ASSERT_TRUE(fakeView.paceEnded());
    view.paintSpot(FCRect(0, 0, 4, 4), green);
    ASSERT_TRUE(viewport.m_presenter.isPacing());
    // The timer's own message, looked at and left for the viewport.
    MSG tick = {};
    for (DWORD start = GetTickCount(); !PeekMessageA(&tick, viewport.getHandle(), WM_TIMER, WM_TIMER, PM_NOREMOVE);) {
        ASSERT_LT(GetTickCount() - start, 5000u);
        Sleep(5);
    }

    testsupport::ForeignAddresses foreign;
    using testsupport::ForeignMessage;
    const auto window = reinterpret_cast<DWORD_PTR>(viewport.getHandle());
    const auto other = reinterpret_cast<DWORD_PTR>(view.host());
    std::vector<ForeignMessage> messages;
    for (DWORD_PTR id : foreign.unwritable()) {
        messages.push_back({ForeignMessage::post, window, WM_TIMER, id, tick.lParam});
        messages.push_back({ForeignMessage::post, other, WM_TIMER, id, tick.lParam});
    }
    messages.push_back({ForeignMessage::post, other, WM_TIMER, tick.wParam, tick.lParam});
    messages.push_back({ForeignMessage::thread, GetCurrentThreadId(), WM_TIMER, tick.wParam, tick.lParam});
    // Memory of this program that holds the window's handle where a viewport keeps it, as a
    // copy of the handle inside another object may, and nothing else of a viewport's.
    std::vector<DWORD_PTR> lookalike(sizeof(FCLayerViewport) / sizeof(DWORD_PTR), 0xA5A5A5A5);
    const auto* own = reinterpret_cast<const DWORD_PTR*>(&viewport);
    for (std::size_t i = 0; i < lookalike.size(); ++i) {
        if (own[i] == window) {
            lookalike[i] = window;
            break;
        }
    }
    const std::vector<DWORD_PTR> untouched = lookalike;
    messages.push_back(
        {ForeignMessage::post, window, WM_TIMER, reinterpret_cast<DWORD_PTR>(lookalike.data()), tick.lParam});
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess(messages));
    EXPECT_TRUE(fakeView.paceEnded());
    EXPECT_TRUE(lookalike == untouched);
}

// Paints within a frame's time of a present (a reveal's pieces, a burst of composes) only
// upload their rectangles; the one present they owe follows at the end of that time.
TEST(LayerViewportOutput, PaintsInOneFramesTimeShareOnePresent)
{
    FakeDeviceView fakeView(UxWindowConfig::scalerDirect3D);
    MagnifiedView& view = fakeView.view;
    ASSERT_EQ(32, fakeView.viewport().m_magnifyMode);
    ASSERT_TRUE(fakeView.paceEnded());
    FakeDirect3DDevice& device = fakeView.device();
    const int before = device.presents;

    for (int i = 0; i < 8; ++i)
        view.paintSpot(FCRect(i * 7, i * 5, i * 7 + 4, i * 5 + 4), green);
    EXPECT_EQ(before + 1, device.presents);
    EXPECT_TRUE(fakeView.viewport().m_presenter.isPacing());
    ASSERT_TRUE(fakeView.paceEnded());
    // The owed present was made (a paint that the display asks for meanwhile may add its own).
    EXPECT_LE(before + 2, device.presents);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(hex(green), hex(view.texel(i * 7 + 2, i * 5 + 2))) << i;
    EXPECT_EQ(hex(red), hex(view.texel(10, 40)));
}
