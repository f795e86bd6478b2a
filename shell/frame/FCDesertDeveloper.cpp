// FCDesert: the link to the layout editor, the scene clipboard and the register viewer.

#include "shell/frame/FCDesert.h"

#include "shell/frame/DesertMessages.h"
#include "shell/entry/RunModeFlags.h"

#include "core/system/FCClipboard.h"
#include "core/window/dialogs/FCModelessDialog.h"

namespace {

const UINT refreshViewer = 0x8000;

} // namespace

HWND FCDesert::findEditorWindow() const
{
    switch (getEditorLink()) {
    case 1:
        return FindWindowA("telvaneEditor", m_scenarioPath.text());
    case 2:
        return FindWindowA("moskettEd", m_scenarioPath.text());
    default:
        return m_scenarioPath.length() == 0 ? nullptr : FindWindowA("telvaneEditor", m_scenarioPath.text());
    }
}

void FCDesert::clearSceneNameClipboard()
{
    // An old scene must never be taken for a new jump.
    FCClipboardLocalText clipboard(getHandle(), sceneNameClipboardFormat);
    if (IsClipboardFormatAvailable(clipboard.format()))
        clipboard.clear();
}

void FCDesert::openRegisterWatch()
{
    // The register viewer's dialog comes with the developer tools; until it exists the
    // command opens nothing.
}

void FCDesert::refreshRegisterWatch()
{
    if (m_registerWatchDialog != nullptr && m_registerWatchDialog->getHandle() != nullptr)
        SendMessageA(m_registerWatchDialog->getHandle(), refreshViewer, 0, 0);
}

void FCDesert::deleteRegisterWatch()
{
    delete m_registerWatchDialog;
    m_registerWatchDialog = nullptr;
}

std::map<int, FCIdString>* FCDesert::getRegisterWatchMap()
{
    return m_registerWatchDialog != nullptr ? &m_registerWatch : nullptr;
}
