#include "graphics/gdi/ImageFileType.h"

#include "core/files/FCFile.h"
#include "graphics/image/ImageSniffer.h"

int detectImageFileType(FCFile& file)
{
    if (!file.isOpen())
        return image::typeUnknown;
    uint8_t head[image::kSniffBytes] = {};
    const DWORD got = file.read(head, sizeof head);
    // A short file goes back by what it gave, not past its own start.
    file.seek(file.position() - got);
    return image::detectImageType(head, got);
}
