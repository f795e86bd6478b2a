#include "core/window/dialogs/FCModelessDialog.h"

#include "core/threads/UxCallbackGuard.h"

#include <algorithm>
#include <vector>

namespace {

// The modeless dialogs this thread has created; one that is gone is dropped at the next
// message.
thread_local std::vector<HWND> t_openDialogs;

} // namespace

HWND FCModelessDialog::create(HWND parent, DLGPROC procedure, void* parameter)
{
    setup(parent, procedure, parameter);
    t_openDialogs.reserve(t_openDialogs.size() + 1);   // no failure once the window exists
    expectDialog();
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), m_template, m_parent, modelessProcedure,
        reinterpret_cast<LPARAM>(this));
    forgetExpectedDialog();
    // A procedure that threw while the dialog was set up fails the creation.
    if (UxCallbackGuard::hasPending() && dialog != nullptr)
        DestroyWindow(dialog);
    UxCallbackGuard::rethrowPending();
    if (dialog != nullptr)
        t_openDialogs.push_back(dialog);
    return dialog;
}

bool FCModelessDialog::routeMessage(MSG& message)
{
    std::vector<HWND>& open = t_openDialogs;
    open.erase(std::remove_if(open.begin(), open.end(), [](HWND dialog) { return !IsWindow(dialog); }), open.end());
    // By index: a dialog's procedure may open another one meanwhile.
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (IsWindow(open[i]) && IsDialogMessageA(open[i], &message))
            return true;
    }
    return false;
}
