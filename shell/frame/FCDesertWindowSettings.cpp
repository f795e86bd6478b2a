// FCDesert: the window settings dialog (template 180). The player edits, monitor by monitor,
// a copy of the ten window configurations; every change is collected into the edited
// monitor's copy at once, and the copies replace the frame's only when the dialog ends with
// OK. In first-start mode Cancel, Escape and the close box count as OK.

#include "shell/frame/FCDesert.h"

#include "core/window/dialogs/FCDialog.h"

#include "resources/resource.h"

namespace {

// What the procedure keeps while the dialog runs; the dialog's user parameter.
// clang-format off
struct WindowSettingsSession {
    UxWindowConfig* m_configs;   // borrowed from runWindowSettings: the ten being edited, by monitor
    FCDesert*       m_frame;     // borrowed
    int             m_monitor;   // the monitor being edited
    bool            m_firstStart;
};
// clang-format on

const char* const firstStartText =
    "ゲームのウィンドウの設定を行います。\nよく分からない場合はそのままＯＫを押して構いません。\n\n"
    "後から設定し直すときは、システムメニューを表示（ATL+SPACEを押す、またはキャプションを右クリック）して、\n"
    "「ウィンドウの設定 se(T)ting」を選択すると、このダイアログが開きます。";

// One control of the dialog and the help text shown for it. A list shares its text with the radio
// button it belongs to.
struct Explanation {
    int id;
    const char* text;
};

const char* const direct3DText = "最大化やサイズ変更でネイティブ以外の解像度になる場合の変形にＧＰＵを利用します。"
                                 "品質は、ポイントサンプル＜バイリニア＜その他のフィルタ群となります。"
                                 "高速で比較的綺麗ですが環境によっては選択できません。";
const char* const userSizeText = "フルスクリーン時の画面解像度を任意に指定します。";

const Explanation explanations[] = {
    {IDC_SCALE_DIRECT3D, direct3DText},
    {IDC_FILTER_LIST, direct3DText},
    {IDC_SCALE_QUALITY,
        "最大化やサイズ変更でネイティブ以外の解像度になる場合の変形方法を、品質重視にします。"
        "最も美しいですが最も重い処理になります"},
    {IDC_SCALE_BALANCE,
        "最大化やサイズ変更でネイティブ以外の解像度になる場合の変形方法を、"
        "速度と品質のバランスをとったものにします。中程度の美しさで速度も中程度です。"},
    {IDC_SCALE_SPEED,
        "最大化やサイズ変更でネイティブ以外の解像度になる場合の変形方法を、速度重視にします。"
        "比較的高速ですが解像度によってはジャギが目立ちます。"},
    {IDC_RESOLUTION_AUTO, "フルスクリーン時の画面解像度を自動で選択します。"},
    {IDC_RESOLUTION_GAME_WIDTH, "フルスクリーン時の画面解像度の横幅を出来るだけゲームの解像度に合わせます。"},
    {IDC_RESOLUTION_USER, userSizeText},
    {IDC_RESOLUTION_LIST, userSizeText},
    {IDC_RESOLUTION_NO_CHANGE, "フルスクリーン時に画面解像度を変更しません。"},
    {IDC_MONITOR_LIST,
        "このモニタでフルスクリーン化したときの動作を定義します。"
        "このモニタでフルスクリーンにするための指定ではありませんのでご注意下さい。\n"
        "ゲームを実行したいすべてのモニタで個別に設定して下さい。"},
    {IDC_WINDOW_RESIZABLE,
        "チェックするとウィンドウのサイズを変更することが出来るようになります。"
        "ただし、非常に重い動作になりますので、遅くて遊べない場合は変更できるようにしないで下さい。"},
    {IDC_WINDOW_KEEP_ASPECT, "変形時にアスペクト比を維持します。"},
    {IDC_WINDOW_ROUND_REGIONS,
        "チェックすると、ソフトウェア処理変形時、更新される領域だけを対象に変形を行うようになります。"
        "計算誤差の補正を行わないため処理が軽くなりますが、"
        "拡大比率や領域によっては更新領域の縁にズレができます。"},
    {IDC_SETTINGS_STANDARD, "現在選択されているモニタの設定を標準に戻します。"},
};

void showExplanation(HWND dialog, const HELPINFO& help)
{
    // iCtrlId names a control only for window help, so requests from menus are ignored. A control
    // without an entry leaves the previous explanation standing.
    if (help.iContextType != HELPINFO_WINDOW)
        return;
    for (const Explanation& explanation : explanations) {
        if (explanation.id == help.iCtrlId) {
            SetDlgItemTextA(dialog, IDC_SETTINGS_EXPLANATION, explanation.text);
            return;
        }
    }
}

// OK: the edited monitor's controls into its configuration, which becomes the frame's current one.
void confirm(HWND window, FCDialog& dialog, WindowSettingsSession& session)
{
    FCDesert& frame = *session.m_frame;
    // With an invalid monitor nothing is collected, but the dialog still ends with IDOK and the
    // ten copies are taken over. Otherwise the monitor shown at the end, not the first one
    // visited, supplies the current configuration.
    if (frame.isValidMonitor(session.m_monitor)) {
        UxWindowConfig& edited = session.m_configs[session.m_monitor];
        frame.collectWindowSettings(dialog, edited, session.m_monitor);
        frame.setCurrentConfig(edited);
    }
    EndDialog(window, IDOK);
}

}   // namespace

// Copies the ten configurations, lets the dialog edit the copies and writes them back after OK.
// Any other result, a dialog that could not be opened included, leaves m_configs untouched and
// skips the two calls at the end.
void FCDesert::runWindowSettings(bool firstStart)
{
    UxWindowConfig configs[tableSize];
    for (int n = 0; n < tableSize; ++n)
        configs[n].assign(m_configs[n]);
    // The session points into this function's locals. That holds because doModal returns only
    // after the dialog has closed. The monitor number 0 is replaced during WM_INITDIALOG.
    WindowSettingsSession session = {configs, this, 0, firstStart};
    FCDialog dialog(IDD_WINDOW_SETTINGS);
    // Mode -1 carries the first start into the procedure, which sets the session's flag from it
    // again.
    dialog.setMode(firstStart ? -1 : 0);
    if (dialog.doModal(getHandle(), windowSettingsDlgProc, &session) != IDOK)
        return;
    for (int n = 0; n < tableSize; ++n)
        m_configs[n].assign(configs[n]);
    applyMagnify(false, false);
    setWindowSizePreset(0);
}

// WM_INITDIALOG binds the FCDialog to the window, and the later messages find it and the session
// through that binding. WM_COMMAND then edits the configuration of session->m_monitor.
INT_PTR CALLBACK FCDesert::windowSettingsDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<FCDialog*>(lParam);
        dialog->attach(window);
        auto* session = static_cast<WindowSettingsSession*>(dialog->getUserParameter());
        FCDesert& frame = *session->m_frame;
        session->m_firstStart = dialog->getMode() == -1;

        FCString heading("◆ フルスクリーン表示に利用するモニタの指定 （ゲームの解像度は ");
        heading.appendInt(frame.m_viewWidth);
        heading.append(" x ");
        heading.appendInt(frame.m_viewHeight);
        heading.append("です）");
        SetDlgItemTextA(window, IDC_MONITOR_HEADING, heading.text());

        int monitor = frame.getCurrentMonitor(true);
        // The number indexes the configurations below, so an unknown monitor is replaced by the
        // primary one before its first use.
        if (!frame.isValidMonitor(monitor))
            monitor = frame.m_primaryMonitor;
        session->m_monitor = monitor;
        frame.fillMonitorCombo(*dialog, IDC_MONITOR_LIST, monitor);
        // Besides filling the controls, this writes their values back into the monitor's copy. A
        // monitor never configured before thus has settings even if the player changes nothing.
        frame.initWindowSettingsDialog(*dialog, session->m_configs[monitor], monitor);
        dialog->center(-1, -1, false);
        if (session->m_firstStart) {
            EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            dialog->disableItem(IDCANCEL);
            SetDlgItemTextA(window, IDC_SETTINGS_EXPLANATION, firstStartText);
        }
        return TRUE;
    }

    FCDialog* dialog = FCDialog::attached(window);
    // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG, when no dialog is
    // attached yet. They get the default handling.
    if (dialog == nullptr)
        return FALSE;
    auto* session = static_cast<WindowSettingsSession*>(dialog->getUserParameter());
    FCDesert& frame = *session->m_frame;
    if (message == WM_HELP) {
        showExplanation(window, *reinterpret_cast<const HELPINFO*>(lParam));
        return TRUE;
    }
    if (message == WM_CLOSE && session->m_firstStart) {
        // The dialog manager would turn it into the disabled Cancel.
        confirm(window, *dialog, *session);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;

    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Bound to the monitor edited when the message arrived. It keeps naming that one even after
    // the monitor list branch has changed m_monitor.
    UxWindowConfig& edited = session->m_configs[session->m_monitor];
    // Passing true collects the controls into the edited copy before describing it, so each call
    // both stores and shows the change.
    auto summary = [&] { frame.showWindowSettingsSummary(*dialog, edited, session->m_monitor, true); };
    switch (id) {
    case IDOK:
    case IDCANCEL:
        if (id == IDCANCEL && !session->m_firstStart)
            EndDialog(window, IDCANCEL);
        else
            confirm(window, *dialog, *session);
        return TRUE;
    case IDC_SCALE_DIRECT3D:
    case IDC_SCALE_QUALITY:
    case IDC_SCALE_BALANCE:
    case IDC_SCALE_SPEED:
        // All four radios come here because leaving Direct3D has to grey the filter list just as
        // choosing it enables the list.
        dialog->enableByCheck(IDC_SCALE_DIRECT3D, IDC_FILTER_LIST);
        summary();
        return TRUE;
    case IDC_RESOLUTION_AUTO:
    case IDC_RESOLUTION_GAME_WIDTH:
    case IDC_RESOLUTION_USER:
    case IDC_RESOLUTION_NO_CHANGE:
        dialog->enableByCheck(IDC_RESOLUTION_USER, IDC_RESOLUTION_LIST);
        summary();
        return TRUE;
    case IDC_FILTER_LIST:
    case IDC_RESOLUTION_LIST:
        // Combo boxes also report focus changes and dropping down. Only a changed selection is
        // worth collecting.
        if (code == CBN_SELCHANGE)
            summary();
        return TRUE;
    case IDC_MONITOR_LIST: {
        if (code != CBN_SELCHANGE)
            return TRUE;
        const int chosen = dialog->getComboInt(IDC_MONITOR_LIST, 0);
        // Choosing the monitor already shown changes nothing, and an invalid number must not
        // become an index.
        if (chosen == session->m_monitor || !frame.isValidMonitor(chosen))
            return TRUE;
        // The controls still show the old monitor, so they are collected before m_monitor changes
        // and the new values overwrite them. Going from monitor 0 to 1 stores into configs[0],
        // then fills from configs[1].
        if (edited.isValid())
            frame.collectWindowSettings(*dialog, edited, session->m_monitor);
        session->m_monitor = chosen;
        frame.initWindowSettingsDialog(*dialog, session->m_configs[chosen], chosen);
        return TRUE;
    }
    case IDC_WINDOW_RESIZABLE:
        if (dialog->getCheck(IDC_WINDOW_RESIZABLE) == BST_CHECKED) {
            // Ticking greys every resolution choice except "no change" and selects that one.
            // Collecting carries the earlier resolution mode along, so the radios can be set from
            // the edited copy when the tick is removed.
            dialog->disableItems(IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER,
                IDC_RESOLUTION_LIST);
            dialog->checkRadio(IDC_RESOLUTION_NO_CHANGE, IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH,
                IDC_RESOLUTION_USER, IDC_RESOLUTION_NO_CHANGE);
        } else {
            dialog->enableItems(IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER);
            frame.setResolutionRadios(*dialog, edited);
        }
        summary();
        return TRUE;
    case IDC_WINDOW_KEEP_ASPECT: {
        FCString chosenSize;
        // Refilling empties the list and selects the monitor's own size. The player's choice is
        // therefore read first and selected again afterwards.
        dialog->getComboText(chosenSize, IDC_RESOLUTION_LIST, nullptr);
        frame.fillResolutionCombo(*dialog, IDC_RESOLUTION_LIST, session->m_monitor,
            dialog->getCheck(IDC_WINDOW_KEEP_ASPECT) == BST_CHECKED);
        if (chosenSize.length() != 0)
            dialog->selectComboString(IDC_RESOLUTION_LIST, chosenSize.text());
        summary();
        return TRUE;
    }
    case IDC_WINDOW_ROUND_REGIONS:
        summary();
        return TRUE;
    case IDC_SETTINGS_STANDARD: {
        UxWindowConfig standard;
        standard.setPreset(frame.m_dpMode);
        // Everything an earlier setting may have greyed is enabled first. The initialization at
        // the end then greys what the monitor or the standard configuration rules out, so it has
        // to come after these calls.
        dialog->enableItems(IDC_WINDOW_RESIZABLE, IDC_WINDOW_KEEP_ASPECT, IDC_WINDOW_ROUND_REGIONS, IDC_SCALE_DIRECT3D,
            IDC_SCALE_QUALITY, IDC_SCALE_BALANCE, IDC_SCALE_SPEED);
        dialog->enableItems(IDC_RESOLUTION_AUTO, IDC_RESOLUTION_GAME_WIDTH, IDC_RESOLUTION_USER,
            IDC_RESOLUTION_NO_CHANGE);
        dialog->disableItems(IDC_FILTER_LIST, IDC_RESOLUTION_LIST);
        edited.assign(standard);
        frame.initWindowSettingsDialog(*dialog, edited, session->m_monitor);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
