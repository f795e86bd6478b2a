/*
 * Tells a first start from a second by creating a named event and holding its handle for the
 * object's lifetime. The constructor settles the state; the caller then runs on, calls
 * activateRunningInstance or calls reportFailure.
 */
#include "shell/entry/SingleInstance.h"

#include "shell/entry/AppStrings.h"
#include "shell/frame/DesertMessages.h"
#include "shell/entry/RunModeFlags.h"

// Members initialise in declaration order, so GetLastError runs before the copy of the name could
// change the error.
SingleInstance::SingleInstance(const FCString& name)
    : m_event(CreateEventA(nullptr, TRUE, TRUE, name.text())), m_state(firstInstance), m_errorCode(GetLastError()),
      m_name(name)
{
    // For an existing name CreateEventA still returns a valid handle, so only the error code tells
    // the two apart.
    if (m_event == nullptr)
        m_state = creationFailed;
    else if (m_errorCode == ERROR_ALREADY_EXISTS)
        m_state = otherInstanceRuns;
    else
        m_errorCode = 0;
}

SingleInstance::~SingleInstance()
{
    if (m_event != nullptr)
        CloseHandle(m_event);
}

void SingleInstance::activateRunningInstance()
{
    HWND window = FindWindowA(appWindowClassName.text(), appTitle.text());
    if (window == nullptr)
        return;
    SetForegroundWindow(window);
    if (getEditorLink() != 0)
        PostMessageA(window, desertActivate, activateSceneJump, 0);
}

void SingleInstance::reportFailure() const
{
    FCString text("起動の確認に使うイベント「");
    text.append(m_name);
    text.append("」を作成できません。\nError code : ");
    text.appendUnsigned(m_errorCode);
    MessageBoxA(nullptr, text.text(), "game Manager", MB_OK | MB_ICONSTOP | MB_TASKMODAL | MB_SETFOREGROUND);
}
