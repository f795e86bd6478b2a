#pragma once
// Reading the icon positions of the desktop's list view, which lives in another process:
// LVM_GETITEMPOSITION writes its answer at an address of that process. Windows 9x shares a
// named file mapping with every process; NT has the answer written into memory reserved in
// the list view's process and read back. The transfer area exists only while the positions
// are read.

#include "core/text/FCString.h"

#include "core/Win32.h"

namespace desktopicons {

// Bytes of the transfer area for count icons.
DWORD transferBytes(int count);

// Windows 9x: through the mapping "memTelvaneInfoDesertTemp". On failure, false and the text
// of the box that says why.
bool readThroughMapping(HWND listView, POINT* out, int count, FCString& failure);
// Windows NT: through memory of the list view's process; false without a word on failure.
bool readThroughProcessMemory(HWND listView, POINT* out, int count);

} // namespace desktopicons
