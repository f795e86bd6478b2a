/*
 * Decodes a PNG held in memory into a 32-bit surface, in two stages. The file's remaining bytes
 * are read and decoded into a heap buffer first, and the surface is created only once that has
 * succeeded, so a damaged picture does not cost the surface its old one. The decoded rows then go
 * over in one copy, or are split between the colour bits and a new alpha plane.
 */
#include "graphics/surface/PngLoader.h"

#include "core/FCHeap.h"
#include "core/files/FCFile.h"
#include "graphics/gdi/FileBytes.h"
#include "graphics/image/PngReader.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include <cstring>

namespace {

constexpr const char* kWhere = "loadPng";

} // namespace

bool loadPng(FCVSurface24& surface, FCFile& file)
{
    // Memory the file's bytes cannot have sends it on to the other readers.
    const FileBytes bytes(file, file.bytesLeft(), kWhere, FileBytes::Shortage::leavesEmpty);
    if (!bytes.held())
        return false;
    PngReader reader(bytes.data(), bytes.size());
    if (!reader.readHeader())
        return false;
    // One block for the rows without gaps, which is what allows the single copy below.
    const FCHeapBlock pixels(FCHeap::malloc(reader.rowBytes() * reader.height(), 0));
    if (pixels.get() == nullptr || !reader.readRows(reinterpret_cast<uint8_t*>(pixels.bytes())))
        return false;

    surface.create(int(reader.width()), int(reader.height()));
    if (!surface.hasPicture())
        return false;
    GdiFlush();
    const uint8_t* from = reinterpret_cast<const uint8_t*>(pixels.bytes());
    if (!reader.hasAlphaChannel()) {
        std::memcpy(surface.bits(), from, reader.rowBytes() * reader.height());
        return true;
    }
    FCVSurface* plane = surface.createAlpha(0);
    // The plane has a pitch of its own, which is passed along because its rows may be padded.
    pngSplitAlpha(from, reader.width(), reader.height(), surface.bits(), plane->bits(), size_t(plane->pitch()));
    return true;
}
