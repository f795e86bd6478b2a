#pragma once
// The register viewer's list files: the file dialog that picks one, and reading and writing
// their text (the form is shell/forms/RegisterListForm).
// The file errors are the file layer's: Retry/Cancel boxes, then its exceptions.

#include "core/text/FCIdStringMap.h"
#include "core/text/FCString.h"

#include "core/Win32.h"

#include <string>

// The open dialog, for saving too, starting in the folder of the path last chosen. True when
// a file was chosen: path then names it.
bool chooseRegisterListFile(HWND owner, FCString& path);

// The file text of the entries, in their ascending order; values are not kept.
std::string registerListText(const FCIdStringMap& entries);
// The text replaces the file's content.
void writeRegisterListFile(const char* path, const std::string& text);

// The file's bytes, at most one more than a list may have, so that a larger file is refused
// without being read whole.
std::string readRegisterListFile(const char* path);
