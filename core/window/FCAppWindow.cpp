/*
 * Runs the thread's message loop until the window's destruction posts WM_QUIT, whose code 0
 * becomes the result of run. Each message is offered to the modeless dialogs first, and only those
 * they decline are translated and dispatched.
 */
#include "core/window/FCAppWindow.h"

#include "core/threads/UxCallbackGuard.h"
#include "core/window/dialogs/FCModelessDialog.h"

FCAppWindow::FCAppWindow(HINSTANCE instance, const char* commandLine, int showCommand)
    : FCWindow(), m_instance(instance), m_commandLine(commandLine), m_showCommand(showCommand)
{
}

FCAppWindow::~FCAppWindow() = default;

int FCAppWindow::getTypeId() const
{
    return 3;
}

const char* FCAppWindow::getClassName() const
{
    return "FCAppWindow";
}

const char* FCAppWindow::getTitle() const
{
    return "FCAppWindow";
}

LRESULT FCAppWindow::onDestroy()
{
    PostQuitMessage(0);
    return 0;
}

int FCAppWindow::run()
{
    return messageLoop();
}

int FCAppWindow::messageLoop()
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) != 0) {
        if (!FCModelessDialog::routeMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // Checked after every message, so that an exception kept during dispatch leaves from the
        // loop's own frame, not through the system's callback frames.
        UxCallbackGuard::rethrowPending();
    }
    return static_cast<int>(message.wParam);
}
