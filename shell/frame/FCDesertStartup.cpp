// FCDesert: what the program entry asks of the frame before its window exists: the view
// size with the settings, the save folder, and the checks of the system.

#include "shell/frame/FCDesert.h"

#include "shell/entry/CrashGuard.h"
#include "shell/entry/RunModeFlags.h"

#include "core/files/FCFile.h"
#include "core/files/FCFileUty.h"
#include "core/files/FCPathName.h"
#include "core/system/UxOsVersion.h"

#include <shellapi.h>

namespace {

// The probe below deletes a file of this name from the user folder, so it must not be a name the
// program uses for data.
const char probeFileName[] = "__dummy.write.check__";
const UINT questionBox = MB_YESNO | MB_TASKMODAL | MB_SETFOREGROUND;
const UINT noticeBox = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;

// A path inside the user folder (the current directory when the folder is empty).
FCString inUserFolder(const FCString& userFolder, const char* name)
{
    FCPathName path(userFolder.text());
    path.addBackslash();
    FCString full = path.path();
    full.append(name);
    return full;
}

// Write access is denied when a quiet open for writing fails with ERROR_ACCESS_DENIED; the
// file is closed at once.
bool isWriteDenied(const char* path)
{
    FCFile file;
    // OPEN_ALWAYS keeps the contents of an existing file, so real save data can be probed, and
    // creates a missing one. Another failure, such as a sharing violation, doesn't count as
    // denied.
    DWORD error = file.open(path, OPEN_ALWAYS, GENERIC_WRITE, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL, true);
    return error == ERROR_ACCESS_DENIED;
}

// Two permissions are needed: to write the system data file, if there is one, and to create new
// files in the folder. The first refusal settles the answer.
bool isUserFolderWriteDenied(const FCString& userFolder, const char* systemDataName)
{
    bool denied = false;
    bool probeDummy = true;
    if (systemDataName != nullptr && *systemDataName != '\0') {
        FCString systemData = inUserFolder(userFolder, systemDataName);
        if (fileExists(systemData.text())) {
            denied = isWriteDenied(systemData.text());
            // A writable system data file doesn't end the check: the folder may still refuse new
            // files, so the dummy is probed as well. A refused file makes that second probe
            // pointless.
            probeDummy = !denied;
        }
    }
    FCString dummy = inUserFolder(userFolder, probeFileName);
    if (probeDummy)
        denied = isWriteDenied(dummy.text());
    // Opening the dummy for the probe creates it, so it is taken away again whatever the answer.
    if (fileExists(dummy.text()))
        FCFileUty::remove(dummy.text(), 0);
    return denied;
}

// The folder's full path as one quoted parameter; a trailing backslash is doubled so that
// it does not escape the closing quote.
FCString quotedFolder(const FCString& userFolder)
{
    FCString path = FCPathName(userFolder.text()).path();
    FCString parameter("\"");
    parameter.append(path);
    if (FCPathName::endsWithBackslash(path.text()))
        parameter.append("\\");
    parameter.append("\"");
    return parameter;
}

// Runs ovpm.exe from the program's own folder and waits for it; false when the shell
// could not start it.
bool runPermissionGrant(const FCString& userFolder, DWORD waitMs)
{
    // A true result says only that the program was started, not that it granted anything;
    // checkSaveFolder probes the folder again for that.
    FCPathName program(FCPathName::programFolder);
    FCString path = program.path();
    path.append("ovpm.exe");
    FCString parameters = quotedFolder(userFolder);
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;   // our own box explains a failure
    info.hwnd = GetDesktopWindow();
    info.lpVerb = "open";
    info.lpFile = path.text();
    info.lpParameters = parameters.text();
    info.nShow = SW_SHOWNORMAL;
    // The shell reports success by a value above 32 in hInstApp, so both results are tested.
    if (!ShellExecuteExA(&info) || reinterpret_cast<INT_PTR>(info.hInstApp) <= 32)
        return false;
    // The shell can succeed without giving a process handle, and then there is nothing to wait
    // for. A handle it does give, thanks to SEE_MASK_NOCLOSEPROCESS, belongs to us and must be
    // closed.
    if (info.hProcess != nullptr) {
        WaitForSingleObject(info.hProcess, waitMs);
        CloseHandle(info.hProcess);
    }
    return true;
}

// These texts name ovpm.exe and the userdata folder literally; a change of the program name in
// runPermissionGrant has to be made here too.
const char uacNotice[] =
    "このメッセージはエラーではありません。Vistaでの通常動作のひとつです。\n\n"
    "ご利用の環境では、セーブデータを格納するuserdataフォルダに書き込み権限がありません。\n"
    "必要な権限を付与するために、このダイアログが閉じた後 ovpm.exe が起動します。\n"
    "その際ＯＳが、ovpm.exe の実行許可を求めてきますので、「許可(A)」を選択して下さい。\n\n"
    "すぐに許可を求めるウインドウが開かなかった場合、タスクバーを確認してください。\n"
    "「ovpm」が表示されていれば、それを（クリックして）アクティブにすることで、実行許可を求めるウインドウが表示されます。";
const char grantFailed[] =
    "ovpm.exeの実行をキャンセルしたか、実行に失敗しました。\n"
    "明示的にキャンセルしていない場合は、game.exeと同じ場所にovpm.exeがあるかどうか確認して下さい。";
const char askGrantAgain[] =
    "userdataに書き込み権限が設定されなかったため、アプリケーションの実行を継続できません。\n\n"
    "もう一度書き込み権限の取得を試みますか？\n\n"
    "「いいえ」を選択した場合、game.exeの実行は中止されます。";

} // namespace

// The first user folder that isn't empty stays: a later call with another one changes the view
// size but not the folder. The settings are loaded last, when size, flag and folder are in place.
void FCDesert::setViewSize(int width, int height, const FCString& userFolder)
{
    m_viewWidth = width;
    m_viewHeight = height;
    if (isWindowConfigEnabled())
        m_configFlags |= configInUse;
    if (userFolder.length() != 0 && m_userFolder.length() == 0)
        m_userFolder = userFolder;
    loadSettings(true);
}

// True means that the start may go on. The folder is created first if it is missing; from Vista on
// it must also prove writable, if need be after a permission grant. The waiting time applies to
// each run of the grant program, not to all of them together.
bool FCDesert::checkSaveFolder(DWORD waitMs, const char* systemDataName, const char* title)
{
    bool vista = m_systemInformation.osVersion().isAtLeast(-1, 0x0600);
    if (!fileExists(m_userFolder.text())) {
        // A quiet start creates the folder without asking, but a failure to create it is still
        // shown.
        if (!isQuiet()) {
            FCString question = m_userFolder;
            question.append("(セーブデータを格納するフォルダ)が存在していません。\n"
                            "このメッセージは通常、初回起動時に表示されます。\n");
            question.append(vista ? "作成してもよろしいですか？" : "作成しますか？ 作成しない場合、gameは終了します。");
            if (MessageBoxA(nullptr, question.text(), "game", questionBox) != IDYES)
                return false;
        }
        if (!createDirectories(m_userFolder.text())) {
            FCString failure = FCPathName(m_userFolder.text()).path();
            failure.append(vista ? "\nの作成に失敗しました。本アプリケーションはUser権限で動作しているため、\n"
                                   "書き込み権限がない場所にはフォルダを作成できません。\n"
                                   "明示的に作成してからgameを起動して下さい。"
                                 : "\nが、作成できませんでした。明示的に作成してからgameを起動して下さい。");
            MessageBoxA(nullptr, failure.text(), "game", noticeBox);
            return false;
        }
    }
    // Before Vista the folder isn't probed at all, so no dummy file is created there.
    if (!vista || !isUserFolderWriteDenied(m_userFolder, systemDataName))
        return true;

    FCString notice;
    if (title != nullptr && *title != '\0') {
        notice = "『";
        notice.append(title);
        notice.append("』をWindows(R) Vista でご利用のお客様へ\n\n");
    } else {
        notice = "Windows(R) Vista をご利用のお客様へ\n\n";
    }
    notice.append(uacNotice);
    showMessage(nullptr, notice.text(), "game UAC Manager", true);

    // Ends only when the folder has become writable or the user declines another try; a grant
    // program that ran without effect is treated like one that didn't start.
    for (;;) {
        // The grant counts only when the folder is writable once the program has ended.
        if (runPermissionGrant(m_userFolder, waitMs) && !isUserFolderWriteDenied(m_userFolder, systemDataName))
            return true;
        showMessage(nullptr, grantFailed, "game UAC Manager", false);
        if (!askYesNo(nullptr, askGrantAgain, "game UAC Manager"))
            return false;
    }
}

// False means that no warning is due, and the text is then left untouched. Below 80 percent the
// wording grows graver in three steps: 78 gets the mildest, 74 the middle one and 60 the last.
bool FCDesert::gdiWarningText(const char* title, int percent, FCString& out)
{
    if (percent >= 80)
        return false;
    out = title;
    out.append("の安全な実行には、\n起動時に 80% 以上のGDIリソースの空きが必要です\n\n現在の空き、");
    out.appendInt(percent);
    if (percent >= 76)
        out.append("%では、余裕のない状態での動作になるため、\n（動作はしますが）場合によっては、"
                   "不安定な状態になるかも知れません。\n\nこのまま実行しますか？");
    else if (percent >= 73)
        out.append("%では、ぎりぎりの動作になるため、\nＯＳから警告を受けたり動作が不安定になる場合があります。"
                   "\n\nこのまま実行しますか？");
    else
        out.append("%では、動作に不具合が起こる場合があります。\n\nこのまま実行しますか？");
    return true;
}

// Both questions come before any change to the system or the frame's tables, so a user who
// declines leaves with nothing to undo. The result tells the caller which question was declined.
int FCDesert::checkStartup(const char* title)
{
    FCString caption("警告：");
    caption.append(title);
    const UxOsVersion& os = m_systemInformation.osVersion();
    // The limits are versions 4.10 and 5.0, those of Windows 98 and Windows 2000, the oldest
    // systems the text names.
    if (!os.isAtLeast(0x040A, 0x0500)) {
        FCString text = title;
        text.append("は、windows98/Me/2000/Xp 用に開発されています。\n"
                    "このまま実行した場合、動作に不具合が出るかも知れません。\n実行を継続しますか？");
        if (MessageBoxA(nullptr, text.text(), caption.text(), questionBox) != IDYES)
            return startupOsDeclined;
    }

    int gdiPercent = 0;
    FCString warning;
    // The order of the conditions matters: the resources are read only on the Windows 95/98/Me
    // line, gdiPercent is filled before the text is built from it, and the box opens only when
    // there is a warning. If the reading fails, the start goes on without a question.
    if (os.record().dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && getFreeSystemResources(nullptr, &gdiPercent, nullptr) &&
        gdiWarningText(title, gdiPercent, warning) &&
        MessageBoxA(nullptr, warning.text(), caption.text(), questionBox) != IDYES) {
        MessageBoxA(nullptr,
            "GDIリソースは、\n１）同時に起動しているアプリケーションを終了させる\n"
            "２）デスクトップにあるアイコンの減らす\n３）壁紙を非表示にする\n"
            "４）アクティブデスクトップを停止する\n等の手法で確保することが出来ます。",
            caption.text(), noticeBox);
        return startupGdiDeclined;
    }

    crashguard::install();
    m_powerSaving.switchOff();
    // Must precede readDirect3DCaps, which runs through the monitors counted here.
    readMonitorTables();
    findFirstCdromDrive();
    readDirect3DCaps();
    return startupGoOn;
}
