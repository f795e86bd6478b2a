// The window settings dialog run for real over displays of the test's making and driven as
// the player would: a monitor without a configuration, the width pick and the notice when
// nothing fits, sizes and filters read back from their lists, the resizable box, the aspect
// filter of the size list, switching monitors, the standard button, the explanations, and
// the first-start form that cannot be cancelled.

#include "shell/frame/FCDesert.h"

#include "support/DialogDriver.h"
#include "support/FakeDisplays.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::DialogDriver;
using testsupport::FakeDisplays;

// The drivers pick their window by its title, so these must match the dialogs' captions exactly.
// The settings dialog and the notice can be open together, and their different titles keep the two
// drivers apart.
const char* const settingsTitle = "ウィンドウ/フルスクリーンの設定";
const char* const noticeTitle = "モニタの設定";
const DWORD waitMs = 15000;
// Loading this library registers the rich edit window class, without which a dialog holding such a
// control cannot be created. It is loaded before the tests start and stays loaded.
const HMODULE g_richEditLibrary = LoadLibraryA("riched20.dll");

// Both directions of both filters, which gives the filter list its first two entries.
const DWORD pointAndLinear =
    D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MINFLINEAR;

// The whole configuration as one line of text, so a single comparison covers all the fields it
// writes.
std::string formatted(const UxWindowConfig& config)
{
    FCString text;
    config.format(text);
    return text.text();
}

// A main frame without a window over the installed displays, for an 800 x 600 game.
class SettingsFrame : public FCDesert {
public:
    SettingsFrame() : FCDesert(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL)
    {
        m_viewWidth = 800;
        m_viewHeight = 600;
        readMonitorTables();
        // Clears whatever was read for the monitors, so none has Direct3D until a test calls
        // giveDirect3D, whatever device the machine has.
        for (D3DCAPS9& caps : m_direct3DCaps)
            caps = D3DCAPS9{};
    }
    // Call it after the frame is built, since the constructor clears the table. Textures of 4096 x
    // 4096 hold the 800 x 600 view easily, so the filter bits alone decide what is offered.
    void giveDirect3D(int monitor, DWORD filterCaps)
    {
        D3DCAPS9& caps = m_direct3DCaps[monitor];
        caps.DeviceType = D3DDEVTYPE_HAL;
        caps.MaxTextureWidth = 4096;
        caps.MaxTextureHeight = 4096;
        caps.TextureFilterCaps = filterCaps;
    }
    void setDpMode(int mode) { m_dpMode = mode; }
    // The monitor the dialog edits first.
    void editMonitor(int monitor)
    {
        // Only the monitor number matters here. The settings shown come from getConfig for that
        // number, which is why the tests store theirs there separately.
        UxWindowConfig current;
        current.setMonitor(monitor);
        setCurrentConfig(current);
    }
    std::string configText(int monitor) { return formatted(getConfig(monitor)); }
};

// What the player reads and does in the dialog; all from the driver's thread.
std::string itemText(HWND dialog, int id)
{
    // GetDlgItemTextA cuts longer text to fit the buffer and still ends it with a null.
    std::vector<char> text(4096);
    GetDlgItemTextA(dialog, id, text.data(), static_cast<int>(text.size()));
    return text.data();
}
bool checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}
bool enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}
void click(HWND dialog, int id)
{
    // SendMessage returns after the dialog has handled the click, so the controls can be read on
    // the very next line.
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The texts in list order. An entry must fit the 256 bytes, because CB_GETLBTEXT is not told how
// large the buffer is.
std::vector<std::string> entries(HWND dialog, int id)
{
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        char text[256] = {};
        SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

std::string selected(HWND dialog, int id)
{
    const LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    // With nothing selected the index is CB_ERR, which names no entry, so the answer is an empty
    // text.
    if (index == CB_ERR)
        return std::string();
    char text[256] = {};
    SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// Picks an entry as the player would, with the notice a list sends its dialog.
void choose(HWND dialog, int id, const char* text)
{
    HWND list = GetDlgItem(dialog, id);
    // Looks for the whole text, as a search by beginning could stop at a longer entry. Starting
    // from -1 searches the list from its top.
    const LRESULT index =
        SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    // A failed assertion leaves this helper but not the action that called it, so the remaining
    // steps still run and the dialog still gets closed.
    ASSERT_NE(CB_ERR, index) << text;
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the notice is sent by hand; without it the
    // dialog would not learn of the pick.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Sends what Windows sends for F1 on a control. The structure may live on the stack because the
// call returns only after the dialog has handled the message.
void askHelp(HWND dialog, int id)
{
    HELPINFO help = {};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    help.iCtrlId = id;
    help.hItemHandle = GetDlgItem(dialog, id);
    SendMessageA(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
}

DialogDriver::Action pressKey(UINT key)
{
    // The key is posted, not sent, because the dialog's message loop is what turns Escape into
    // IDCANCEL, and a sent message goes past that loop.
    return [key](HWND dialog) { PostMessageA(GetDlgItem(dialog, IDOK), WM_KEYDOWN, key, 0); };
}

// Runs the dialog with the driver's action; whether it was seen.
bool runSettings(SettingsFrame& frame, bool firstStart, DialogDriver::Action action)
{
    // The driver has to exist before the dialog is run, since runWindowSettings does not return
    // until the dialog is closed, and closing it is the action's work.
    DialogDriver driver(std::move(action), waitMs, settingsTitle);
    frame.runWindowSettings(firstStart);
    // Callers assert this, because if the dialog was not seen the variables their actions fill
    // still hold their starting values.
    return driver.sawDialog();
}

// The notice that no mode shows the whole game, answered with OK; its text.
class NoticeDriver {
public:
    // The action keeps a pointer to this object, so a NoticeDriver has to stay where it was made.
    NoticeDriver()
        : m_driver(
            [this](HWND notice) {
                // The text is read before OK is pressed, since that closes the notice and takes
                // its controls with it.
                m_text = itemText(notice, IDC_MESSAGE_TEXT);
                DialogDriver::press(IDOK)(notice);
            },
            waitMs, noticeTitle)
    {
    }
    // Meaningful once the step that raised the notice has returned; before that the text is still
    // empty.
    const std::string& text() const { return m_text; }

private:
    // Declared before the driver so that it is built first and destroyed last, as the driver's
    // action writes to it.
    std::string m_text;
    DialogDriver m_driver;
};

const char* const noticeText = "このモニタは、ゲーム画面全体を表示することが出来ません。そのため、変形を有効にして縮小"
                               "表示で表示するように変更します。";

class WindowSettingsTest : public testing::Test {
protected:
    // A failure here stops the test body from running, so a missing library shows up as itself
    // rather than as a dialog that did not open.
    void SetUp() override { ASSERT_NE(nullptr, g_richEditLibrary); }
    // Built anew for each test and already in place when the test makes its frame.
    FakeDisplays m_displays;
};

}   // namespace

TEST_F(WindowSettingsTest, ANewConfigurationTakesTheDefaultsAndOKStoresIt)
{
    // 640 x 480 is offered by the monitor but cannot hold the game, so it must be missing from the
    // size list.
    m_displays.addMonitor(0, 0, {1024, 768, 32, 60},
        {{640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}, {1280, 960, 32, 60}}, true);
    m_displays.addMonitor(1024, 0, {1280, 1024, 32, 60}, {{1280, 1024, 32, 60}}, false);
    // Both passes look at the same fresh dialog and differ only in the button that ends it.
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        // A new frame for each pass, so the stored result of one cannot pass for that of the
        // other.
        SettingsFrame frame;
        frame.editMonitor(1);
        std::string heading, summary, sizeEntries, sizeChosen;
        std::vector<std::string> monitors;
        bool defaults = false;
        // The action only gathers what it sees. The comparisons wait until the dialog has closed
        // and the values are final.
        ASSERT_TRUE(runSettings(frame, false, [&](HWND dialog) {
            heading = itemText(dialog, IDC_MONITOR_HEADING);
            summary = itemText(dialog, IDC_SETTINGS_SUMMARY);
            monitors = entries(dialog, IDC_MONITOR_LIST);
            for (const std::string& entry : entries(dialog, IDC_RESOLUTION_LIST))
                sizeEntries += entry + ";";
            sizeChosen = selected(dialog, IDC_RESOLUTION_LIST);
            // The size list is disabled because the automatic choice is on, and the Direct3D radio
            // and filter list because no monitor was given Direct3D.
            defaults = checked(dialog, IDC_RESOLUTION_AUTO) && checked(dialog, IDC_SCALE_SPEED)
                && !checked(dialog, IDC_WINDOW_RESIZABLE) && checked(dialog, IDC_WINDOW_KEEP_ASPECT)
                && !checked(dialog, IDC_WINDOW_ROUND_REGIONS) && !enabled(dialog, IDC_RESOLUTION_LIST)
                && !enabled(dialog, IDC_SCALE_DIRECT3D) && !enabled(dialog, IDC_FILTER_LIST)
                && enabled(dialog, IDCANCEL);
            click(dialog, button);
        }));
        EXPECT_EQ("◆ フルスクリーン表示に利用するモニタの指定 （ゲームの解像度は 800 x 600です）", heading);
        EXPECT_EQ("モニタ：1\n新規設定です", summary);
        EXPECT_EQ((std::vector<std::string>{"1.\\\\.\\DISPLAY1", "2.\\\\.\\DISPLAY2"}), monitors);
        EXPECT_EQ("800 x 600;1024 x 768;1280 x 960;", sizeEntries);   // the monitor's shape, holding the game
        // What the disabled list shows is not what gets stored: it stands at 1024 x 768 while OK
        // stores the automatic 800 x 600.
        EXPECT_EQ("1024 x 768", sizeChosen);                          // the monitor's own size
        EXPECT_TRUE(defaults);
        if (button == IDCANCEL) {
            // Cancelling leaves the monitor as it was, without a valid configuration, and the
            // current one without a scaler.
            EXPECT_FALSE(frame.getConfig(1).isValid());
            EXPECT_EQ(0, frame.getCurrentConfig().m_flags & UxWindowConfig::scalerMask);
        } else {
            // Valid, keep aspect, automatic 800 x 600 (the smallest holding the game), speed.
            EXPECT_EQ("0,262530,1,800,600,0,0,0", frame.configText(1));
            // OK writes the result to the monitor's own entry and to the current configuration
            // alike.
            EXPECT_EQ(frame.configText(1), formatted(frame.getCurrentConfig()));
        }
        // Monitor 2 was listed but not chosen, so neither button sets it up.
        EXPECT_FALSE(frame.getConfig(2).isValid());
    }
}

TEST_F(WindowSettingsTest, TheGameWidthChoiceAndTheNoticeWhenNothingHoldsTheGame)
{
    struct Case {
        const char* what;
        std::vector<FakeDisplays::Mode> modes;
        int radio;
        bool notice;
        int mode;
        int width;
        int height;
    };
    // The game-width choice takes the narrowest mode that holds the game and, among equals, the
    // lowest. From 1280 x 1024, 1024 x 768 and 1024 x 640 it takes the last. In the two failing
    // cases each mode is too small: 800 x 480 is wide enough but 120 lines short.
    const Case cases[] = {
        {"the game's width", {{1024, 768, 32, 60}, {800, 600, 32, 60}}, IDC_RESOLUTION_GAME_WIDTH, false,
            UxWindowConfig::resolutionGameWidth, 800, 600},
        {"the narrowest, then the lowest", {{1280, 1024, 32, 60}, {1024, 768, 32, 60}, {1024, 640, 32, 60}},
            IDC_RESOLUTION_GAME_WIDTH, false, UxWindowConfig::resolutionGameWidth, 1024, 640},
        {"game width, nothing holds the game", {{640, 480, 32, 60}, {800, 480, 32, 60}}, IDC_RESOLUTION_GAME_WIDTH,
            true, UxWindowConfig::resolutionNoChange, 0, 0},
        {"automatic, nothing holds the game", {{640, 480, 32, 60}}, IDC_RESOLUTION_AUTO, true,
            UxWindowConfig::resolutionNoChange, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The modes differ from case to case, so these displays belong to the case and are used
        // instead of the fixture's.
        FakeDisplays displays;
        displays.addMonitor(0, 0, {1024, 768, 32, 60}, c.modes, true);
        SettingsFrame frame;
        UxWindowConfig stored;
        stored.setMonitor(1);
        // Starting from no change makes the click on the radio a real switch, which is what sets
        // off the search for a mode.
        stored.setResolution(UxWindowConfig::resolutionNoChange, 0, 0);
        frame.getConfig(1).assign(stored);
        frame.editMonitor(1);
        bool fellBack = false;
        std::string noticeShown;
        ASSERT_TRUE(runSettings(frame, false, [&](HWND dialog) {
            if (c.notice) {
                // Must be made before the click. The click does not return while the notice is
                // open, so this driver has to be waiting already to answer it, and its text is
                // ready on the line after.
                NoticeDriver notice;
                click(dialog, c.radio);
                noticeShown = notice.text();
            } else {
                click(dialog, c.radio);
            }
            // After the notice the dialog has ticked the resizable box itself, gone to no change
            // and closed the other resolution choices.
            fellBack = checked(dialog, IDC_WINDOW_RESIZABLE) && checked(dialog, IDC_RESOLUTION_NO_CHANGE)
                && !enabled(dialog, IDC_RESOLUTION_AUTO) && !enabled(dialog, IDC_RESOLUTION_GAME_WIDTH)
                && !enabled(dialog, IDC_RESOLUTION_USER) && !enabled(dialog, IDC_RESOLUTION_LIST);
            click(dialog, IDOK);
        }));
        EXPECT_EQ(c.notice ? noticeText : "", noticeShown);
        EXPECT_EQ(c.notice, fellBack);
        const UxWindowConfig& config = frame.getConfig(1);
        EXPECT_EQ(c.notice, config.isResizable());
        EXPECT_EQ(c.mode, config.resolutionMode());
        // The fallback stores 0 x 0 together with the no-change mode, not the size of one of the
        // rejected modes.
        EXPECT_EQ(c.width, config.m_width);
        EXPECT_EQ(c.height, config.m_height);
    }
}

TEST_F(WindowSettingsTest, SizesAndFiltersAreShownAndReadBackFromTheirLists)
{
    // 1280 x 960 is present at 32 and at 16 bits. The list is meant for the monitor's depth of 32,
    // so that size appears once.
    m_displays.addMonitor(0, 0, {1280, 960, 32, 60},
        {{800, 600, 32, 60}, {1024, 768, 32, 60}, {1280, 960, 32, 60}, {1280, 960, 16, 60}}, true);
    SettingsFrame frame;
    frame.giveDirect3D(1, pointAndLinear);
    UxWindowConfig stored;
    stored.setMonitor(1);
    stored.m_flags |= UxWindowConfig::flagKeepAspect | UxWindowConfig::flagRoundRegions;
    stored.setResolution(UxWindowConfig::resolutionUser, 800, 600);
    // The second value is the filter's index in the list, so 1 is the bilinear entry.
    stored.setScaler(UxWindowConfig::scalerDirect3D, 1);
    frame.getConfig(1).assign(stored);
    frame.editMonitor(1);
    std::string sizeShown, filterShown, summary;
    std::vector<std::string> sizes, filters;
    bool shownAsStored = false;
    ASSERT_TRUE(runSettings(frame, false, [&](HWND dialog) {
        sizes = entries(dialog, IDC_RESOLUTION_LIST);
        filters = entries(dialog, IDC_FILTER_LIST);
        sizeShown = selected(dialog, IDC_RESOLUTION_LIST);
        filterShown = selected(dialog, IDC_FILTER_LIST);
        summary = itemText(dialog, IDC_SETTINGS_SUMMARY);
        shownAsStored = checked(dialog, IDC_RESOLUTION_USER) && enabled(dialog, IDC_RESOLUTION_LIST)
            && checked(dialog, IDC_SCALE_DIRECT3D) && enabled(dialog, IDC_FILTER_LIST)
            && checked(dialog, IDC_WINDOW_ROUND_REGIONS) && checked(dialog, IDC_WINDOW_KEEP_ASPECT);
        // A size different from the stored one, so the result must come from the list and not from
        // what was there before.
        choose(dialog, IDC_RESOLUTION_LIST, "1024 x 768");
        // The filter is changed and then changed back, and the later pick is the one that must be
        // stored.
        choose(dialog, IDC_FILTER_LIST, "0.ポイントサンプル");
        choose(dialog, IDC_FILTER_LIST, "1.バイリニア補間");
        click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<std::string>{"800 x 600", "1024 x 768", "1280 x 960"}), sizes);   // not the 16-bit mode
    EXPECT_EQ((std::vector<std::string>{"0.ポイントサンプル", "1.バイリニア補間"}), filters);
    EXPECT_EQ("800 x 600", sizeShown);
    EXPECT_EQ("1.バイリニア補間", filterShown);
    EXPECT_TRUE(shownAsStored);
    EXPECT_EQ(0u, summary.find("●フルスクリーン用モニタ：1\n\n●ウィンドウ時")) << summary;
    // The summary was read before the new size was picked, so it still names the stored 800x600.
    EXPECT_NE(std::string::npos, summary.find("\n変更後の画面解像度：800x600")) << summary;

    const UxWindowConfig& config = frame.getConfig(1);
    EXPECT_EQ(UxWindowConfig::resolutionUser, config.resolutionMode());
    EXPECT_EQ(1024, config.m_width);
    EXPECT_EQ(768, config.m_height);
    EXPECT_EQ(UxWindowConfig::scalerDirect3D, config.scaler());
    EXPECT_EQ(1, config.m_filter);
    EXPECT_NE(0u, config.m_flags & UxWindowConfig::flagRoundRegions);
    // The edited flags reach the current configuration as well as the monitor's entry.
    EXPECT_EQ(config.m_flags, frame.getCurrentConfig().m_flags);
}

TEST_F(WindowSettingsTest, TheResizableBoxForcesNoChangeAndUntickingRestoresTheRadios)
{
    m_displays.addMonitor(0, 0, {1024, 768, 32, 60}, {{800, 600, 32, 60}, {1024, 768, 32, 60}}, true);
    SettingsFrame frame;
    UxWindowConfig stored;
    stored.setMonitor(1);
    // Starts from the game-width choice because it is not the default; a return to the automatic
    // radio could not be taken for a proper restore.
    stored.setResolution(UxWindowConfig::resolutionGameWidth, 800, 600);
    stored.setScaler(UxWindowConfig::scalerBalance, 0);
    frame.getConfig(1).assign(stored);
    frame.editMonitor(1);
    bool forced = false, restored = false;
    std::string resizableSummary;
    int resizableMode = -1;
    ASSERT_TRUE(runSettings(frame, false, [&](HWND dialog) {
        click(dialog, IDC_WINDOW_RESIZABLE);
        forced = checked(dialog, IDC_RESOLUTION_NO_CHANGE) && !checked(dialog, IDC_RESOLUTION_GAME_WIDTH)
            && !enabled(dialog, IDC_RESOLUTION_AUTO) && !enabled(dialog, IDC_RESOLUTION_GAME_WIDTH)
            && !enabled(dialog, IDC_RESOLUTION_USER) && !enabled(dialog, IDC_RESOLUTION_LIST)
            && enabled(dialog, IDC_RESOLUTION_NO_CHANGE);
        resizableSummary = itemText(dialog, IDC_SETTINGS_SUMMARY);
        // Unticking brings back the choice that was in force before the box was ticked, along with
        // the scaler, which the box leaves alone.
        click(dialog, IDC_WINDOW_RESIZABLE);
        restored = checked(dialog, IDC_RESOLUTION_GAME_WIDTH) && !checked(dialog, IDC_RESOLUTION_NO_CHANGE)
            && enabled(dialog, IDC_RESOLUTION_AUTO) && enabled(dialog, IDC_RESOLUTION_GAME_WIDTH)
            && enabled(dialog, IDC_RESOLUTION_USER) && checked(dialog, IDC_SCALE_BALANCE);
        // Ticked a third time so that OK stores a resizable configuration.
        click(dialog, IDC_WINDOW_RESIZABLE);
        click(dialog, IDOK);
    }));
    EXPECT_TRUE(forced);
    EXPECT_TRUE(restored);
    // The summary was taken while the box was ticked, so it must say that the window can be
    // resized.
    EXPECT_NE(std::string::npos, resizableSummary.find("\nウィンドウのサイズを変更できます")) << resizableSummary;
    // Stored resizable, the resolution mode kept from before.
    const UxWindowConfig& config = frame.getConfig(1);
    EXPECT_TRUE(config.isResizable());
    EXPECT_EQ(UxWindowConfig::resolutionGameWidth, config.resolutionMode());
    // Kept for comparison after the second run, which must not alter the mode either.
    resizableMode = config.resolutionMode();

    // Opened again, a resizable configuration shows its box ticked and the radios greyed.
    bool shownResizable = false;
    // Runs on the same frame, so the dialog opens with what the first run stored.
    ASSERT_TRUE(runSettings(frame, false, [&](HWND dialog) {
        shownResizable = checked(dialog, IDC_WINDOW_RESIZABLE) && checked(dialog, IDC_RESOLUTION_NO_CHANGE)
            && !enabled(dialog, IDC_RESOLUTION_GAME_WIDTH) && !enabled(dialog, IDC_RESOLUTION_LIST);
        click(dialog, IDC_WINDOW_RESIZABLE);
        click(dialog, IDOK);
    }));
    EXPECT_TRUE(shownResizable);
    // Unticking the box and pressing OK clears the flag, and the mode and width from before come
    // through both runs unchanged.
    EXPECT_FALSE(frame.getConfig(1).isResizable());
    EXPECT_EQ(resizableMode, frame.getConfig(1).resolutionMode());
    EXPECT_EQ(800, frame.getConfig(1).m_width);
}

TEST_F(WindowSettingsTest, TheAspectBoxFiltersTheSizeList)
{
    // 1280 x 960 has the monitor's shape but runs at 75 Hz instead of 60, and 640 x 480 is too
    // small, so neither may be listed with the box on or off. 1280 x 720 and 1280 x 1024 differ in
    // shape alone and so depend on the box.
    m_displays.addMonitor(0, 0, {1024, 768, 32, 60},
        {{800, 600, 32, 60}, {1024, 768, 32, 60}, {1280, 720, 32, 60}, {1280, 1024, 32, 60}, {1280, 960, 32, 75},
            {640, 480, 32, 60}},
        true);
    SettingsFrame frame;
    frame.editMonitor(1);
    std::vector<std::string> kept, free, keptAgain;
    std::string chosenAfterFree, chosenAfterKept;
    ASSERT_TRUE(runSettings(frame, false, [&](HWND dialog) {
        kept = entries(dialog, IDC_RESOLUTION_LIST);
        // The list is disabled under the automatic choice, so the user choice has to come first.
        click(dialog, IDC_RESOLUTION_USER);
        choose(dialog, IDC_RESOLUTION_LIST, "800 x 600");
        // Each change of the box fills the list again, and the selection is then found anew by its
        // size.
        click(dialog, IDC_WINDOW_KEEP_ASPECT);
        free = entries(dialog, IDC_RESOLUTION_LIST);
        chosenAfterFree = selected(dialog, IDC_RESOLUTION_LIST);   // still the player's choice
        // Picks a size that exists only while the box is off, so ticking it again takes the chosen
        // entry away.
        choose(dialog, IDC_RESOLUTION_LIST, "1280 x 720");
        click(dialog, IDC_WINDOW_KEEP_ASPECT);
        keptAgain = entries(dialog, IDC_RESOLUTION_LIST);
        chosenAfterKept = selected(dialog, IDC_RESOLUTION_LIST);   // gone: the monitor's size
        click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<std::string>{"800 x 600", "1024 x 768"}), kept);
    // Every shape that holds the game, at the monitor's depth and rate.
    EXPECT_EQ((std::vector<std::string>{"800 x 600", "1024 x 768", "1280 x 720", "1280 x 1024"}), free);
    EXPECT_EQ("800 x 600", chosenAfterFree);
    EXPECT_EQ(kept, keptAgain);
    EXPECT_EQ("1024 x 768", chosenAfterKept);
    EXPECT_EQ(UxWindowConfig::resolutionUser, frame.getConfig(1).resolutionMode());
    // What is stored is the size the list fell back to, still as a user choice, and not the 1280 x
    // 720 picked before.
    EXPECT_EQ(1024, frame.getConfig(1).m_width);
    EXPECT_TRUE(frame.getConfig(1).keepsAspect());
}

TEST_F(WindowSettingsTest, SwitchingMonitorsKeepsTheEditsOfEach)
{
    m_displays.addMonitor(0, 0, {1024, 768, 32, 60}, {{800, 600, 32, 60}, {1024, 768, 32, 60}}, true);
    m_displays.addMonitor(1024, 0, {1280, 1024, 32, 60}, {{1280, 1024, 32, 60}}, false);
    SettingsFrame frame;
    // With Direct3D on one monitor only, the radio has to be enabled or disabled again at each
    // switch.
    frame.giveDirect3D(1, pointAndLinear);   // the second monitor has no Direct3D
    frame.editMonitor(1);
    std::string secondSummary, firstAgain;
    bool secondShown = false, firstKept = false;
    ASSERT_TRUE(runSettings(frame, false, [&](HWND dialog) {
        // Two edits to monitor 1 that are not confirmed by OK before the switch, so the dialog
        // must hold on to them itself.
        click(dialog, IDC_SCALE_QUALITY);
        click(dialog, IDC_WINDOW_RESIZABLE);
        choose(dialog, IDC_MONITOR_LIST, "2.\\\\.\\DISPLAY2");
        secondSummary = itemText(dialog, IDC_SETTINGS_SUMMARY);
        // A new configuration with every resolution choice open, and no Direct3D.
        secondShown = !checked(dialog, IDC_WINDOW_RESIZABLE) && checked(dialog, IDC_RESOLUTION_AUTO)
            && enabled(dialog, IDC_RESOLUTION_AUTO) && enabled(dialog, IDC_RESOLUTION_GAME_WIDTH)
            && enabled(dialog, IDC_RESOLUTION_USER) && checked(dialog, IDC_SCALE_SPEED)
            && !enabled(dialog, IDC_SCALE_DIRECT3D) && entries(dialog, IDC_FILTER_LIST).empty();
        // An edit to monitor 2, which has to survive a visit back to monitor 1.
        click(dialog, IDC_WINDOW_KEEP_ASPECT);
        choose(dialog, IDC_MONITOR_LIST, "1.\\\\.\\DISPLAY1");
        firstKept = checked(dialog, IDC_SCALE_QUALITY) && checked(dialog, IDC_WINDOW_RESIZABLE)
            && enabled(dialog, IDC_SCALE_DIRECT3D) && !enabled(dialog, IDC_RESOLUTION_AUTO);
        firstAgain = itemText(dialog, IDC_SETTINGS_SUMMARY);
        // Returns to monitor 2 so that it is the one shown at OK, which decides what becomes the
        // current configuration.
        choose(dialog, IDC_MONITOR_LIST, "2.\\\\.\\DISPLAY2");
        click(dialog, IDOK);
    }));
    EXPECT_EQ("モニタ：2\n新規設定です", secondSummary);
    EXPECT_TRUE(secondShown);
    EXPECT_TRUE(firstKept);
    // Having been edited and left, monitor 1 now shows a full summary in place of the text for a
    // new configuration.
    EXPECT_EQ(0u, firstAgain.find("●フルスクリーン用モニタ：1\n")) << firstAgain;
    // One OK stores the edits of both monitors, not just those of the one shown.
    EXPECT_EQ(UxWindowConfig::scalerQuality, frame.getConfig(1).scaler());
    EXPECT_TRUE(frame.getConfig(1).isResizable());
    EXPECT_EQ(2, frame.getConfig(2).m_monitor);
    EXPECT_FALSE(frame.getConfig(2).keepsAspect());
    EXPECT_EQ(UxWindowConfig::resolutionAuto, frame.getConfig(2).resolutionMode());
    // The monitor's single mode is 1280 x 1024, so the automatic choice can take no other.
    EXPECT_EQ(1280, frame.getConfig(2).m_width);
    EXPECT_EQ(formatted(frame.getConfig(2)), formatted(frame.getCurrentConfig()));   // the monitor edited at OK
}

TEST_F(WindowSettingsTest, TheStandardButtonAndTheExplanations)
{
    m_displays.addMonitor(0, 0, {1024, 768, 32, 60}, {{800, 600, 32, 60}, {1024, 768, 32, 60}}, true);
    SettingsFrame frame;
    frame.giveDirect3D(1, pointAndLinear);
    UxWindowConfig stored;
    stored.setMonitor(1);
    // Resizable and scaled by Direct3D, so nearly everything the standard button sets is a visible
    // change.
    stored.m_flags |= UxWindowConfig::flagResizable;
    stored.setScaler(UxWindowConfig::scalerDirect3D, 1);
    frame.getConfig(1).assign(stored);
    frame.editMonitor(1);
    std::vector<std::string> explained;
    std::string standardSummary;
    bool standardShown = false;
    ASSERT_TRUE(runSettings(frame, false, [&](HWND dialog) {
        // The order matters: the summary has no explanation of its own, so it comes last to show
        // that the one before it stays in place.
        for (int id :
            {IDC_WINDOW_RESIZABLE, IDC_FILTER_LIST, IDC_SCALE_DIRECT3D, IDC_RESOLUTION_LIST, IDC_SETTINGS_SUMMARY}) {
            askHelp(dialog, id);
            explained.push_back(itemText(dialog, IDC_SETTINGS_EXPLANATION));
        }
        click(dialog, IDC_SETTINGS_STANDARD);
        standardSummary = itemText(dialog, IDC_SETTINGS_SUMMARY);
        standardShown = !checked(dialog, IDC_WINDOW_RESIZABLE) && checked(dialog, IDC_RESOLUTION_AUTO)
            && checked(dialog, IDC_SCALE_SPEED) && !checked(dialog, IDC_SCALE_DIRECT3D)
            && enabled(dialog, IDC_RESOLUTION_AUTO) && !enabled(dialog, IDC_FILTER_LIST);
        click(dialog, IDOK);
    }));
    ASSERT_EQ(5u, explained.size());
    EXPECT_EQ(0u, explained[0].find("チェックするとウィンドウのサイズを変更することが出来るようになります。"));
    EXPECT_EQ(0u,
        explained[1].find("最大化やサイズ変更でネイティブ以外の解像度になる場合の変形にＧＰＵを利用します。"));
    // The filter list and the Direct3D radio share one explanation.
    EXPECT_EQ(explained[1], explained[2]);
    EXPECT_EQ("フルスクリーン時の画面解像度を任意に指定します。", explained[3]);
    EXPECT_EQ(explained[3], explained[4]);   // the summary has none: the last one stays
    // After the button the dialog treats the monitor as newly set up, with the same heading that a
    // fresh configuration gets.
    EXPECT_EQ("モニタ：1\n新規設定です", standardSummary);
    EXPECT_TRUE(standardShown);
    // The same text that a new configuration stores when its defaults are accepted with OK.
    EXPECT_EQ("0,262530,1,800,600,0,0,0", frame.configText(1));

    // A standard preset that is set up itself is shown as it is and taken for this monitor.
    frame.setDpMode(1);
    bool presetShown = false;
    ASSERT_TRUE(runSettings(frame, false, [&](HWND dialog) {
        click(dialog, IDC_SETTINGS_STANDARD);
        // The preset's resizable flag has the same effect as ticking the box: the no-change radio
        // is on and the automatic one is disabled.
        presetShown = checked(dialog, IDC_WINDOW_RESIZABLE) && checked(dialog, IDC_WINDOW_KEEP_ASPECT)
            && checked(dialog, IDC_RESOLUTION_NO_CHANGE) && !enabled(dialog, IDC_RESOLUTION_AUTO)
            && checked(dialog, IDC_SCALE_BALANCE);
        click(dialog, IDOK);
    }));
    EXPECT_TRUE(presetShown);
    // Valid, resizable, keep aspect, no change, balance, scaled in both forms.
    EXPECT_EQ("0,50463875,1,0,0,0,0,0", frame.configText(1));
}

TEST_F(WindowSettingsTest, TheFirstStartFormCannotBeCancelled)
{
    m_displays.addMonitor(0, 0, {1024, 768, 32, 60}, {{800, 600, 32, 60}, {1024, 768, 32, 60}}, true);
    struct Case {
        const char* what;
        bool firstStart;
        DialogDriver::Action end;
        // Whether a valid configuration is left behind. On a first start each way out stores one,
        // so the game has settings to go on with; from the menu the same ways out discard.
        bool stored;
    };
    // The command a click on the close box gives. It is posted, so the action returns before the
    // dialog acts on it.
    auto closeBox = [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); };
    const Case cases[] = {
        {"first start, Escape", true, pressKey(VK_ESCAPE), true},
        {"first start, the close box", true, closeBox, true},
        {"first start, Cancel", true,
            [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }, true},
        {"from the menu, Escape", false, pressKey(VK_ESCAPE), false},
        {"from the menu, the close box", false, closeBox, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new frame for each case, since a configuration stored by an earlier one would hide
        // whether this case stored its own.
        SettingsFrame frame;
        frame.editMonitor(1);
        std::string explanation;
        bool cancelEnabled = true;
        UINT closeState = 0;
        ASSERT_TRUE(runSettings(frame, c.firstStart, [&](HWND dialog) {
            explanation = itemText(dialog, IDC_SETTINGS_EXPLANATION);
            cancelEnabled = enabled(dialog, IDCANCEL);
            // Passing FALSE reads the dialog's own system menu without resetting it, so the state
            // seen is the one the dialog gave its close item.
            closeState = GetMenuState(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND);
            c.end(dialog);
        }));
        EXPECT_EQ(c.stored, frame.getConfig(1).isValid());
        EXPECT_EQ(!c.firstStart, cancelEnabled);
        // On a first start both ways of leaving without OK are greyed out: the Cancel button and
        // the close item.
        EXPECT_EQ(c.firstStart, (closeState & MF_GRAYED) != 0);
        if (c.firstStart) {
            EXPECT_EQ(0u,
                explanation.find(
                    "ゲームのウィンドウの設定を行います。\nよく分からない場合はそのままＯＫを押して構いません。"))
                << explanation;
        } else {
            // Opened from the menu, the explanation stays empty until help is asked for.
            EXPECT_EQ("", explanation);
        }
    }
}
