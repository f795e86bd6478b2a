/*
 * Packs the run mode into one word and gives each part its own accessors. Multi-bit fields go
 * through field and setField, single bits through setBit or a direct mask, so a write leaves its
 * neighbours alone.
 */
#include "shell/entry/RunModeFlags.h"

unsigned runModeFlags = 0;

namespace {

unsigned field(unsigned mask, unsigned shift)
{
    return (runModeFlags & mask) >> shift;
}

// Bits of the value that do not fit are dropped, not clamped: link 0x12 becomes 0x120, masked with
// 0xF0 to 0x20, and reads back as 2.
void setField(unsigned mask, unsigned shift, int value)
{
    runModeFlags = (runModeFlags & ~mask) | ((static_cast<unsigned>(value) << shift) & mask);
}

void setBit(unsigned bit, bool on)
{
    runModeFlags = on ? (runModeFlags | bit) : (runModeFlags & ~bit);
}

} // namespace

bool isEditorMode()
{
    return (runModeFlags & runModeEditorLevelMask) != 0;
}

int getEditorLevel()
{
    return static_cast<int>(field(runModeEditorLevelMask, 0));
}

// Level 16 has no low bits set, so it stores 0 and leaves editor mode off.
void setEditorLevel(int level)
{
    setField(runModeEditorLevelMask, 0, level);
}

int getEditorLink()
{
    return static_cast<int>(field(runModeEditorLinkMask, runModeEditorLinkShift));
}

void setEditorLink(int link)
{
    setField(runModeEditorLinkMask, runModeEditorLinkShift, link);
}

bool isQuiet()
{
    return (runModeFlags & runModeQuiet) != 0;
}

void setQuiet(unsigned char quiet)
{
    setBit(runModeQuiet, quiet != 0);
}

bool isWindowConfigEnabled()
{
    return (runModeFlags & runModeWindowConfig) != 0;
}

void enableWindowConfig()
{
    runModeFlags |= runModeWindowConfig;
}

bool isVistaOrLater()
{
    return (runModeFlags & runModeVistaOrLater) != 0;
}

void setVistaOrLater(unsigned char vista)
{
    setBit(runModeVistaOrLater, vista != 0);
}

bool isResizable()
{
    return (runModeFlags & runModeResizable) != 0;
}

int getResizeMode()
{
    return static_cast<int>(field(runModeResizeModeMask, runModeResizeModeShift));
}

int getImeControl()
{
    return static_cast<int>(field(runModeImeControlMask, runModeImeControlShift));
}

// Only the low two bits count: 4 stores 0 (imeNoContext) and -1 stores 3 (imeUntouched).
void setImeControl(int control)
{
    setField(runModeImeControlMask, runModeImeControlShift, control);
}
