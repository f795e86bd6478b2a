#include "engine/layers/FCLayerViewport.h"

#include "engine/layers/FCProxyLayerViewport.h"
#include "engine/viewport/UxWindowConfig.h"

#include "support/HostTestWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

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

    // The view scaled by the configuration's method (windowed form, the view's size doubled).
    int magnify(int scaler, int filter = 0, uint32_t extraFlags = 0)
    {
        UxWindowConfig config;
        config.setMonitor(1);
        config.m_flags |= UxWindowConfig::flagScaleWindowed | extraFlags;
        config.setScaler(scaler, filter);
        int answer = m_view->setMagnify(m_host, m_host, false, config, nullptr);
        m_view->resizeOutput(2 * viewWidth, 2 * viewHeight, true);
        return answer;
    }
    void unmagnify()
    {
        UxWindowConfig config;
        config.setMonitor(1);
        m_view->setMagnify(m_host, m_host, false, config, nullptr);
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
    // The presenter's texture at a view position: what the last presents copied in. Wine on
    // this display shows nothing that Direct3D presents into a child window (a top-level one
    // it shows), so the frame is checked where it goes.
    uint32_t texel(int x, int y)
    {
        IDirect3DDevice9* device = m_view->m_presenter.device();
        IDirect3DBaseTexture9* stage = nullptr;
        IDirect3DTexture9* texture = nullptr;
        uint32_t value = 0xDEAD;
        if (device != nullptr && SUCCEEDED(device->GetTexture(0, &stage)) && stage != nullptr &&
            SUCCEEDED(stage->QueryInterface(__uuidof(IDirect3DTexture9), reinterpret_cast<void**>(&texture)))) {
            D3DLOCKED_RECT locked = {};
            if (SUCCEEDED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) {
                std::memcpy(&value, static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
                value &= 0xFFFFFF;
                texture->UnlockRect(0);
            }
            texture->Release();
        }
        if (stage != nullptr)
            stage->Release();
        return value;
    }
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
        FCRect spot(8, 8, 16, 16);
        view.view().m_layers[0].m_content.fill(green, &spot, nullptr);
        view.view().redrawRect(spot, 1);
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

    // An output window of no size paints nothing.
    view.view().resizeOutput(0, 0, false);
    view.repaintAll();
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
