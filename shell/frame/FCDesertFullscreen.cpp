// FCDesert: the display-mode change of full screen, the desktop it disturbs, and the
// hand-over of the window configuration to the layer viewport's magnifier. Until full
// screen and the magnifier exist the display mode is never changed, so nothing of the
// desktop is saved or put back and the view is shown unscaled.

#include "shell/frame/FCDesert.h"

int FCDesert::enterFullscreenMode(bool reload)
{
    // The present mode is kept, as when no change is needed.
    return m_displayModeChanged ? 0 : 2;
}

bool FCDesert::saveDesktopIcons()
{
    return false;   // nothing saved
}

void FCDesert::restoreDesktopIcons()
{
    delete[] m_iconPositions;
    m_iconPositions = nullptr;
    m_iconCount = 0;
}

void FCDesert::rememberWindows()
{
}

void FCDesert::restoreWindows()
{
}

void FCDesert::applyWindowConfig(bool retry)
{
    // The configuration stays as the settings gave it; the frame takes its size.
    setWindowSizePreset(0);
}

int FCDesert::applyMagnify(bool fullscreenForm, bool sizeX1First)
{
    return 0;   // nothing magnified
}
