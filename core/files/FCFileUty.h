#pragma once
// Removing files and folder trees, and attribute tests. A path that ends with a backslash is
// a folder. Removal never throws: what it fails to remove goes to the error callback, which
// answers 0x1004 (clear read-only and retry), 4 (retry), 2 (give up on this item) or 3 (stop).

#include "core/Win32.h"

namespace FCFileUty {

// stage 1 before the removal (detail: the path), stage 2 after (detail: non-zero when
// everything was removed).
using ProgressCallback = int (*)(int stage, LPARAM detail, LPARAM reserved);
// flags 0x101 for a file, 0x201 for a folder, plus 0x10000 once forcing.
using ErrorCallback = int (*)(DWORD flags, DWORD errorCode, const char* path, LPARAM reserved, LPARAM user);

enum : int {
    resultRemoved = 0,
    resultSkip = 2,
    resultStop = 3,
    resultRetry = 4,
    resultForceRetry = 0x1004,
};
enum : DWORD {
    flagFile = 0x101,
    flagFolder = 0x201,
    flagForced = 0x10000,
};

bool remove(const char* path, int force, ProgressCallback progress = nullptr, ErrorCallback error = nullptr,
    LPARAM user = 0);
// 0 when the path was removed. An empty or null path, and the root of a drive or of a
// network share, are refused with resultStop. Junctions and symbolic links are removed
// themselves, never descended into.
int removeTree(const char* path, int& force, ProgressCallback progress, ErrorCallback error, LPARAM user);
int removeErrorPrompt(DWORD flags, DWORD errorCode, const char* path, LPARAM reserved, LPARAM user);

bool hasAttributes(const char* path, DWORD mask);    // exists and has every bit of mask
BOOL clearAttributes(const char* path, DWORD mask);  // SetFileAttributes' result; 0 when nothing to clear

} // namespace FCFileUty
