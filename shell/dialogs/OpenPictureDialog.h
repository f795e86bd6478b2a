#pragma once
// The file-open dialog through which the picture readers ask the player for a file; the
// program installs one at start.

#include "graphics/gdi/PictureFileChooser.h"

class OpenPictureDialog : public PictureFileChooser {
public:
    bool choosePictureFile(FCString& name) override;
};
