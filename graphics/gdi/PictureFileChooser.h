#pragma once
// How the picture readers ask the player for a file: graphics opens no dialog itself. The
// shell installs a chooser at start (the file-open dialog); without one, asking is the same
// as the player cancelling.

#include "core/text/FCString.h"

class PictureFileChooser {
public:
    virtual ~PictureFileChooser();
    // True with the chosen file's path in `name`; false when the player cancelled.
    virtual bool choosePictureFile(FCString& name) = 0;

    // The chooser is borrowed and must outlive its installation; null removes it.
    static void install(PictureFileChooser* chooser);
    // False, with `name` untouched, when no chooser is installed or the player cancelled.
    static bool ask(FCString& name);
};
