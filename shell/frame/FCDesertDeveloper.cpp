// FCDesert: the link to the layout editor, the scene clipboard and the register viewer.

#include "shell/frame/FCDesert.h"

#include "shell/developer/RegisterWatchDialog.h"
#include "shell/frame/DesertMessages.h"
#include "shell/entry/RunModeFlags.h"

#include "core/system/FCClipboard.h"
#include "core/threads/OwnMessages.h"
#include "core/window/dialogs/FCModelessDialog.h"

#include "resources/resource.h"

// Finds the linked editor's window and runs the register viewer, a modeless dialog over a watch
// list. The watch list is touched only under m_registerWatchLock in these methods, and the viewer
// is told of a change by a refresh message when a hold ends. A non-null result of
// holdRegisterWatchMap is to be paired with releaseRegisterWatchMap, which brings the edits made
// meanwhile into effect.
HWND FCDesert::findEditorWindow() const
{
    switch (getEditorLink()) {
    case 1:
        return FindWindowA("telvaneEditor", m_scenarioPath.text());
    case 2:
        return FindWindowA("moskettEd", m_scenarioPath.text());
    default:
        // With any other link value an empty path ends the search, as FindWindowA would otherwise
        // look for a window whose title is empty.
        return m_scenarioPath.length() == 0 ? nullptr : FindWindowA("telvaneEditor", m_scenarioPath.text());
    }
}

void FCDesert::clearSceneNameClipboard()
{
    // An old scene must never be taken for a new jump.
    FCClipboardLocalText clipboard(getHandle(), sceneNameClipboardFormat);
    // Clears only when the scene format is present, so that what other programs copied stays on
    // the clipboard.
    if (IsClipboardFormatAvailable(clipboard.format()))
        clipboard.clear();
}

void FCDesert::openRegisterWatch()
{
    if (m_registerWatchDialog != nullptr)
        return;
    m_registerWatchDialog = new FCModelessDialog(IDD_REGISTER_WATCH);
    // A window that cannot be created leaves the object remembered.
    if (HWND viewer = m_registerWatchDialog->create(getHandle(), registerWatchDlgProc, this))
        ShowWindow(viewer, SW_SHOWNORMAL);
}

bool FCDesert::isRegisterWatchOpen() const
{
    return m_registerWatchDialog != nullptr && m_registerWatchDialog->getHandle() != nullptr;
}

void FCDesert::refreshRegisterWatch()
{
    if (isRegisterWatchOpen())
        ownMessages::send(m_registerWatchDialog->getHandle(), registerWatchRefresh, 0, 0);
}

// Resetting the pointer lets openRegisterWatch build a new dialog; with no dialog the call does
// nothing.
void FCDesert::deleteRegisterWatch()
{
    delete m_registerWatchDialog;
    m_registerWatchDialog = nullptr;
}

// False means only that the list is full; every other result counts as success.
bool FCDesert::watchRegister(int index, const char* description)
{
    FCCriticalSectionLock lock(m_registerWatchLock);
    return m_registerWatch.watch(index, description, GetTickCount()) != RegisterWatchList::watchFull;
}

bool FCDesert::watchRegisterRange(int first, int last, const char* description)
{
    FCCriticalSectionLock lock(m_registerWatchLock);
    return m_registerWatch.watchRange(first, last, description, GetTickCount());
}

void FCDesert::unwatchRegister(int index)
{
    FCCriticalSectionLock lock(m_registerWatchLock);
    m_registerWatch.unwatch(index, GetTickCount());
}

void FCDesert::clearWatch()
{
    FCCriticalSectionLock lock(m_registerWatchLock);
    m_registerWatch.clear(GetTickCount());
}

// Null while no viewer window is open, so the caller must test it. The lock ends on return: the
// map is used outside it, under the hold alone.
FCIdStringMap* FCDesert::holdRegisterWatchMap()
{
    FCCriticalSectionLock lock(m_registerWatchLock);
    return isRegisterWatchOpen() ? m_registerWatch.hold(GetTickCount()) : nullptr;
}

void FCDesert::releaseRegisterWatchMap()
{
    FCCriticalSectionLock lock(m_registerWatchLock);
    // The viewer may have closed meanwhile: its edits of the hold still take effect.
    m_registerWatch.release();
    refreshRegisterWatch();
}
