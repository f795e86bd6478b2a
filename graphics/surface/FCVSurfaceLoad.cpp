// FCVSurface: loading image files and taking DIBs. A DIB is taken only when the surface can
// hold it as it is: one plane, no run-length compression, sides the surface accepts and rows
// that cover the picture; anything else leaves the surface as it was.
#include "graphics/surface/FCVSurface.h"

#include "core/files/FCFile.h"
#include "core/files/FCPathName.h"
#include "graphics/image/DibFormat.h"
#include "graphics/gdi/FCDib.h"
#include "graphics/gdi/FCGyuImage.h"
#include "graphics/gdi/FCPalette.h"
#include "graphics/kernels/PixelConvert.h"
#include "graphics/kernels/Rows8.h"
#include "graphics/surface/SurfaceForms.h"

#include <algorithm>
#include <cstdlib>

void FCVSurface::load(const FCPathName& name, int flags, int key)
{
    loadFile(name.text(), flags, key);
}

void FCVSurface::load(const FCString& name, int flags, int key)
{
    loadFile(name.text(), flags, key);
}

void FCVSurface::load(const char* nameOrId, int flags, HMODULE module, int key)
{
    // Windows passes integer resource ids in the pointer itself, with only the low 16 bits used. A
    // value such as 101 is therefore a resource to look up in module, and anything above 0xFFFF is
    // a real pointer to a file name.
    if (reinterpret_cast<ULONG_PTR>(nameOrId) > 0xFFFF) {
        loadFile(nameOrId, flags, key);
        return;
    }
    FCDib dib;
    dib.load(nameOrId, module, key);
    loadDib(&dib, flags);
}

void FCVSurface::loadFile(const char* name, int flags, int key)
{
    FCFile file(name, OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    // The content decides the reader, not the extension. A GYU picture can bring an alpha plane
    // with it, which the DIB path does not set.
    if (isGyuFile(file)) {
        loadGyu(file, key);
    } else {
        FCDib dib;
        dib.create(&file, key);
        loadDib(&dib, flags);
    }
    file.close();
}

void FCVSurface::loadGyu(FCFile& file, int key)
{
    FCGyuImage gyu;
    gyu.load(file, key);
    if (gyu.key() == 0) {
        // Neither the file nor the caller has the key: a picture that says so.
        create(surfaceform::placeholderSide(gyu.width(), 320), surfaceform::placeholderSide(gyu.height(), 240), 0);
        if (m_bits == nullptr)
            return;
        GdiFlush();
        // Rows 0, 3, 6 and so on are set to index 255, which at a height of 240 makes 80 stripes.
        for (int y = 0; y < height(); y += 3)
            std::fill_n(pixelAddress(0, y), width(), BYTE(255));
        return;
    }
    FCDib colour;
    gyu.decodeToDib(colour, key);
    loadDib(&colour, 0);
    // A picture that did not decode shows as the placeholder, not through an empty plane.
    FCDib alphaDib;
    // The tests run from left to right, so the alpha is decoded only when the file has one and the
    // colour picture came out.
    if (!gyu.hasAlpha() || colour.bits() == nullptr || !gyu.decodeAlphaToDib(alphaDib))
        return;
    FCVSurface plane;
    plane.loadDib(&alphaDib, 0);
    // The plane is made without the byte scale. Its flag is set after the copy, when the file says
    // that the values are bytes; otherwise they are taken as levels and clamped.
    createAlpha(-2, false, 0);
    plane.blt(m_alpha, 0, 0, 0, 0, plane.width(), plane.height(), -2);
    if (gyu.hasAlpha256())
        m_flags |= flagAlpha256;
    else
        clampAlphaLevels();
}


void FCVSurface::loadDib(const FCDib* dib, int flags)
{
    (void)flags;
    if (dib == nullptr || dib->header() == nullptr || dib->bits() == nullptr) {
        // No DIB to show gives a 32 x 32 picture whose entry 0 is blue; RGBQUAD lists blue first.
        create(32, 32, 0);
        const RGBQUAD blue[1] = {{255, 0, 0, 0}};
        copyPaletteEntries(blue, 0, 0, 1);
        return;
    }
    const int depth = dib->depth();
    // This test comes before any create, which is what leaves the surface unchanged for a DIB it
    // cannot take.
    if ((depth != 8 && depth != 24 && depth != 32) || !dib->isPlainPicture())
        return;
    if (depth == 8)
        loadIndexedDib(*dib);
    else
        loadTrueColorDib(*dib);
}

void FCVSurface::loadIndexedDib(const FCDib& dib)
{
    // A top-down DIB has a negative height, so -200 becomes a surface 200 high.
    const int w = dib.width(), h = std::abs(dib.height());
    // The fill is skipped because the rows are all overwritten below.
    create(w, h, noFill);
    if (m_bits == nullptr)
        return;
    // The DIB's header, normalised: the surface is bottom-up and shows its whole table.
    const dib::InfoHeader header = dib::normalised(dib::readInfoHeader(reinterpret_cast<const uint8_t*>(dib.header())), 8);
    dib::writeInfoHeader(header, reinterpret_cast<uint8_t*>(&m_info->bmiHeader));
    // Zero is allowed here for uncompressed pictures.
    m_info->bmiHeader.biSizeImage = 0;
    // m_info has room for 256 entries, so a longer table is cut.
    const int colors = std::min(dib.colorTableSize(), 256);
    std::copy(dib.colorTable(), dib.colorTable() + colors, m_info->bmiColors);
    FCDeviceContext dc(nullptr, FCDeviceContext::memoryDC);
    FCPalette palette;
    palette.createFromDib(dib);
    dc.select(reinterpret_cast<ULONG_PTR>(palette.handle()), FCDeviceContext::selectPalette, FALSE);
    dc.select(reinterpret_cast<ULONG_PTR>(m_bitmap), FCDeviceContext::selectBitmap);
    // The bitmap has a colour table apart from the one in m_info, and GDI reaches it only through
    // a DC with the bitmap selected. Both are set, or the picture would be drawn in colours other
    // than the stored ones.
    SetDIBColorTable(dc.hdc(), 0, colors, dib.colorTable());
    GdiFlush();
    rows8::copyRows(pixelAddress(0, 0), pitch(), dib.pixelAddress(0, 0), dib.downwardStride(), w, h, m_cpuFeatures);
    dc.restore(FCDeviceContext::selectBitmap);
    // palette was declared after dc and is destroyed first, so it must be out of the DC before the
    // function ends.
    dc.restore(FCDeviceContext::selectPalette);
}

void FCVSurface::loadTrueColorDib(const FCDib& dib)
{
    const int w = dib.width(), h = std::abs(dib.height());
    create(w, h, noFill);
    if (m_bits == nullptr)
        return;
    // A grey ramp makes each index its own brightness: index 128 shows as (128, 128, 128). The
    // converted rows can then be stored as plain grey values.
    for (int i = 0; i < 256; ++i)
        m_info->bmiColors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    showColorTable(256);
    GdiFlush();
    const int bytesPerPixel = dib.depth() / 8;
    // Both sides are addressed by image row, so it makes no difference here whether the DIB is
    // stored top-down or bottom-up.
    for (int y = 0; y < h; ++y)
        convert::rowToGrey(dib.pixelAddress(0, y), bytesPerPixel, w, pixelAddress(0, y));
}

void FCVSurface::assignDib(const FCDib* dib)
{
    if (dib == nullptr || dib->header() == nullptr || dib->depth() != 8)
        return;
    // Loading straight into this surface would recreate it with the DIB's size. The detour through
    // a second surface keeps this one's size and copies the picture to its top-left corner.
    FCVSurface loaded;
    loaded.loadDib(dib, 0);
    setPalette(dib);
    loaded.blt(this, 0, 0, 0, 0, loaded.width(), loaded.height(), keyNone);
}
