// FCVSurface24: loading image files and taking DIBs. A DIB is taken only when the surface can
// hold it as it is (see FCDib::isPlainPicture); anything else leaves the surface unchanged.
#include "graphics/surface/FCVSurface24.h"

#include "core/files/FCFile.h"
#include "graphics/kernels/Blend32.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/kernels/PixelConvert.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void FCVSurface24::load(const char* name, int flags, int key)
{
    loadFile(name, flags, key);
}

void FCVSurface24::loadFile(const char* name, int flags, int key)
{
    (void)flags; // loadWithoutAlpha is for GYU pictures
    FCFile file(name, OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    FCDib dib;
    dib.create(&file, key);
    loadDib(&dib, 0);
    m_loadResult = dib.header() != nullptr ? dib.depth() & 0xFF : 0;
    file.close();
}

void FCVSurface24::loadDib(const FCDib* dib, int flags)
{
    (void)flags;
    if (dib == nullptr || dib->header() == nullptr || dib->bits() == nullptr) {
        create(32, 32);
        fill(RGB(255, 0, 0), nullptr);
        return;
    }
    const int depth = dib->depth();
    if ((depth != 8 && depth != 24 && depth != 32) || !dib->isPlainPicture())
        return;
    loadDibRows(*dib);
}

void FCVSurface24::loadDibRows(const FCDib& dib)
{
    // Top-down pictures are turned bottom-up, as every kernel expects.
    const int w = dib.width(), h = std::abs(dib.height());
    create(w, h);
    if (m_bits == nullptr)
        return;
    m_header->biSizeImage = DWORD(w) * h * 4;
    GdiFlush();
    switch (dib.depth()) {
    case 8: {
        // A short colour table leaves the missing entries black instead of reading past it.
        uint8_t table[1024] = {};
        std::memcpy(table, dib.colorTable(), size_t(std::min(dib.colorTableSize(), 256)) * 4);
        for (int y = 0; y < h; ++y)
            convert::indexedRowTo32(dib.pixelAddress(0, y), table, w, pixelAddress(0, y));
        break;
    }
    case 24:
        for (int y = 0; y < h; ++y)
            convert::row24To32(dib.pixelAddress(0, y), w, pixelAddress(0, y));
        break;
    default:
        blend32::copyRows(pixelAddress(0, 0), stride(), dib.pixelAddress(0, 0), dib.downwardStride(), w, h, m_cpuFeatures);
        break;
    }
}

void FCVSurface24::assignDib(const FCDib* dib)
{
    if (dib == nullptr || dib->header() == nullptr || (dib->depth() != 8 && dib->depth() < 24))
        return;
    FCVSurface24 loaded(false);
    loaded.loadDib(dib, 0);
    loaded.blt(this, 0, 0, 0, 0, loaded.width(), loaded.height());
}
