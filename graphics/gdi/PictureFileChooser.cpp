#include "graphics/gdi/PictureFileChooser.h"

#include <atomic>

namespace {

// Installed once at start on the main thread, asked from any thread that loads pictures.
std::atomic<PictureFileChooser*> installedChooser{nullptr};

} // namespace

PictureFileChooser::~PictureFileChooser() = default;

void PictureFileChooser::install(PictureFileChooser* chooser)
{
    installedChooser.store(chooser);
}

bool PictureFileChooser::ask(FCString& name)
{
    PictureFileChooser* chooser = installedChooser.load();
    return chooser != nullptr && chooser->choosePictureFile(name);
}
