/*
 * Defines the run-mode word; a level of 3 in its low four bits means editor mode.
 */
#include "shell/RunModeFlags.h"

unsigned runModeFlags = 0;

bool isEditorMode()
{
    return (runModeFlags & runModeEditorLevelMask) != 0;
}
