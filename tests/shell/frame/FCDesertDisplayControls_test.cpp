/*
 * Checks how the frame fills the settings dialog's lists and radios, and how it decides whether
 * Direct3D can serve a view. A FakeDisplays supplies the monitors, and it is filled before the
 * frame is built because the frame reads its monitor tables in its constructor. A test then
 * overwrites a monitor's capabilities, calls the frame with the FCDialog of a ControlsWindow, and
 * reads the child controls back by plain Win32 messages.
 */
#include "shell/frame/FCDesert.h"

#include "support/FakeDisplays.h"

#include "core/window/dialogs/FCDialog.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::FakeDisplays;

namespace {

// A frame without its window whose view size and capability table the tests set by hand. Monitor
// numbers count from 1.
class ControlsFrame : public FCDesert {
public:
    ControlsFrame(int viewWidth, int viewHeight) : FCDesert(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL)
    {
        // The view size is what the texture limits are measured against, so changing it changes
        // what canUseDirect3D and the filter list answer.
        m_viewWidth = viewWidth;
        m_viewHeight = viewHeight;
        readMonitorTables();
    }
    // A reference into the table itself, to be written after the constructor has read the
    // monitors. The index is the monitor number and is not checked.
    D3DCAPS9& caps(int monitor) { return m_direct3DCaps[monitor]; }
};

// Fields not passed stay zero, so an answer can come only from these four values and the device
// type. D3DDEVTYPE_HAL is not zero, which sets such an entry apart from an empty D3DCAPS9.
D3DCAPS9 capsOf(UINT maxWidth, UINT maxHeight, DWORD textureCaps, DWORD filterCaps)
{
    D3DCAPS9 caps = {};
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.MaxTextureWidth = maxWidth;
    caps.MaxTextureHeight = maxHeight;
    caps.TextureCaps = textureCaps;
    caps.TextureFilterCaps = filterCaps;
    return caps;
}

// A filter counts when it works for both enlarging and reducing, so these constants pair the MAGF
// bit with the MINF bit.
const DWORD point = D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MINFPOINT;
const DWORD linear = D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MINFLINEAR;

// A window with the settings dialog's lists and radios, standing in for the dialog.
class ControlsWindow {
public:
    ControlsWindow()
        : m_window(CreateWindowExA(0, "STATIC", "controls", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr)),
          m_dialog(0)
    {
        // Without CBS_SORT the entries stay in the order they were added, which the list
        // comparisons depend on. For a child window the menu argument carries the control's id.
        for (int id : { 1108, 1110, IDC_RESOLUTION_LIST })
            CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 200, m_window,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        // The radios start disabled, so finding them enabled later shows that setResolutionRadios
        // did it. BS_RADIOBUTTON, unlike the automatic style, does not clear its neighbours.
        for (int id : { IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER, IDC_RESOLUTION_NO_CHANGE })
            CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_RADIOBUTTON | WS_DISABLED, 0, 0, 100, 20, m_window,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        m_dialog.setHandle(m_window);
    }
    // Destroying the parent destroys its child controls as well.
    ~ControlsWindow() { DestroyWindow(m_window); }

    FCDialog& dialog() { return m_dialog; }
    std::vector<std::string> entries(int id) const
    {
        std::vector<std::string> texts;
        int count = static_cast<int>(SendDlgItemMessageA(m_window, id, CB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            char text[128] = {};
            // CB_GETLBTEXT is given no buffer size, so an entry must fit in 127 characters and its
            // terminator.
            SendDlgItemMessageA(m_window, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
    // CB_ERR, which is -1, when nothing is selected.
    int selected(int id) const { return static_cast<int>(SendDlgItemMessageA(m_window, id, CB_GETCURSEL, 0, 0)); }
    bool checked(int id) const { return IsDlgButtonChecked(m_window, id) == BST_CHECKED; }
    bool enabled(int id) const { return IsWindowEnabled(GetDlgItem(m_window, id)) != FALSE; }
    void add(int id, const char* text) { SendDlgItemMessageA(m_window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    // Ticks this button alone and leaves the others as they are, so a test can begin with two
    // radios ticked.
    void check(int id) { CheckDlgButton(m_window, id, BST_CHECKED); }

private:
    HWND m_window;   // owned
    FCDialog m_dialog;
};

} // namespace

// Both texture limits must reach the view, and an equal size is enough: 1024 fits 1024, while a
// height limit of 512 fails for 600. A square-only device is refused for 800 x 600 unless it also
// reports NONPOW2CONDITIONAL.
TEST(FCDesertDisplayControls, Direct3DServesAViewItsTexturesHold)
{
    FakeDisplays displays;
    displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, {}, true);
    displays.addMonitor(1024, 0, { 1024, 768, 32, 60 }, {}, false);
    struct Case {
        int viewWidth;
        int viewHeight;
        D3DCAPS9 caps;
        bool usable;
    };
    const Case cases[] = {
        { 800, 600, capsOf(1024, 1024, 0, point), true },   // 1024 x 1024 textures for 800 x 600
        { 800, 600, capsOf(1024, 512, 0, point), false },
        { 800, 600, capsOf(512, 1024, 0, point), false },
        { 1024, 1024, capsOf(1024, 1024, 0, point), true },
        { 1025, 600, capsOf(2048, 1024, 0, point), true },
        { 800, 600, capsOf(1024, 1024, D3DPTEXTURECAPS_SQUAREONLY, point), false },
        { 800, 600, capsOf(1024, 1024, D3DPTEXTURECAPS_SQUAREONLY | D3DPTEXTURECAPS_NONPOW2CONDITIONAL, point), true },
        { 800, 600, D3DCAPS9{}, false },   // nothing known of the monitor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewWidth) + "x" + std::to_string(c.viewHeight) + " on " +
            std::to_string(c.caps.MaxTextureWidth) + "x" + std::to_string(c.caps.MaxTextureHeight));
        ControlsFrame frame(c.viewWidth, c.viewHeight);
        frame.caps(2) = c.caps;
        EXPECT_EQ(c.usable, frame.canUseDirect3D(2));
        // Monitor 1 was added as the primary, so its entry is the one that number 0 leads to.
        frame.caps(1) = c.caps;
        EXPECT_EQ(c.usable, frame.canUseDirect3D(0));   // the primary
        EXPECT_FALSE(frame.canUseDirect3D(3));
    }
}

TEST(FCDesertDisplayControls, FilterListOffersWhatTheDeviceFilters)
{
    FakeDisplays displays;
    displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, {}, true);
    displays.addMonitor(1024, 0, { 1024, 768, 32, 60 }, {}, false);
    ControlsFrame frame(800, 600);
    ControlsWindow window;
    // Anisotropic filtering is given for enlarging only, so it must not appear in the list.
    frame.caps(2) = capsOf(2048, 2048, 0, point | linear | D3DPTFILTERCAPS_MAGFANISOTROPIC);
    window.add(1108, "stale");
    // The answer is the number of the monitor used, not a count of entries: the later call with 9
    // answers 1 and lists five filters.
    EXPECT_EQ(2, frame.fillFilterCombo(window.dialog(), 1108, 2));
    EXPECT_EQ((std::vector<std::string>{ "0.ポイントサンプル", "1.バイリニア補間" }), window.entries(1108));
    EXPECT_EQ(0, window.selected(1108));

    const DWORD all = 0xFFFFFFFF;
    frame.caps(1) = capsOf(2048, 2048, 0, all);
    EXPECT_EQ(1, frame.fillFilterCombo(window.dialog(), 1108, 9));   // out of range: the primary
    EXPECT_EQ((std::vector<std::string>{ "0.ポイントサンプル", "1.バイリニア補間", "2.異方性フィルタ", "3.ピラミッドフィルタ",
                  "4.ガウスフィルタ" }),
        window.entries(1108));
    EXPECT_TRUE(frame.hasFilterCaps(0, linear));
    // Every bit asked for must be present; monitor 2 has the MAGF bit without the MINF bit.
    EXPECT_FALSE(frame.hasFilterCaps(2, D3DPTFILTERCAPS_MAGFANISOTROPIC | D3DPTFILTERCAPS_MINFANISOTROPIC));

    frame.caps(1) = capsOf(512, 512, 0, all);   // too small for the view: nothing offered
    frame.fillFilterCombo(window.dialog(), 1108, 1);
    EXPECT_TRUE(window.entries(1108).empty());
}

TEST(FCDesertDisplayControls, MonitorListAndResolutionRadios)
{
    FakeDisplays displays;
    displays.addMonitor(0, 0, { 1024, 768, 32, 60 }, {}, true);
    displays.addMonitor(1024, 0, { 1280, 1024, 32, 60 }, {}, false);
    ControlsFrame frame(800, 600);
    ControlsWindow window;
    frame.fillMonitorCombo(window.dialog(), 1110, 2);
    EXPECT_EQ((std::vector<std::string>{ "1.\\\\.\\DISPLAY1", "2.\\\\.\\DISPLAY2" }), window.entries(1110));
    // Entries count from 0 and monitors from 1, so monitor 2 is selected at index 1.
    EXPECT_EQ(1, window.selected(1110));

    window.add(IDC_RESOLUTION_LIST, "800 x 600");
    window.add(IDC_RESOLUTION_LIST, "1024 x 768");
    struct Case {
        int mode;
        int checkedRadio;
        bool listEnabled;
    };
    const Case cases[] = {
        { UxWindowConfig::resolutionNoChange, IDC_RESOLUTION_NO_CHANGE, false },
        { UxWindowConfig::resolutionAuto, IDC_RESOLUTION_AUTO, false },
        { UxWindowConfig::resolutionGameWidth, IDC_RESOLUTION_GAME_WIDTH, false },
        { UxWindowConfig::resolutionUser, IDC_RESOLUTION_USER, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Two radios are ticked beforehand, so the method has to clear what does not belong as
        // well as tick its own.
        window.check(IDC_RESOLUTION_AUTO);
        window.check(IDC_RESOLUTION_NO_CHANGE);
        UxWindowConfig config;
        config.setMonitor(2);
        // 1024 x 768 is the second entry of the size list, hence the index 1 expected when the
        // list is enabled.
        config.setResolution(c.mode, 1024, 768);
        frame.setResolutionRadios(window.dialog(), config);
        for (int radio : { IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER, IDC_RESOLUTION_NO_CHANGE })
            EXPECT_EQ(radio == c.checkedRadio, window.checked(radio)) << radio;
        EXPECT_TRUE(window.enabled(IDC_RESOLUTION_AUTO));
        EXPECT_TRUE(window.enabled(IDC_RESOLUTION_USER));
        EXPECT_EQ(c.listEnabled, window.enabled(IDC_RESOLUTION_LIST));
        if (c.listEnabled) {
            EXPECT_EQ(1, window.selected(IDC_RESOLUTION_LIST));
        }
    }
    // A configuration not set up changes nothing.
    UxWindowConfig blank;
    // The last case left the user radio ticked. With this one ticked too, any update of the radios
    // would clear at least one of them.
    window.check(IDC_RESOLUTION_AUTO);
    frame.setResolutionRadios(window.dialog(), blank);
    EXPECT_TRUE(window.checked(IDC_RESOLUTION_USER));
    EXPECT_TRUE(window.checked(IDC_RESOLUTION_AUTO));
}
