#pragma once
// Positions, sizes and whole-block transfers on an open FCFile, for the surfaces' and the
// DIB's file forms. A short transfer is a failure of the form, thrown with the caller's
// "Class - method" and the file's name.

#include <cstddef>
#include <cstdint>

class FCFile;

namespace filebytes {

int64_t position(FCFile& file);
void seek(FCFile& file, int64_t position);
int64_t bytesLeft(FCFile& file);   // from the position to the end

void readExactly(FCFile& file, void* buffer, size_t bytes, const char* where);        // CannotReadException
void writeAll(FCFile& file, const void* buffer, size_t bytes, const char* where);     // CannotWriteException
void truncateHere(FCFile& file);   // the file ends at the position

} // namespace filebytes
