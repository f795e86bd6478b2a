// The program entry: settings and run mode, one instance, the main frame with its checks,
// the main window and its message loop, then the shutdown in a fixed order.

#include "shell/dialogs/OpenPictureDialog.h"
#include "shell/entry/AppStrings.h"
#include "shell/frame/FCDesert.h"
#include "shell/entry/RunModeFlags.h"
#include "shell/entry/SingleInstance.h"
#include "shell/entry/StartupResources.h"
#include "shell/entry/StartupSettings.h"

#include "core/system/FCDll.h"
#include "core/window/UxTimerProcedureGuard.h"
#include "core/Win32.h"

#include <commctrl.h>
#include <imm.h>
#include <objbase.h>
#include <winnls32.h>

namespace {

// The input method as "IMECtrl" asks, for the time the main window runs.
class ImeSetup {
public:
    explicit ImeSetup(HWND mainWindow) : m_imeWindow(nullptr)
    {
        switch (getImeControl()) {
        case imeNoContext:
            ImmAssociateContext(mainWindow, nullptr);
            break;
        case imeDisabled:
            WINNLSEnableIME(mainWindow, FALSE);
            break;
        case imeStatusWindowClosed:
            m_imeWindow = ImmGetDefaultIMEWnd(mainWindow);
            SendMessageA(m_imeWindow, WM_IME_CONTROL, IMC_CLOSESTATUSWINDOW, 0);
            break;
        default:
            break;
        }
    }
    ~ImeSetup()
    {
        if (m_imeWindow != nullptr)
            SendMessageA(m_imeWindow, WM_IME_CONTROL, IMC_OPENSTATUSWINDOW, 0);
    }
    ImeSetup(const ImeSetup&) = delete;
    ImeSetup& operator=(const ImeSetup&) = delete;

private:
    HWND m_imeWindow;   // the default IME window whose status window was closed
};

void explainSaveFolderFailure(FCDesert& frame)
{
    FCString folder = frame.getUserFolder().length() != 0 ? frame.getUserFolder() : FCString(".\\");
    FCString text;
    if (isVistaOrLater()) {
        text = "セーブデータを保存するファイルが存在しないか、または書き込み権限が与えられませんでした。\n\n"
               "gameを実行するためには、";
        text.append(folder);
        text.append("を（なければ）作成し書き込み権限を与えるか、起動時にovpm.exeの実行を許可して下さい。\n"
                    "また、ドライブ容量がほとんど０になっていないかどうかを確認して下さい。");
    } else {
        text = "セーブデータを保存するファイルが存在しないか、または何らかの理由で書き込めませんでした。\n\n"
               "gameを実行するためには、";
        text.append(folder);
        text.append("を作成して下さい。また、このフォルダのドライブ容量がほとんど０になっていないかどうかを確認して下さい。");
    }
    frame.showMessage(nullptr, text.text(), "game UAC Manager", false);
}

// Creates the main window and runs its loop; the WM_QUIT code, or 0. A scenario DLL that
// cannot be loaded has shown its box while the window was being created: no loop runs,
// and the shutdown follows all the same.
int runMainWindow(FCDesert& frame)
{
    int exitCode = 0;
    bool created = false;
    try {
        created = frame.createEx() != 0;
    } catch (...) {
        created = false;
    }
    if (created) {
        ImeSetup ime(frame.getHandle());
        try {
            exitCode = frame.messageLoop();
        } catch (...) {
            exitCode = 0;
        }
    }
    frame.shutdown();
    return exitCode;
}

int runFirstInstance(HINSTANCE instance, char* commandLine, int showCommand, const StartupSettings& settings)
{
    // Every loop of the main thread, the dialogs' and boxes' included, for the whole run.
    UxTimerProcedureGuard timerGuard;
    StartupResources resources;
    resources.m_flags = StartupResources::flagsFirstInstance;
    if (FAILED(CoInitialize(nullptr)))
        resources.m_flags &= ~StartupResources::flagComInitialized;
    INITCOMMONCONTROLSEX controls = { sizeof controls, 0x2FF };
    InitCommonControlsEx(&controls);
    resources.m_richEdit = LoadLibraryExA(FCDll::systemPath("RICHED32.DLL").text(), nullptr, 0);

    // Pictures asked for without a name are chosen in the open dialog.
    OpenPictureDialog pictureDialog;
    PictureFileChooser::install(&pictureDialog);
    int exitCode = 0;
    {
        FCDesert frame(instance, commandLine, showCommand);
        frame.setDpMode(settings.m_dpMode);
        frame.clearSceneNameClipboard();
        frame.setDebug(settings.m_debug != 0);
        frame.setViewSize(viewWidth, viewHeight, settings.m_userFolder);
        if (!frame.checkSaveFolder(INFINITE, appSystemDataName.text(), appTitle.text()))
            explainSaveFolderFailure(frame);
        else if (frame.checkStartup(appTitle.text()) == FCDesert::startupGoOn)
            exitCode = runMainWindow(frame);
    }
    PictureFileChooser::install(nullptr);
    resources.release();
    return exitCode;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    StartupSettings settings;
    settings.read(commandLine);
    SingleInstance instanceEvent(settings.m_className);
    switch (instanceEvent.state()) {
    case SingleInstance::otherInstanceRuns:
        SingleInstance::activateRunningInstance();
        return 0;
    case SingleInstance::creationFailed:
        instanceEvent.reportFailure();
        return 1;
    default:
        return runFirstInstance(instance, commandLine, showCommand, settings);
    }
}
