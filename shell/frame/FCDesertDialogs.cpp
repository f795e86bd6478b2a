// FCDesert: the frame's own message and question dialogs and the About dialog.

#include "shell/frame/FCDesert.h"

#include "shell/dialogs/DesertAboutDialog.h"
#include "shell/dialogs/DesertMessageDialogs.h"

#include "resources/resource.h"

void FCDesert::showMessage(HWND owner, const char* text, const char* caption, bool plain)
{
    DesertMessageDialogs::run(plain ? IDD_MESSAGE : IDD_MESSAGE_RICH, DesertMessageDialogs::messageDialogProc,
        owner != nullptr ? owner : getHandle(), text, caption);
}

bool FCDesert::askYesNo(HWND owner, const char* text, const char* caption)
{
    // Escape (IDCANCEL) answers no.
    return DesertMessageDialogs::run(IDD_YES_NO, DesertMessageDialogs::yesNoDialogProc,
               owner != nullptr ? owner : getHandle(), text, caption) == IDYES;
}

void FCDesert::showAbout()
{
    DesertAboutDialog::show(getHandle());
}
