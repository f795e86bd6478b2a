/*
 * Runs the client window in which a scenario plays: onCreated builds the host, fills its launch
 * information and starts the scenario, and afterwards the window answers messages. onUserMessage
 * and onAppMessage sort these and hand the longer jobs to helpers, which work on the host, the
 * movie window or the frame. Results that do not fit the return value are stored at addresses
 * given in the message parameters. When the scenario ends, the window waits for its thread and
 * then asks the parent to close.
 */
#include "shell/client/FCDesertClient.h"

#include "shell/dialogs/SystemSeDialogs.h"
#include "shell/frame/DesertMessages.h"
#include "shell/frame/FCDesert.h"
#include "shell/settings/FCProfile.h"
#include "shell/settings/SystemSeTable.h"
#include "shell/entry/RunModeFlags.h"

#include "engine/host/CurrentScenarioLock.h"
#include "engine/host/FCOasys.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/movie/UxWmvWindow.h"

#include "core/files/FCPathName.h"
#include "core/system/OwnMemory.h"
#include "core/threads/OwnMessages.h"
#include "core/threads/SharedWord.h"
#include "core/window/dialogs/UxMessageDialog.h"

namespace {

const char* const profileName = "ZEKO.ini";
const char* const releaseSection = "release";
const int dllNameBytes = 255;

// The settings file's value cut to what the key may hold.
FCString readRelease(const char* key, const char* defaultValue)
{
    FCProfile profile;
    profile.open(profileName, false);
    FCString value = profile.readString(key, defaultValue, releaseSection);
    FCString cut;
    // At most dllNameBytes bytes are taken, so a value of 300 bytes keeps its first 255.
    cut.append(value.text(), dllNameBytes);
    return cut;
}

} // namespace

FCDesertClient::FCDesertClient(HWND parent, FCDesert* frame)
    : FCChildWindow(parent, 0, 0, 0, 0), m_host(nullptr), m_movieWindow(nullptr), m_frame(frame),
      m_movieOwner(nullptr)
{
}

FCDesertClient::~FCDesertClient()
{
    // The movie window and the host are owned and deleted here; the frame is borrowed and left
    // alone.
    delete m_movieWindow;
    m_movieWindow = nullptr;
    delete m_host;
    m_host = nullptr;
}

UINT FCDesertClient::getClassStyle() const
{
    // Without CS_HREDRAW and CS_VREDRAW a change of size does not by itself make Windows repaint
    // the whole client area.
    return CS_BYTEALIGNCLIENT;
}

HBRUSH FCDesertClient::getBackground() const
{
    return nullptr;
}

void FCDesertClient::onCreated()
{
    FCString dllName = readRelease("scenario", "hoge");
    // The host needs this window's handle, so it is made here and not in the constructor. Until
    // then m_host is null, which the message handlers have to allow for.
    m_host = new FCOasys(getHandle());
    m_host->load(dllName.text());

    // The launch fields are filled before startScenario at the end, because scenario code may read
    // them as soon as it runs.
    FCOasysLaunchInfo& launch = *m_host->getLaunchInfo();
    launch.m_mainWindow = GetParent(getHandle());
    launch.m_resizeMode = getResizeMode();
    launch.m_flags = (isResizable() ? FCOasysLaunchInfo::flagResizable : 0)
        | ((runModeFlags & runModeMaximizeAtLaunch) != 0 ? FCOasysLaunchInfo::flagMaximizeAtLaunch : 0);

    FCString entry;
    // Editor mode uses a fixed entry name and does not look at the settings file's entry; it also
    // empties the host's close text.
    if (isEditorMode()) {
        m_host->m_closeText[0] = '\0';
        launch.m_editorLevel = getEditorLevel();
        entry = "layouter";
    } else {
        entry = readRelease("entry", "hege");
    }
    if (m_frame != nullptr) {
        // An empty user folder leaves the host's own start argument in place.
        if (m_frame->getUserFolder().length() != 0)
            m_host->m_startArgument = m_frame->getUserFolder();
        // The register monitor is on when a scenario path was given or debug is set, and is
        // switched off explicitly otherwise.
        FCOasys::enableRegisterMonitor(m_frame->getScenarioPath().length() != 0 || m_frame->getDebug());
    }
    m_host->startScenario(entry.text());
}

// Null until the host exists and a viewport has been entered in its launch information. The
// pointer is read through shared::load because the viewport works on another thread.
FCLayerViewport* FCDesertClient::mainLayerViewport() const
{
    return m_host != nullptr ? shared::load(m_host->getLaunchInfo()->m_mainLayerViewport) : nullptr;
}

bool FCDesertClient::hasProxyView() const
{
    FCLayerViewport* view = mainLayerViewport();
    return view != nullptr && view->m_outputWindow != nullptr;
}

// Minimising is not passed on, so the output keeps its size. lParam holds the new width in its low
// word and the height in its high word: 1280 by 720 arrives as 0x02D00500. SendMessage returns
// only after the viewport has dealt with it.
LRESULT FCDesertClient::onSize(WPARAM wParam, LPARAM lParam)
{
    // The scaled output fills the client window: the viewport moves it (on its own thread).
    if ((wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) && hasProxyView())
        SendMessageA(mainLayerViewport()->getHandle(), FCLayerViewport::msgResizeOutput, 0, lParam);
    return FCChildWindow::onSize(wParam, lParam);
}

LRESULT FCDesertClient::onUserMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case msgMaximize:
        // Posted, not sent, so the sender gets its answer before the frame starts to change size.
        PostMessageA(getParent(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        return 0;
    case msgRestore:
        PostMessageA(getParent(), WM_SYSCOMMAND, SC_RESTORE, 0);
        return 0;
    case msgFrameState:
        return answerFrameState(wParam, lParam);
    case msgNameEntry:
        return runNameEntry(wParam);
    case msgTextInput:
        return runTextInput(wParam);
    case msgMoviePlay:
        return startMovie(reinterpret_cast<const void*>(wParam), lParam);
    case msgMovieStop:
        stopMovie();
        return 0;
    case msgActiveWindow:
        // GetActiveWindow sees only the calling thread's windows, so another thread has to ask
        // through this message. The answer is stored at the address in wParam.
        ownMemory::store<HWND>(wParam, GetActiveWindow());
        return 0;
    case FCOasys::msgScenarioEnded:
        // Only the scenario thread's own, noted: another program's would hold this thread
        // until the running scenario ends.
        if (m_host == nullptr || !ownMessages::take(getHandle(), message, wParam, lParam))
            return 0;
        // The thread must be over before the close is posted, since closing leads to the host's
        // deletion.
        m_host->waitForScenarioThread();
        PostMessageA(getParent(), WM_CLOSE, 0, 0);
        return 0;
    default:
        return FCChildWindow::onUserMessage(message, wParam, lParam);
    }
}

// Both parameters are addresses for the results, and zero means that the value is not wanted. The
// frame counts as maximised by its own display state or by Windows' zoomed state.
LRESULT FCDesertClient::answerFrameState(WPARAM maximized, LPARAM width)
{
    if (m_frame == nullptr)
        return 0;
    if (width != 0)
        ownMemory::store<int>(static_cast<WPARAM>(width), m_frame->getWindowWidth());
    if (maximized != 0)
        ownMemory::store<bool>(maximized, m_frame->getDisplayState() == FCDesert::stateMaximized || IsZoomed(m_frame->getHandle()));
    return 0;
}

LRESULT FCDesertClient::onAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The close query and the movie window's notices come only from this program's own
    // code, noted; another program's would ask the player or stop the movie.
    if (message == FCOasys::msgCloseQuery)
        return ownMessages::take(getHandle(), message, wParam, lParam) ? answerCloseQuery(wParam) : 0;
    // Other notices, and ended or skipped ones that were not noted, are answered with 0 and leave
    // the movie running.
    if (message == UxWmvWindow::msgGraphNotify) {
        if ((wParam == UxWmvWindow::noticeEnded || wParam == UxWmvWindow::noticeSkipped)
            && ownMessages::take(getHandle(), message, wParam, lParam)) {
            stopMovie();
            // The parent receives the end of the movie as a left click at (0, 0), after the movie
            // has been stopped.
            PostMessageA(getParent(), WM_LBUTTONDOWN, 0, 0);
        }
        return 0;
    }
    if (message == msgSoundEffectSettings) {
        showSoundEffectSettings();
        return 0;
    }
    // The frame is tested here because answerEditorRequest uses it without a check. Codes it does
    // not know go on to the base class.
    if (message == msgEditorRequest && m_frame != nullptr) {
        LRESULT answer = 0;
        if (answerEditorRequest(wParam, lParam, answer))
            return answer;
    }
    return FCChildWindow::onAppMessage(message, wParam, lParam);
}

void FCDesertClient::showSoundEffectSettings()
{
    FCOasysLaunchInfo* launch = m_host != nullptr ? m_host->getLaunchInfo() : nullptr;
    SystemSeTable* table = launch != nullptr ? shared::load(launch->m_systemSeTable) : nullptr;
    if (table == nullptr)
        return;
    // Scenario code reads the table under the scenario's lock: the dialog edits a copy, and
    // what the player changed goes back, and is saved, under that lock, unless the scenario
    // or its table went meanwhile. Only a current scenario's table is read: one that has
    // ended may have freed it in its EXIT_ENTRY.
    SystemSeTable before;
    FCScenario* scenario = nullptr;
    {
        // The inner block ends the lock before the dialog opens; held longer, it would keep
        // scenario code waiting while the player chooses.
        CurrentScenarioLock lock(*m_host, CurrentScenarioLock::Sender::answerSender);
        scenario = lock.scenario();
        if (scenario == nullptr || table != shared::load(launch->m_systemSeTable))
            return;
        before.copyFrom(*table);
    }
    // Two copies are needed: the dialog changes this one, and the untouched one shows takeChoices
    // what differs.
    SystemSeTable edited;
    edited.copyFrom(before);
    SystemSeDialogs::run(getHandle(), edited);
    CurrentScenarioLock lock(*m_host, CurrentScenarioLock::Sender::answerSender);
    if (lock.scenario() != scenario || table != shared::load(launch->m_systemSeTable))
        return;
    table->takeChoices(before, edited);
    // Sent, not posted, so that the frame is done with the table while the lock still protects it.
    SendMessageA(getParent(), desertEditorRequest, editorSaveSoundEffects, reinterpret_cast<LPARAM>(table));
}

// The return value tells whether the code was known; the message's result goes into answer.
bool FCDesertClient::answerEditorRequest(WPARAM code, LPARAM argument, LRESULT& answer)
{
    answer = 0;
    switch (code) {
    case editorSetFilePath: {
        FCString text;
        // An unreadable text leaves the path as it was but still counts as handled. The extension
        // is forced, so "a.txt" is set as "a.hbx".
        if (ownMemory::readText(reinterpret_cast<const void*>(argument), MAX_PATH, text)) {
            FCPathName path(text.text());
            path.setExtension(".hbx");
            m_frame->setHbxPath(path.path());
        }
        return true;
    }
    case editorSetValue:
        m_frame->setEditorValue(static_cast<int>(argument));
        return true;
    case editorWatchMap:
        answer = reinterpret_cast<LRESULT>(m_frame->holdRegisterWatchMap());
        return true;
    case editorRefreshWatch:
        m_frame->releaseRegisterWatchMap();
        return true;
    default:
        return false;
    }
}

LRESULT FCDesertClient::answerCloseQuery(WPARAM guard)
{
    // A wrong guard gets 0, which is not IDYES.
    if (guard != FCOasys::closeQueryGuard)
        return 0;
    // A minimised frame agrees at once, without showing a question.
    if (m_frame != nullptr && m_frame->getDisplayState() == FCDesert::stateMinimized)
        return IDYES;
    const char* question = isEditorMode() ? "レイアウトエディタを終了しますか？" : "ゲームを終了しますか？";
    return UxMessageDialog::run(getHandle(), IDD_EXIT_CONFIRMATION, question, "終了の確認", false, nullptr, nullptr);
}

LRESULT FCDesertClient::onEraseBkgnd(WPARAM, LPARAM)
{
    // Nothing is drawn, and 0 tells Windows that the background was not erased. With the null
    // class brush, the old pixels stay until something paints over them.
    return 0;
}
