/*
 * Wraps the 32-bit Win32 file calls into 64-bit positions and all-or-nothing transfers. All
 * functions share the handle's one file pointer.
 */
#include "graphics/FileBytes.h"

#include "core/Diagnostic.h"
#include "core/FCFile.h"

namespace filebytes {

// The 32-bit halves of SetFilePointer and GetFileSize, which every Windows version has.
int64_t position(FCFile& file)
{
    LONG high = 0;
    // Moving by 0 from the current place only reports it.
    const DWORD low = SetFilePointer(file.handle(), 0, &high, FILE_CURRENT);
    return (int64_t(high) << 32) | low;
}

void seek(FCFile& file, int64_t to)
{
    // Position 0x100000010 splits into high 1 and low 0x10.
    LONG high = static_cast<LONG>(to >> 32);
    SetFilePointer(file.handle(), static_cast<LONG>(to & 0xFFFFFFFF), &high, FILE_BEGIN);
}

int64_t bytesLeft(FCFile& file)
{
    DWORD high = 0;
    const DWORD low = GetFileSize(file.handle(), &high);
    const int64_t left = ((int64_t(high) << 32) | low) - position(file);
    // A position beyond the end counts as nothing left.
    return left > 0 ? left : 0;
}

void readExactly(FCFile& file, void* buffer, size_t bytes, const char* where)
{
    // The pointer has already advanced past whatever was read.
    if (file.read(buffer, static_cast<DWORD>(bytes)) != bytes)
        throw CannotReadException(where, file.name().text());
}

void writeAll(FCFile& file, const void* buffer, size_t bytes, const char* where)
{
    if (file.write(buffer, static_cast<DWORD>(bytes)) != bytes)
        throw CannotWriteException(where, file.name().text());
}

// Also extends the file when the position lies beyond its end.
void truncateHere(FCFile& file)
{
    SetEndOfFile(file.handle());
}

} // namespace filebytes
