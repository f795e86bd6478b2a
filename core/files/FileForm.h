#pragma once
// Helpers of the value types' file forms (FCString, FCRect, FCPoint): a stored form that
// ends early is damaged, and reading it fails like any other read, with CannotReadException
// naming the file, before the value changes.

#include "core/Diagnostic.h"
#include "core/files/FCFile.h"

inline bool isOpenFile(const FCFile* file)
{
    return file != nullptr && file->isOpen();
}

[[noreturn]] inline void throwDamagedForm(const FCFile& file)
{
    throw CannotReadException("cannot read", file.name().text());
}
