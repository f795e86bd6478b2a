// FCDesert: the window settings dialog's controls filled from one monitor's configuration,
// read back into it, and its summary.

#include "shell/frame/FCDesert.h"

#include "core/window/dialogs/FCDialog.h"

#include "resources/resource.h"

namespace {

const char* const noFittingModeText = "このモニタは、ゲーム画面全体を表示することが出来ません。"
                                      "そのため、変形を有効にして縮小表示で表示するように変更します。";
const char* const noFittingModeCaption = "モニタの設定";

// The scaler radio of each method, in method order.
const int scalerRadios[] = {IDC_SCALE_SPEED, IDC_SCALE_BALANCE, IDC_SCALE_QUALITY, IDC_SCALE_DIRECT3D};
// The array is indexed with config.scaler(), so the methods run from 0 to scalerDirect3D, which is
// 3. A method added after it stops the build until it has a radio.
static_assert(sizeof scalerRadios / sizeof scalerRadios[0] == UxWindowConfig::scalerDirect3D + 1,
    "one radio per method");

void checkScalerRadio(FCDialog& dialog, int radio)
{
    // The second to fifth arguments are the whole group, of which the first argument is the one to
    // check.
    dialog.checkRadio(radio, IDC_SCALE_QUALITY, IDC_SCALE_BALANCE, IDC_SCALE_SPEED, IDC_SCALE_DIRECT3D);
}

void checkResolutionRadio(FCDialog& dialog, int radio)
{
    dialog.checkRadio(radio, IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER,
        IDC_RESOLUTION_NO_CHANGE);
}

void setCheck(FCDialog& dialog, int id, bool checked)
{
    CheckDlgButton(dialog.getHandle(), id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// A resizable window keeps the present resolution: the other choices are greyed.
void showResizable(FCDialog& dialog)
{
    setCheck(dialog, IDC_WINDOW_RESIZABLE, true);
    dialog.disableItems(IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER, IDC_RESOLUTION_LIST);
    checkResolutionRadio(dialog, IDC_RESOLUTION_NO_CHANGE);
}

// The mode that suits the game width: that width in the monitor's shape, else the narrowest
// (the lowest of equal widths).
void pickGameWidthMode(FCNList<FCDesert::DEV_INFO_>& modes, int gameWidth, int monitorWidth, int monitorHeight,
    int& width, int& height)
{
    // The list must not be empty, since narrowest is used unchecked at the end. The caller asks
    // listDisplayModes for a count above zero first.
    const FCDesert::DEV_INFO_* narrowest = nullptr;
    FCNListIterator<FCDesert::DEV_INFO_> walk(modes);
    while (const FCDesert::DEV_INFO_* mode = walk.next()) {
        // The shapes are compared by cross products, which avoids rounding. On a 1920 x 1080
        // monitor with a game width of 1280, 1280 x 720 fits because 720 * 1920 and 1280 * 1080
        // are both 1382400. 1280 x 1024 gives 1966080 and does not.
        if (mode->m_width == gameWidth
            && static_cast<long long>(mode->m_height) * monitorWidth
                == static_cast<long long>(mode->m_width) * monitorHeight) {
            width = mode->m_width;
            height = mode->m_height;
            return;
        }
        // Remembered in case no exact match turns up. Of 1280 x 1024 and 1280 x 720 the latter
        // wins, being the lower of equal widths.
        if (narrowest == nullptr || mode->m_width < narrowest->m_width
            || (mode->m_width == narrowest->m_width && mode->m_height < narrowest->m_height))
            narrowest = mode;
    }
    width = narrowest->m_width;
    height = narrowest->m_height;
}

// "1024 x 768": two fields, blanks and "x" passed over before each.
bool readSizeText(FCString& text, int& width, int& height)
{
    // An empty text leaves width and height as the caller set them.
    if (text.length() == 0)
        return false;
    FCString fields[2];
    text.split(fields, 2, " ", false, false, " x");
    width = fields[0].toInt(false);
    height = fields[1].toInt(false);
    return true;
}

}   // namespace

// Fills the controls from config, then reads them back into it, so config ends up holding what the
// dialog shows. An invalid config gets default choices instead: automatic resolution, the speed
// scaler and a kept aspect ratio.
void FCDesert::initWindowSettingsDialog(FCDialog& dialog, UxWindowConfig& config, int monitor)
{
    // The previous monitor's choices are still in the controls, so all radios are cleared and both
    // lists greyed before anything is set.
    dialog.uncheckItems(IDC_SCALE_DIRECT3D, IDC_SCALE_QUALITY, IDC_SCALE_BALANCE, IDC_SCALE_SPEED, IDC_RESOLUTION_AUTO,
        IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER, IDC_RESOLUTION_NO_CHANGE);
    dialog.disableItems(IDC_FILTER_LIST, IDC_RESOLUTION_LIST);
    fillFilterCombo(dialog, IDC_FILTER_LIST, monitor);
    // The choice follows the monitor shown: one without filters has no Direct3D, and one with
    // them offers it again after such a monitor.
    if (SendDlgItemMessageA(dialog.getHandle(), IDC_FILTER_LIST, CB_GETCOUNT, 0, 0) <= 0)
        dialog.disableItems(IDC_SCALE_DIRECT3D, IDC_FILTER_LIST);
    else
        dialog.enableItem(IDC_SCALE_DIRECT3D, TRUE);

    if (!config.isValid()) {
        fillResolutionCombo(dialog, IDC_RESOLUTION_LIST, monitor, true);
        setCheck(dialog, IDC_WINDOW_RESIZABLE, false);
        setCheck(dialog, IDC_WINDOW_KEEP_ASPECT, true);
        setCheck(dialog, IDC_WINDOW_ROUND_REGIONS, false);
        // Greyed while a resizable monitor was shown before this one.
        dialog.enableItems(IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER);
        checkResolutionRadio(dialog, IDC_RESOLUTION_AUTO);
        checkScalerRadio(dialog, IDC_SCALE_SPEED);
        FCString summary("モニタ：");
        summary.appendInt(monitor);
        summary.append("\n新規設定です");
        SetDlgItemTextA(dialog.getHandle(), IDC_SETTINGS_SUMMARY, summary.text());
        // Stores the defaults just set. Calling collectWindowSettings directly, not the summary
        // method, keeps the "new settings" text in place.
        collectWindowSettings(dialog, config, monitor);
        return;
    }

    fillResolutionCombo(dialog, IDC_RESOLUTION_LIST, monitor, config.keepsAspect());
    if (config.isResizable()) {
        showResizable(dialog);
    } else {
        setCheck(dialog, IDC_WINDOW_RESIZABLE, false);
        setResolutionRadios(dialog, config);
    }
    setCheck(dialog, IDC_WINDOW_KEEP_ASPECT, config.keepsAspect());
    setCheck(dialog, IDC_WINDOW_ROUND_REGIONS, (config.m_flags & UxWindowConfig::flagRoundRegions) != 0);
    const int method = config.scaler();
    checkScalerRadio(dialog, scalerRadios[method]);
    if (method == UxWindowConfig::scalerDirect3D) {
        dialog.enableItem(IDC_FILTER_LIST, TRUE);
        FCString prefix;
        // The dot ends the number, so that looking for filter 1 cannot find an entry starting with
        // "10.". The search compares beginnings only, and the start index -1 covers the whole
        // list.
        prefix.appendInt(config.m_filter);
        prefix.append(".");
        // The entries begin with their filter number; one the monitor lacks stays unselected.
        LRESULT index = SendDlgItemMessageA(dialog.getHandle(), IDC_FILTER_LIST, CB_FINDSTRING, static_cast<WPARAM>(-1),
            reinterpret_cast<LPARAM>(prefix.text()));
        if (index != CB_ERR)
            dialog.setComboSelection(IDC_FILTER_LIST, static_cast<int>(index));
    }
    // Comes last because it collects: a control not yet set would be written into config with its
    // old value.
    showWindowSettingsSummary(dialog, config, monitor, true);
}

// Lists the sizes that hold the game view, limited to the monitor's shape if sameShape is true,
// and selects the monitor's present size. Returns the monitor really used, which is the primary
// one for an invalid number.
int FCDesert::fillResolutionCombo(FCDialog& dialog, int id, int monitor, bool sameShape)
{
    if (!isValidMonitor(monitor))
        monitor = m_primaryMonitor;
    HWND list = GetDlgItem(dialog.getHandle(), id);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    FCNList<DEV_INFO_> modes;
    listDisplayModes(modes, monitor, sameShape ? modesSameShapeHoldingView : modesHoldingView);
    const DEVMODEA& present = m_displayModes[monitor];
    FCNListIterator<DEV_INFO_> walk(modes);
    while (const DEV_INFO_* mode = walk.next()) {
        // Only modes with the present colour depth and refresh rate are listed, otherwise one size
        // would appear again for each rate and depth.
        if (mode->m_bitsPerPel != static_cast<int>(present.dmBitsPerPel)
            || mode->m_frequency != static_cast<int>(present.dmDisplayFrequency))
            continue;
        FCString text;
        text.appendInt(mode->m_width);
        text.append(" x ");
        text.appendInt(mode->m_height);
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.text()));
    }
    const RECT& rect = m_monitors[monitor].rcMonitor;
    FCString current;
    // The rectangle lies in desktop coordinates, so the size is a difference. A second monitor
    // from 1920 to 3840 is 1920 wide. The text must have the form of the entries above to be
    // found.
    current.appendInt(rect.right - rect.left);
    current.append(" x ");
    current.appendInt(rect.bottom - rect.top);
    dialog.selectComboString(id, current.text());
    return monitor;
}

// Rebuilds config from the controls: flags first, then resolution, then scaler. It can also change
// the dialog, by showing a message and ticking the resizable box when no display mode holds the
// game.
void FCDesert::collectWindowSettings(FCDialog& dialog, UxWindowConfig& config, int monitor)
{
    const DEVMODEA& present = m_displayModes[isValidMonitor(monitor) ? monitor : m_primaryMonitor];
    const int monitorWidth = static_cast<int>(present.dmPelsWidth);
    const int monitorHeight = static_cast<int>(present.dmPelsHeight);
    UxWindowConfig old;
    // Kept because clear wipes config, while the resizable case still needs the earlier resolution
    // mode.
    old.assign(config);
    config.clear();
    config.setMonitor(monitor);
    if (dialog.getCheck(IDC_WINDOW_RESIZABLE) == BST_CHECKED)
        config.m_flags |= UxWindowConfig::flagResizable;
    if (dialog.getCheck(IDC_WINDOW_KEEP_ASPECT) == BST_CHECKED)
        config.m_flags |= UxWindowConfig::flagKeepAspect;
    if (dialog.getCheck(IDC_WINDOW_ROUND_REGIONS) == BST_CHECKED)
        config.m_flags |= UxWindowConfig::flagRoundRegions;

    if (config.isResizable()) {
        // The radios are forced to "no change" for a resizable window and say nothing about the
        // earlier choice, so that is carried over from the old values.
        config.copyResolutionMode(old);
    } else {
        // "No change" with size 0 x 0 is the starting point. It remains if that radio is checked,
        // if none is, or if the list gave no text for a chosen size.
        int mode = UxWindowConfig::resolutionNoChange;
        int width = 0;
        int height = 0;
        bool fits = true;
        if (dialog.getCheck(IDC_RESOLUTION_AUTO) == BST_CHECKED) {
            fits = pickFullscreenMode(monitor, config.keepsAspect(), width, height);
            if (fits)
                mode = UxWindowConfig::resolutionAuto;
        } else if (dialog.getCheck(IDC_RESOLUTION_GAME_WIDTH) == BST_CHECKED) {
            FCNList<DEV_INFO_> modes;
            // The shape is not restricted here, because pickGameWidthMode prefers the monitor's
            // shape itself and needs the others to fall back on.
            fits = listDisplayModes(modes, monitor, modesHoldingView) > 0;
            if (fits) {
                pickGameWidthMode(modes, m_viewWidth, monitorWidth, monitorHeight, width, height);
                mode = UxWindowConfig::resolutionGameWidth;
            }
        } else if (dialog.getCheck(IDC_RESOLUTION_USER) == BST_CHECKED) {
            FCString text;
            dialog.getComboText(text, IDC_RESOLUTION_LIST, nullptr);
            if (readSizeText(text, width, height))
                mode = UxWindowConfig::resolutionUser;
        }
        if (!fits) {
            // No mode shows the whole game: a window that may be resized, shown smaller.
            showMessage(dialog.getHandle(), noFittingModeText, noFittingModeCaption, false);
            showResizable(dialog);
            // The flags were read before the box was ticked, so the flag is set by hand to match.
            // The mode is still "no change", and the size is cleared to go with it.
            config.m_flags |= UxWindowConfig::flagResizable;
            width = 0;
            height = 0;
        }
        config.setResolution(mode, width, height);
    }

    // Speed is used when none of the other three radios is checked. The filter stays 0 except for
    // Direct3D.
    int method = UxWindowConfig::scalerSpeed;
    int filter = 0;
    if (dialog.getCheck(IDC_SCALE_QUALITY) == BST_CHECKED) {
        method = UxWindowConfig::scalerQuality;
    } else if (dialog.getCheck(IDC_SCALE_BALANCE) == BST_CHECKED) {
        method = UxWindowConfig::scalerBalance;
    } else if (dialog.getCheck(IDC_SCALE_DIRECT3D) == BST_CHECKED) {
        method = UxWindowConfig::scalerDirect3D;
        FCString text;
        dialog.getComboText(text, IDC_FILTER_LIST, nullptr);
        filter = UxWindowConfig::validFilter(text.toInt(false));   // "1.バイリニア補間" is filter 1
    }
    config.setScaler(method, filter);
    // Works on the finished flags, resolution and scaler, so it follows all the setters.
    config.fit(monitorWidth, monitorHeight, m_viewWidth, m_viewHeight);
}

void FCDesert::showWindowSettingsSummary(FCDialog& dialog, UxWindowConfig& config, int monitor, bool collect)
{
    // Collecting first makes the text describe the controls as they are now. With false, config is
    // described as it stands and the controls are not read.
    if (collect)
        collectWindowSettings(dialog, config, monitor);
    const DEVMODEA& present = m_displayModes[isValidMonitor(monitor) ? monitor : m_primaryMonitor];
    FCString summary("●フルスクリーン用モニタ：");
    summary.appendInt(monitor);
    summary.append("\n\n");
    // The monitor's size comes from its display mode. An invalid number uses the primary
    // monitor's, though the heading still shows the number passed in.
    config.describe(summary, m_viewWidth, static_cast<int>(present.dmPelsWidth),
        static_cast<int>(present.dmPelsHeight));
    SetDlgItemTextA(dialog.getHandle(), IDC_SETTINGS_SUMMARY, summary.text());
}
