/*
 * Asks through an FCFileDialog in open mode; name is written only when show succeeds.
 */
#include "shell/dialogs/OpenPictureDialog.h"

#include "core/window/dialogs/FCFileDialog.h"

bool OpenPictureDialog::choosePictureFile(FCString& name)
{
    FCFileDialog dialog(FCFileDialog::openMode);
    if (!dialog.show())
        return false;
    name = dialog.getFileName();
    return true;
}
