#pragma once
// A dialog that stays open beside its owner's windows. The owner holds it on the heap and
// deletes it when the dialog has ended; the thread's message loop offers it the keys it
// moves and presses by (routeMessage) and rethrows an exception thrown in the procedure.

#include "core/window/dialogs/FCDialogBase.h"

class FCModelessDialog : public FCDialogBase {
public:
    explicit FCModelessDialog(int templateId) : FCDialogBase(templateId) {}

    // setup, then CreateDialogParamA with this object as the init parameter; the procedure
    // runs through the guard. Null when the dialog cannot be created; a procedure that
    // throws while the dialog is set up destroys it and the exception comes out here.
    HWND create(HWND parent, DLGPROC procedure, void* parameter);

    // Offers a message of this thread to the modeless dialogs it has open (IsDialogMessage),
    // so that Tab, Enter and Escape work in them; true when one took it, and then it is not
    // to be dispatched.
    static bool routeMessage(MSG& message);
};
template<> struct LayoutCheck<FCModelessDialog> {
    LAYOUT_SIZE(FCModelessDialog, 52);
};
