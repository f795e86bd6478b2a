// FCVSurface24: loading image files and taking DIBs. A DIB is taken only when the surface can
// hold it as it is (see FCDib::isPlainPicture); anything else leaves the surface unchanged.
#include "graphics/surface/FCVSurface24.h"

#include "core/files/FCFile.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/gdi/FCGyuImage.h"
#include "graphics/gdi/ImageFileType.h"
#include "graphics/image/ImageSniffer.h"
#include "graphics/kernels/AlphaLevels.h"
#include "graphics/kernels/Blend32.h"
#include "graphics/kernels/PixelConvert.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/JpegLoader.h"
#include "graphics/surface/PngLoader.h"
#include "graphics/surface/SurfaceForms.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void FCVSurface24::load(const char* name, int flags, int key)
{
    loadFile(name, flags, key);
}

void FCVSurface24::loadFile(const char* name, int flags, int key)
{
    FCFile file(name, OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    const long long start = file.position();
    DWORD result = 0;
    if (isGyuFile(file)) {
        result = loadGyu(file, flags, key);
    } else {
        const int type = detectImageFileType(file);
        const bool loaded = (type == image::typePng && loadPng(*this, file))
            || (type == image::typeJpeg && loadJpeg(*this, file));
        if (!loaded) {
            file.seek(start);
            FCDib dib;
            dib.create(&file, key);
            loadDib(&dib, 0);
            result = dib.header() != nullptr ? dib.depth() & 0xFF : 0;
        }
    }
    m_loadResult = result;
    file.close();
}

DWORD FCVSurface24::loadGyu(FCFile& file, int flags, int key)
{
    FCGyuImage gyu;
    gyu.load(file, key);
    const DWORD callersKey = (gyu.flags() & 0x1000) != 0 ? DWORD(loadUsedCallersKey) : 0;
    if (gyu.key() == 0) {
        // Neither the file nor the caller has the key: black with green rows says so.
        create(surfaceform::placeholderSide(gyu.width(), 320), surfaceform::placeholderSide(gyu.height(), 240));
        if (m_bits == nullptr)
            return callersKey;
        fill(0, nullptr);
        for (int y = 0; y < height(); y += 3) {
            DWORD* row = reinterpret_cast<DWORD*>(pixelAddress(0, y));
            std::fill_n(row, width(), DWORD(0x0000FF00));
        }
        return callersKey;
    }
    FCDib colour;
    gyu.decodeToDib(colour, key);
    loadDib(&colour, 0);
    if ((flags & loadWithoutAlpha) != 0 || !gyu.hasAlpha())
        return callersKey | DWORD(colour.depth() & 0xFF);
    // A picture that did not decode shows as the placeholder, not through an empty plane.
    FCDib alphaDib;
    if (colour.bits() == nullptr || !gyu.decodeAlphaToDib(alphaDib))
        return callersKey;
    FCVSurface levels;
    levels.loadDib(&alphaDib, 0);
    FCVSurface* plane = createAlpha(0);
    levels.blt(plane, 0, 0, 0, 0, levels.width(), levels.height(), -2);
    DWORD result = callersKey | DWORD(colour.depth() & 0xFF);
    if (gyu.hasAlpha256())
        return result | loadAlpha256;
    if (hasAlpha() && plane->bits() != nullptr) {
        // A 17-level plane may hold bytes above 16, which have no byte value of their own.
        GdiFlush();
        alpha::clampAlphaLevels(plane->bits(), plane->pitch() * plane->height());
        plane->alphaLevelsToBytes();
    }
    return result | loadAlpha17;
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
