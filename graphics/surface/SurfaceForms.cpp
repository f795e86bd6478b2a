/*
 * Holds the work that does not depend on a surface's pixel depth: sharing one memory DC among
 * nested users, and writing and reading the serial form. The DC functions keep no state here; the
 * caller passes its lock, DC and count, and each lockDC needs its unlockDC. Writing and reading
 * mirror each other, with the tag first, then a normalised header, the colour table and the rows.
 * The depth and table size given to read must be those used for write.
 */
#include "graphics/surface/SurfaceForms.h"

#include "core/Diagnostic.h"
#include "core/threads/FCCriticalSection.h"
#include "core/files/FCFile.h"
#include "core/FCHeap.h"
#include "core/files/FCPathName.h"
#include "core/files/FCSignature.h"
#include "graphics/image/DibFormat.h"
#include "graphics/image/SerialForm.h"
#include "graphics/gdi/FCDeviceContext.h"
#include "graphics/gdi/FCDib.h"


namespace surfaceform {

FCDeviceContext* lockDC(FCCriticalSection& lock, FCDeviceContext& dc, int& count, HBITMAP bitmap)
{
    FCCriticalSectionLock guard(lock);
    // Nested callers share the DC: two locks bring the count to 2, and only the second unlock
    // takes the bitmap out.
    if (count == 0) {
        dc.attach(nullptr, FCDeviceContext::memoryDC);
        dc.select(reinterpret_cast<ULONG_PTR>(bitmap), FCDeviceContext::selectBitmap);
    }
    ++count;
    return &dc;
}

void unlockDC(FCCriticalSection& lock, FCDeviceContext& dc, int& count)
{
    FCCriticalSectionLock guard(lock);
    // An unlock without a lock is ignored, so the count cannot go below zero.
    if (count <= 0)
        return;
    if (--count == 0) {
        // The old bitmap goes back before the DC is released, since a bitmap can be selected into
        // only one DC at a time.
        dc.restore(FCDeviceContext::selectBitmap);
        dc.release();
    }
}

void writeHeader(FCFile& file, const BITMAPINFOHEADER& stored, int bitCount, const char* where)
{
    uint8_t bytes[dib::kInfoHeaderBytes];
    // The header is taken apart and rebuilt, so the file gets the normalised fields and the stored
    // header stays as it is.
    dib::writeInfoHeader(dib::normalised(dib::readInfoHeader(reinterpret_cast<const uint8_t*>(&stored)), bitCount), bytes);
    file.writeAll(bytes, sizeof bytes, where);
}

void write(FCFile& file, const char* tag, const BITMAPINFOHEADER& stored, int bitCount, const void* table,
    size_t colorTableBytes, const void* rows, size_t rowBytes, const char* where)
{
    FCSignature(tag).write(&file);
    writeHeader(file, stored, bitCount, where);
    if (colorTableBytes > 0)
        file.writeAll(table, colorTableBytes, where);
    file.writeAll(rows, rowBytes, where);
}

bool read(FCFile& file, const char* tag, int bitCount, size_t colorTableBytes, const char* where, FCDib& dib)
{
    if (!file.isOpen() || !FCSignature(tag).check(&file))
        return false;
    // This position lies just after the tag. The header is read once by itself to work out the
    // size of the form, then again as part of the whole block.
    const int64_t start = file.position();
    uint8_t headerBytes[dib::kInfoHeaderBytes];
    file.readExactly(headerBytes, sizeof headerBytes, where);
    // The 40 header bytes are already consumed, so they are added back to what is left to give the
    // total the form may occupy.
    const size_t formBytes = serialform::formBytes(headerBytes, sizeof headerBytes, bitCount, colorTableBytes,
        uint64_t(dib::kInfoHeaderBytes) + uint64_t(file.bytesLeft()), where);
    const FCHeapBlock block(formBytes, where);
    file.seek(start);
    file.readExactly(block.get(), DWORD(formBytes), where);
    const dib::PackedDib layout = serialform::take(reinterpret_cast<uint8_t*>(block.bytes()), formBytes, bitCount, where);
    dib.create(static_cast<const BITMAPINFO*>(block.get()), layout);
    return true;
}

int placeholderSide(int given, int fallback)
{
    // A header's width of 0 or one above kMaxSide gives the fallback, while 640 is used as it is
    // if within that limit.
    return given > 0 && given <= dib::kMaxSide ? given : fallback;
}

void openBmp(FCFile& file, const char* name)
{
    FCPathName path(name);
    path.setExtension(".bmp");
    file.open(path.text(), OPEN_ALWAYS, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
}

} // namespace surfaceform
