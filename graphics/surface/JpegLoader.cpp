#include "graphics/surface/JpegLoader.h"

#include "core/FCHeap.h"
#include "core/files/FCFile.h"
#include "graphics/gdi/FileBytes.h"
#include "graphics/image/JpegReader.h"
#include "graphics/surface/FCVSurface24.h"

namespace {

constexpr const char* kWhere = "loadJpeg";

} // namespace

bool loadJpeg(FCVSurface24& surface, FCFile& file)
{
    // Memory the file's bytes cannot have sends it on to the other readers.
    const FileBytes bytes(file, file.bytesLeft(), kWhere, FileBytes::Shortage::leavesEmpty);
    if (!bytes.held())
        return false;
    JpegReader reader;
    if (!reader.start(bytes.data(), bytes.size()))
        return false;
    const int h = int(reader.height());
    surface.create(int(reader.width()), h);
    const FCHeapBlock rows(FCHeap::malloc(sizeof(uint8_t*) * size_t(h), 0));
    if (!surface.hasPicture() || rows.get() == nullptr)
        return false;
    // Scanline j is the surface's image row j.
    auto* table = static_cast<uint8_t**>(rows.get());
    for (int j = 0; j < h; ++j)
        table[j] = surface.pixelAddress(0, j);
    GdiFlush();
    return reader.readRows(table);
}
