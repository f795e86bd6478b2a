#include "core/window/dialogs/FCModelessDialog.h"

#include "core/threads/UxCallbackGuard.h"

HWND FCModelessDialog::create(HWND parent, DLGPROC procedure, void* parameter)
{
    setup(parent, procedure, parameter);
    expectDialog();
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), m_template, m_parent, modelessProcedure,
        reinterpret_cast<LPARAM>(this));
    forgetExpectedDialog();
    // A procedure that threw while the dialog was set up fails the creation.
    if (UxCallbackGuard::hasPending() && dialog != nullptr)
        DestroyWindow(dialog);
    UxCallbackGuard::rethrowPending();
    return dialog;
}
