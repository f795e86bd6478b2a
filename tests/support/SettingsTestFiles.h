#pragma once
// Scratch files for the settings tests: each test program works in its own scratch folder,
// which is also its current directory, as the game's start folder is.

#include "support/TestPaths.h"

#include "core/Win32.h"

#include <string>

namespace settingstest {

// A fresh folder under the program's scratch folder, made the current directory; its full
// path as the system gives it back.
inline std::string enterFolder(const std::string& name)
{
    std::string folder = testsupport::scratchDir() + "\\" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    SetCurrentDirectoryA(folder.c_str());
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    return current;
}

inline bool exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace settingstest
