// The Direct3D 9 presenter: adapters, present parameters, filters, the device fallback chain
// (through a Direct3D interface of our own that refuses chosen attempts), and a real device
// under the harness's display that presents frames which read back exactly.

#include "support/FakeDirect3D.h"
#include "support/SurfaceTestHelpers.h"

#include "graphics/present/UxDirect3D.h"
#include "graphics/surface/FCVSurface24.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using surfacetest::fillRandom;

TEST(UxDirect3D, AdapterZeroIsThePrimaryMonitorAndTheOthersFollowInOrder)
{
    struct Case {
        int monitor;
        int primary;
        int count;
        int adapter;
    };
    const Case cases[] = {
        {1, 1, 1, 0}, {0, 1, 1, 0},                     // 0 stands for the primary
        {1, 2, 3, 1}, {2, 2, 3, 0}, {3, 2, 3, 2},
        {4, 2, 3, 0}, {-1, 2, 3, 0},                    // out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monitor);
        EXPECT_EQ(c.adapter, UxDirect3D::adapterFor(c.monitor, c.primary, c.count));
    }
}

TEST(UxDirect3D, ThePrimaryMonitorAnswersItsCapabilities)
{
    UxDirect3D direct3D;
    ASSERT_TRUE(direct3D.isAvailable());
    EXPECT_EQ(1, direct3D.monitors().primary());
    D3DCAPS9 caps = {};
    EXPECT_TRUE(direct3D.getDeviceCaps(&caps, 1));
    EXPECT_GT(caps.MaxTextureWidth, 0u);
}

// Each layer viewport holds a presenter: the one that loaded the library may go first.
TEST(UxDirect3D, APresenterOutlivesThePresenterThatLoadedTheLibrary)
{
    auto first = std::make_unique<UxDirect3D>();
    UxDirect3D second;
    first.reset();
    ASSERT_TRUE(second.isAvailable());
    D3DCAPS9 caps = {};
    EXPECT_TRUE(second.getDeviceCaps(&caps, 1));
    EXPECT_GT(caps.MaxTextureWidth, 0u);
}

TEST(UxDirect3D, PresentParametersAndFilters)
{
    UxDirect3D direct3D;
    direct3D.resetPresentParameters(0);
    const D3DPRESENT_PARAMETERS& p = direct3D.presentParameters();
    EXPECT_EQ(D3DSWAPEFFECT_DISCARD, p.SwapEffect);
    EXPECT_TRUE(p.Windowed);
    EXPECT_EQ(UINT(D3DPRESENT_INTERVAL_IMMEDIATE), p.PresentationInterval);
    direct3D.setBackBufferSize(320, 200);
    direct3D.setVSync(true, 60);
    direct3D.setVSync(true, -1);   // the rate stays
    EXPECT_EQ(320u, p.BackBufferWidth);
    EXPECT_EQ(UINT(D3DPRESENT_INTERVAL_ONE), p.PresentationInterval);
    EXPECT_EQ(60u, p.FullScreen_RefreshRateInHz);

    const int filters[] = {D3DTEXF_POINT, D3DTEXF_LINEAR, D3DTEXF_ANISOTROPIC, D3DTEXF_PYRAMIDALQUAD,
        D3DTEXF_GAUSSIANQUAD};
    for (int index = -1; index <= 7; ++index)
        EXPECT_EQ(index >= 0 && index <= 4 ? filters[index] : D3DTEXF_POINT, UxDirect3D::filterOfIndex(index));
    direct3D.setFilterIndex(1, 7);
    EXPECT_EQ(D3DTEXF_LINEAR, direct3D.minFilter());
    EXPECT_EQ(D3DTEXF_POINT, direct3D.magFilter());
}

// A visible window of the test's thread whose client area is width x height, for a device to
// present into. It lies in the screen's bottom-right corner, away from the windows that
// other test programs on the same display open at the top-left.
class DeviceWindow {
public:
    DeviceWindow(int width, int height)
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "UxDirect3DTestWindow";
        RegisterClassA(&windowClass);
        m_left = GetSystemMetrics(SM_CXSCREEN) - width;
        m_top = GetSystemMetrics(SM_CYSCREEN) - height;
        // Shown without taking the activation from the windows of other test programs.
        m_window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, windowClass.lpszClassName, "", WS_POPUP, m_left,
            m_top, width, height, nullptr, nullptr, windowClass.hInstance, nullptr);
        ShowWindow(m_window, SW_SHOWNA);
    }
    ~DeviceWindow() { DestroyWindow(m_window); }
    HWND handle() const { return m_window; }
    int left() const { return m_left; }
    int top() const { return m_top; }

private:
    HWND m_window;   // owned
    int m_left;      // screen position
    int m_top;
};

// The colours of a frame's top-left width x height pixels, top row first.
std::vector<uint32_t> colourBytesOf(const FCVSurface24& frame, int width, int height)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(surfacetest::pixelOf(frame, x, y) & 0xFFFFFF);
    }
    return pixels;
}

// Colours of a frame whose rectangle `part` came from another frame's colours.
std::vector<uint32_t> withPart(std::vector<uint32_t> colours, const std::vector<uint32_t>& from, int width,
    const RECT& part)
{
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            colours[y * width + x] = from[y * width + x];
    return colours;
}

// A presenter with a real device for a back buffer of width x height.
struct RealDevice {
    DeviceWindow window;
    UxDirect3D direct3D;
    bool ready;

    RealDevice(int width, int height) : window(width, height)
    {
        direct3D.resetPresentParameters(1);
        direct3D.setDeviceWindow(window.handle());
        direct3D.setBackBufferSize(width, height);
        direct3D.setVSync(false, 0);
        ready = direct3D.createDevice(1, window.handle(), D3DCREATE_MULTITHREADED);
    }

    // What the screen shows of the window after the last present, top row first. The
    // device's front-buffer read and the window's own DC answer black here; the screen has
    // the presented pixels once the device has finished its work.
    std::vector<uint32_t> readBack(int width, int height)
    {
        IDirect3DQuery9* query = nullptr;
        if (SUCCEEDED(direct3D.device()->CreateQuery(D3DQUERYTYPE_EVENT, &query))) {
            query->Issue(D3DISSUE_END);
            for (int tries = 0; tries < 5000 && query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE; ++tries)
                Sleep(1);
            query->Release();
        }
        FCVSurface24 shown(width, height);
        HDC screen = GetDC(nullptr);
        BitBlt(shown.getDC()->hdc(), 0, 0, width, height, screen, window.left(), window.top(), SRCCOPY);
        shown.releaseDC();
        ReleaseDC(nullptr, screen);
        return colourBytesOf(shown, width, height);
    }
};

// Empty when the colours of the shown pixels are the expected ones, else where they first differ.
std::string differences(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& shown, int width)
{
    if (shown.size() != expected.size())
        return "read back " + std::to_string(shown.size()) + " pixels";
    int count = 0;
    std::string first;
    for (size_t i = 0; i < expected.size(); ++i) {
        if ((shown[i] & 0xFFFFFF) != expected[i] && count++ == 0) {
            char text[96];
            std::snprintf(text, sizeof text, "at (%d, %d) %06X instead of %06X", int(i % width), int(i / width),
                unsigned(shown[i] & 0xFFFFFF), unsigned(expected[i]));
            first = text;
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, first " + first;
}

// Empty once the screen shows the expected colours in the device's window, else where the
// last read differs. The presented pixels reach the screen through the GL library's own
// connection to the display, which the screen read does not wait for: it is read again
// until they are there, for two seconds at most.
std::string shownDifferences(RealDevice& real, const std::vector<uint32_t>& expected, int width, int height)
{
    const DWORD start = GetTickCount();
    for (;;) {
        std::string found = differences(expected, real.readBack(width, height), width);
        if (found.empty() || GetTickCount() - start > 2000)
            return found;
        Sleep(20);
    }
}

TEST(UxDirect3D, ARealDeviceShowsTheFrameExactlyAtOneToOne)
{
    RealDevice real(200, 150);
    ASSERT_TRUE(real.ready);
    EXPECT_EQ(UxDirect3D::deviceHal, real.direct3D.deviceType());
    ASSERT_TRUE(real.direct3D.createTexture(200, 150));
    FCVSurface24 frame(200, 150);
    fillRandom(frame, 3);
    ASSERT_TRUE(real.direct3D.present(&frame, nullptr));
    EXPECT_EQ("", shownDifferences(real, colourBytesOf(frame, 200, 150), 200, 150));

    // A rectangle replaces only its part of the texture: rows 20..39, columns 10..29.
    FCVSurface24 second(200, 150);
    fillRandom(second, 4);
    const RECT part = {10, 20, 30, 40};
    ASSERT_TRUE(real.direct3D.present(&second, &part));
    const std::vector<uint32_t> expected =
        withPart(colourBytesOf(frame, 200, 150), colourBytesOf(second, 200, 150), 200, part);
    EXPECT_EQ("", shownDifferences(real, expected, 200, 150));
}

TEST(UxDirect3D, AFrameLargerThanTheTextureIsCutToIt)
{
    RealDevice real(64, 64);
    ASSERT_TRUE(real.ready);
    ASSERT_TRUE(real.direct3D.createTexture(64, 64));
    FCVSurface24 frame(100, 80);
    fillRandom(frame, 5);
    ASSERT_TRUE(real.direct3D.present(&frame, nullptr));
    EXPECT_EQ("", shownDifferences(real, colourBytesOf(frame, 64, 64), 64, 64));
    // A rectangle reaching past the texture's right and bottom edges copies its part inside.
    FCVSurface24 second(100, 80);
    fillRandom(second, 6);
    const RECT beyond = {50, 40, 90, 70};
    EXPECT_TRUE(real.direct3D.present(&second, &beyond));
    const RECT inside = {50, 40, 64, 64};
    const std::vector<uint32_t> expected =
        withPart(colourBytesOf(frame, 64, 64), colourBytesOf(second, 64, 64), 64, inside);
    EXPECT_EQ("", shownDifferences(real, expected, 64, 64));
}

TEST(UxDirect3D, TexturesArePowersOfTwoWithTheQuadOverTheWholeTexture)
{
    RealDevice real(64, 64);
    ASSERT_TRUE(real.ready);
    struct Case {
        int width, height, textureWidth, textureHeight;
    };
    const Case cases[] = {{800, 600, 1024, 1024}, {1, 1, 1, 1}, {513, 512, 1024, 512}, {64, 65, 64, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(real.direct3D.createTexture(c.width, c.height));
        EXPECT_EQ(c.textureWidth, real.direct3D.textureWidth());
        EXPECT_EQ(c.textureHeight, real.direct3D.textureHeight());
        UxQuadVertex quad[4];
        real.direct3D.getVertices(quad);
        const float right = float(c.textureWidth), bottom = float(c.textureHeight);
        const float expected[4][4] = {{right, -0.5f, 1, 0}, {right, bottom, 1, 1}, {-0.5f, -0.5f, 0, 0},
            {-0.5f, bottom, 0, 1}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(expected[i][0], quad[i].x);
            EXPECT_EQ(expected[i][1], quad[i].y);
            EXPECT_EQ(expected[i][2], quad[i].u);
            EXPECT_EQ(expected[i][3], quad[i].v);
            EXPECT_EQ(0.0f, quad[i].z);
            EXPECT_EQ(1.0f, quad[i].rhw);
            EXPECT_EQ(0xFFFFFFFFu, quad[i].colour);
        }
    }
    real.direct3D.releaseDevice();
    EXPECT_TRUE(real.direct3D.createTexture(32, 32));   // no device: nothing to make
    FCVSurface24 frame(32, 32);
    EXPECT_FALSE(real.direct3D.present(&frame, nullptr));
}

TEST(UxDirect3D, DevicesComeThroughTheFallbackChainOfTheMode)
{
    const DWORD hardware = D3DCREATE_MULTITHREADED | D3DCREATE_HARDWARE_VERTEXPROCESSING;
    const DWORD software = D3DCREATE_MULTITHREADED | D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    const FakeDirect3D::Attempt halHardware = {D3DDEVTYPE_HAL, hardware}, halSoftware = {D3DDEVTYPE_HAL, software},
                                refHardware = {D3DDEVTYPE_REF, hardware}, refSoftware = {D3DDEVTYPE_REF, software};
    struct Case {
        int mode;
        int succeedAt;
        std::vector<FakeDirect3D::Attempt> attempts;
        int deviceType;
    };
    const Case cases[] = {
        {0, 0, {halHardware}, UxDirect3D::deviceHal},
        {0, 1, {halHardware, halSoftware}, UxDirect3D::deviceHal},
        {0, 3, {halHardware, halSoftware, refHardware, refSoftware}, UxDirect3D::deviceRef},
        {0, -1, {halHardware, halSoftware, refHardware, refSoftware}, UxDirect3D::deviceNone},
        {1, -1, {halHardware, halSoftware}, UxDirect3D::deviceNone},
        {2, 1, {halHardware, refHardware}, UxDirect3D::deviceRef},
        {3, -1, {halHardware}, UxDirect3D::deviceNone},
    };
    DeviceWindow window(32, 32);
    RealDirect3D direct3DOfTheSystem;
    IDirect3D9* real = direct3DOfTheSystem.get();
    ASSERT_NE(nullptr, real);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", success at " << c.succeedAt);
        FakeDirect3D fake(real, c.succeedAt);
        UxDirect3D direct3D;
        direct3D.attachDirect3D(&fake);
        direct3D.setFallbackMode(c.mode);
        direct3D.resetPresentParameters(1);
        direct3D.setDeviceWindow(window.handle());
        direct3D.setBackBufferSize(32, 32);
        EXPECT_EQ(c.deviceType != UxDirect3D::deviceNone, direct3D.createDevice(1, window.handle(), D3DCREATE_MULTITHREADED));
        EXPECT_EQ(c.deviceType, direct3D.deviceType());
        EXPECT_EQ(c.deviceType != UxDirect3D::deviceNone, direct3D.device() != nullptr);
        ASSERT_EQ(c.attempts.size(), fake.attempts.size());
        for (size_t i = 0; i < c.attempts.size(); ++i) {
            EXPECT_EQ(c.attempts[i].type, fake.attempts[i].type) << i;
            EXPECT_EQ(c.attempts[i].flags, fake.attempts[i].flags) << i;
        }
    }

    // Monitor numbers outside the monitors fail before any attempt.
    FakeDirect3D fake(real, 0);
    UxDirect3D direct3D;
    direct3D.attachDirect3D(&fake);
    const int count = direct3D.monitors().count();
    EXPECT_FALSE(direct3D.createDevice(count + 1, window.handle(), 0));
    EXPECT_FALSE(direct3D.createDevice(-1, window.handle(), 0));
    EXPECT_TRUE(fake.attempts.empty());
    direct3D.attachDirect3D(nullptr);
    EXPECT_EQ(0, fake.references);   // released when given up
}

// A lost device presents nothing until it can be reset; a reset that fails for another cause
// makes the device again. Either way the frame after it goes into the texture whole (the
// frames shown while the device was lost never reached it), with the filters kept.
TEST(UxDirect3D, ALostDeviceIsResetOrMadeAgainAndThenTakesTheWholeFrame)
{
    struct Case {
        const char* what;
        HRESULT resetAnswer;
        size_t devicesMade;
    };
    const Case cases[] = {{"reset", D3D_OK, 1}, {"made again", D3DERR_INVALIDCALL, 2}};
    DeviceWindow window(32, 32);
    RealDirect3D real;
    ASSERT_NE(nullptr, real.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDirect3D fake(real.get(), FakeDirect3D::takeAll);
        UxDirect3D direct3D;
        direct3D.attachDirect3D(&fake);
        direct3D.resetPresentParameters(1);
        direct3D.setDeviceWindow(window.handle());
        direct3D.setBackBufferSize(32, 32);
        ASSERT_TRUE(direct3D.createDevice(1, window.handle(), D3DCREATE_MULTITHREADED));
        ASSERT_TRUE(direct3D.createTexture(32, 32));
        direct3D.setFilterIndex(1, 2);
        FCVSurface24 first(32, 32), second(32, 32), third(32, 32);
        fillRandom(first, 7);
        fillRandom(second, 8);
        fillRandom(third, 9);
        ASSERT_TRUE(direct3D.present(&first, nullptr));
        FakeDirect3DDevice& device = fake.lastDevice();

        device.lose();
        const RECT part = {4, 4, 8, 8};
        EXPECT_FALSE(direct3D.present(&second, &part));
        EXPECT_TRUE(direct3D.isLost());
        EXPECT_FALSE(direct3D.present(&second, &part));   // not to be reset yet
        EXPECT_EQ(0, device.resets);

        device.resetAnswer = c.resetAnswer;
        device.allowReset();
        const int presents = device.presents;
        EXPECT_TRUE(direct3D.present(&third, &part));
        EXPECT_FALSE(direct3D.isLost());
        EXPECT_EQ(1, device.resets);
        ASSERT_EQ(c.devicesMade, fake.devices.size());
        EXPECT_EQ(c.devicesMade == 1 ? presents + 1 : presents, device.presents);
        EXPECT_EQ(c.devicesMade == 2, device.isReleased());
        for (const POINT& at : {POINT{5, 5}, POINT{20, 25}})
            EXPECT_EQ(surfacetest::pixelOf(third, at.x, at.y) & 0xFFFFFF, stageTexel(direct3D.device(), at.x, at.y));
        EXPECT_EQ(D3DTEXF_LINEAR, direct3D.minFilter());
        EXPECT_EQ(D3DTEXF_ANISOTROPIC, direct3D.magFilter());
    }
}

} // namespace
