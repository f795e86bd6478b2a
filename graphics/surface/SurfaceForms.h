#pragma once
// What both surface classes do alike: the memory-DC lock, their serial forms (tag, 40-byte
// header, optional colour table, rows) and the opening of a BMP file for saving.

#include "core/Win32.h"

#include <cstddef>

class FCCriticalSection;
class FCDeviceContext;
class FCDib;
class FCFile;

namespace surfaceform {

// The first lock attaches a memory DC with the bitmap selected; the last unlock selects the
// old bitmap back and deletes the DC. Both under the surface's DC lock.
FCDeviceContext* lockDC(FCCriticalSection& lock, FCDeviceContext& dc, int& count, HBITMAP bitmap);
void unlockDC(FCCriticalSection& lock, FCDeviceContext& dc, int& count);

// The tag, then the header normalised to bitCount, then colorTableBytes of table (if any),
// then the rows.
void write(FCFile& file, const char* tag, const BITMAPINFOHEADER& stored, int bitCount, const void* table,
    size_t colorTableBytes, const void* rows, size_t rowBytes, const char* where);

// False, with the file where it was, when the tag is not there. Otherwise the header is
// checked against the bytes that follow before anything else happens (a bad form throws
// CannotReadException), and the whole form becomes the DIB.
bool read(FCFile& file, const char* tag, int bitCount, size_t colorTableBytes, const char* where, FCDib& dib);

// The name with the extension ".bmp", opened for writing. A longer old file keeps its bytes
// after the picture's end: the file header says where the picture ends.
void openBmp(FCFile& file, const char* name);

// A side of the placeholder of a GYU picture without its key: the header's, or the fallback
// when the header's is none a surface can have.
int placeholderSide(int given, int fallback);

// Writes the normalised header of the given depth.
void writeHeader(FCFile& file, const BITMAPINFOHEADER& stored, int bitCount, const char* where);

} // namespace surfaceform
