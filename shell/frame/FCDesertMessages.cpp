// FCDesert: the application messages that scenario code, the client window, the layer
// viewports, a second instance and the layout tools send, and Alt+Enter.

#include "shell/frame/FCDesert.h"

#include "shell/frame/DesertMessages.h"
#include "shell/client/FCDesertClient.h"
#include "shell/forms/SceneNameText.h"
#include "shell/settings/SystemSeTable.h"
#include "shell/settings/UxZdk.h"

#include "engine/layers/FCLayerViewport.h"
#include "engine/host/CurrentScenarioLock.h"
#include "engine/host/FCOasys.h"

#include "graphics/surface/FCVSurface24.h"

#include "graphics/surface/FCClipboardData.h"

#include <string>

namespace {

// Tells a forward that found no usable editor window from the 0 that forwardToEditor gives outside
// editor mode.
const LRESULT noEditorWindow = 12347;

// A window of this process: pointers in forwarded messages mean something only there.
bool isOwnWindow(HWND window)
{
    DWORD process = 0;
    // A window can vanish between the IsWindow test and the next call; GetWindowThreadProcessId
    // then gives 0, so its result is tested before the process is compared.
    return window != nullptr && IsWindow(window) && GetWindowThreadProcessId(window, &process) != 0 &&
        process == GetCurrentProcessId();
}

} // namespace

// A case that returns has answered the sender. One that breaks, such as desertWindowState without
// its guard value or desertActivate with an unknown wParam, ends in defaultProc like a foreign
// message.
LRESULT FCDesert::onAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case desertCopyPicture:
        return copyPicture(reinterpret_cast<HWND>(wParam));
    case desertWindowState:
        if (wParam != desertWindowStateGuard)
            break;
        applyStartupWindowState();
        return 0;
    case desertEditorRequest:
        return onEditorRequest(wParam, lParam);
    case desertActivate:
        if (wParam == activateBringToFront) {
            // SW_RESTORE would also take a maximized window back to its normal size, so only a
            // minimized one gets it.
            if (IsIconic(getHandle()))
                show(SW_RESTORE);
            setForeground();
            return 0;
        }
        if (wParam == activateSceneJump) {
            jumpToClipboardScene();
            return 0;
        }
        break;
    case desertEditorForward:
        return forwardToEditor(wParam, lParam);
    case desertDragProbe:
        return onDragProbe(wParam, lParam);
    default:
        break;
    }
    return defaultProc(message, wParam, lParam);
}

// Alt+Enter is passed to the client, which gets one of two messages depending on whether the frame
// is maximized now. Other keys must reach DefWindowProcA, which turns Alt+F4 and the menu keys
// into system commands; so does Alt+Enter while there is no client.
LRESULT FCDesert::onSysKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (wParam == VK_RETURN && m_client != nullptr) {
        m_client->sendMessage(m_displayState == stateMaximized ? 0x45E : 0x45D, 0, 0);
        return 1;
    }
    return DefWindowProcA(getHandle(), WM_SYSKEYDOWN, wParam, lParam);
}

// Frame and view declare these numbers separately. The assertions stop the build when one side
// changes alone, since copyPicture would then send a message the view doesn't know.
static_assert(UINT(viewSurfaceRequest) == UINT(FCLayerViewport::msgViewSurface), "the view answers the frame's request");
static_assert(UINT(desertDragProbe) == UINT(FCLayerViewport::msgDragProbe)
        && DWORD(dragProbeQuery) == DWORD(FCLayerViewport::dragProbeQuery)
        && DWORD(dragProbeReply) == DWORD(FCLayerViewport::dragProbeReply),
    "the frame answers the palette drag's probe");

// The window passed in only has to exist. The picture itself comes from the client's child window
// of the view surface class, asked for its surface by message.
LRESULT FCDesert::copyPicture(HWND window)
{
    if (window == nullptr || !IsWindow(window) || m_client == nullptr)
        return 0;
    HWND view = FindWindowExA(m_client->getHandle(), nullptr, viewSurfaceWindowClass, nullptr);
    // The answer is an address: it means something only from a window of this process.
    if (!isOwnWindow(view))
        return 0;
    const auto* surface = reinterpret_cast<const FCVSurface24*>(SendMessageA(view, viewSurfaceRequest, 0, 0));
    if (surface == nullptr)
        return 0;
    FCClipboardData(view).setSurface(*surface, true);
    return 1;
}

void FCDesert::applyStartupWindowState()
{
    FCOasysLaunchInfo* launch = getOasysSettings();
    if (launch != nullptr && (launch->m_flags & FCOasysLaunchInfo::flagMaximizeAtLaunch) != 0) {
        // Nothing more is done after the maximize command: onSize calls applyMagnify for a frame
        // that has been maximized, and setting a size of m_sw by m_sh would work against it.
        SendMessageA(launch->m_mainWindow, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        return;
    }
    applyMagnify(false, false);
    // Both values must be positive: 800 by 0 leaves the frame as it is. The position is kept.
    if (m_sw > 0 && m_sh > 0 && (m_sw != getWidth() || m_sh != getHeight()))
        SetWindowPos(getHandle(), nullptr, 0, 0, m_sw, m_sh, SWP_NOMOVE | SWP_NOZORDER);
}

LRESULT FCDesert::onEditorRequest(WPARAM code, LPARAM lParam)
{
    switch (code) {
    case editorSaveSoundEffects:
    case editorLoadSoundEffects: {
        // Only the table the scenario handed to the host is touched, any other pointer, from
        // whatever sender, ignored; and only under the lock of a current scenario, as the
        // scenario code reads it, since one that has ended may have freed it.
        FCOasys* host = m_client != nullptr ? m_client->getHost() : nullptr;
        auto* table = reinterpret_cast<SystemSeTable*>(lParam);
        FCString path;
        if (host == nullptr || table == nullptr || !getConfigPath(path))
            return 0;
        CurrentScenarioLock lock(*host, CurrentScenarioLock::Sender::answerSender);
        // This test belongs behind the lock: made earlier, the scenario could end between the
        // comparison and the use of the table. The lock lasts until the return, so the file work
        // is done under it too.
        if (lock.scenario() == nullptr || table != shared::load(host->getLaunchInfo()->m_systemSeTable))
            return 0;
        UxZdk file(path.text());
        FCString text;
        if (code == editorSaveSoundEffects) {
            table->format(text);
            file.set("systemSE", text.text(), -1);
        } else {
            file.clearChanged();
            // Without a systemSE entry the table keeps its present contents. The sender gets 0
            // either way.
            if (file.get(text, "systemSE", -1))
                table->parse(text);
        }
        return 0;
    }
    case editorFindEditorWindow:
        return reinterpret_cast<LRESULT>(findEditorWindow());
    case editorRequestSettings:
        // Only exactly 1 asks for true; 2 or -1 counts as false.
        setModeFlags(lParam == 1);
        return 0;
    case editorSettingsPending:
        return (m_configFlags & configSettingsPending) != 0 ? 1 : 0;
    default:
        return defaultProc(desertEditorRequest, code, lParam);
    }
}

// The scene travels from the clipboard through the launch information to the main viewport, which
// learns of it by a notice flag.
void FCDesert::jumpToClipboardScene()
{
    FCClipboardLocalText clipboard(getHandle(), sceneNameClipboardFormat);
    if (!IsClipboardFormatAvailable(clipboard.format()))
        return;
    const FCString text = clipboard.getText();
    // Cleared before the viewport is looked up, so a request is used up even when there is no view
    // to carry it out.
    clipboard.clear();
    FCOasysLaunchInfo* launch = getOasysSettings();
    FCLayerViewport* view = launch != nullptr ? shared::load(launch->m_mainLayerViewport) : nullptr;
    if (view == nullptr)
        return;
    const sceneNameText::Scene scene = sceneNameText::read(text.text(), static_cast<size_t>(text.length()));
    // Number and name are stored before the flag is raised, so that whoever acts on the notice
    // finds both in place.
    launch->m_sceneNumber = scene.number;
    // The name is a stretch inside the text and need not end with a zero there; the temporary
    // string supplies one.
    launch->m_sceneName = std::string(text.text() + scene.nameOffset, scene.nameBytes).c_str();
    view->addNoticeFlags(FCLayerViewport::noticeSceneJump);
}

LRESULT FCDesert::forwardToEditor(WPARAM wParam, LPARAM lParam)
{
    if (!isEditorMode())
        return 0;
    FCOasysLaunchInfo* launch = getOasysSettings();
    // The parameters may be pointers: they go only to the editor window of this process,
    // and not back here, where each forward would forward again until the stack ran out.
    HWND editor = launch != nullptr ? shared::load(launch->m_editorMessageWindow) : nullptr;
    if (!isOwnWindow(editor) || editor == getHandle())
        return noEditorWindow;
    // SendMessageA waits, so the sender gets the editor's own answer.
    return SendMessageA(editor, desertEditorForward, wParam, lParam);
}

// The probe has two steps: a query is answered with dragProbeReply in editor mode only, and a
// message with that same code then brings a window in lParam.
LRESULT FCDesert::onDragProbe(WPARAM code, LPARAM lParam)
{
    if (code == dragProbeQuery)
        return isEditorMode() ? static_cast<LRESULT>(dragProbeReply) : 0;
    if (code != dragProbeReply)
        return defaultProc(desertDragProbe, code, lParam);
    HWND window = reinterpret_cast<HWND>(lParam);
    // The frame goes directly behind the given window without being activated. A null window
    // brings the frame to the front instead, and a handle that is no longer a window changes
    // nothing.
    if (window != nullptr && IsWindow(window))
        SetWindowPos(getHandle(), window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    else if (window == nullptr)
        setForeground();
    return dragProbeQuery;
}
