#pragma once
// The holder of one layer-owned surface of either depth: layers and effects draw, fill, load
// and save their pictures through it without caring about the depth. Operations on an empty
// holder, or that the held depth does not support, do nothing and answer 0, false or null.

#include "core/LayoutCheck.h"
#include "graphics/surface/StretchFlags.h"

#include "core/Win32.h"

class FCDeviceContext;
class FCFile;
class FCLayerSurface;
class FCRect;
class FCVSurface;
class FCVSurface24;
class UxLayerVSurface8;
class UxLayerVSurface24;

class UxLayerSurface {
public:
    enum Kind : int {
        kindNone = 0,
        kind8 = 1,
        kind32 = 2,
    };

    UxLayerSurface();
    virtual ~UxLayerSurface();

    void release();
    // An existing surface of the kind is recreated, another kind is deleted first.
    void create(int kind, int width, int height, FCLayerSurface* owner);
    // Copies of a picture; the holder keeps its owner.
    void assign(const FCVSurface& picture);
    void assign(const FCVSurface24& picture);
    // The other holder's picture; of the same kind also its owner.
    void assign(const UxLayerSurface& other);

    int kind() const { return m_kind; }
    UxLayerVSurface8* surface8() const;
    UxLayerVSurface24* surface24() const;
    void setOwner(FCLayerSurface* owner);
    FCLayerSurface* owner() const;

    FCDeviceContext* getDC();
    void releaseDC();
    int width() const;
    int height() const;
    DWORD getPixel(int x, int y) const;   // the palette index, or a COLORREF (red in the low byte)

    void createAlpha(int key, bool alpha256, unsigned fill);
    bool hasAlpha() const;
    bool hasAlpha256() const;
    FCVSurface* alphaSurface() const;
    bool isOpaque() const;

    // The colour is a palette index for 8 bits and 0x00RRGGBB for 32. A mask, laid with its
    // origin at the area's top-left, limits the fill to its non-zero bytes.
    void fill(DWORD colour, const FCRect* rect, const FCVSurface* mask);

    void stretchBlt(FCVSurface24* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags);
    void stretchBlt(FCVSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags);
    void stretchBlt(UxLayerSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags);
    void blt(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height, int key);
    void bltLevel(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int level, int key);
    void bltMaskLevel(FCVSurface24* target, const FCVSurface* mask, int dx, int dy, int sx, int sy, int width, int height,
        int level, int key);
    void bltMaskProtectLevel(FCVSurface24* target, const FCVSurface* protect, const FCVSurface* mask, int dx, int dy,
        int sx, int sy, int width, int height, int level, int key);

    bool setPaletteFrom(const FCVSurface* source, int start, int count);
    bool setPaletteEntries(const RGBQUAD* table, int start, int count);

    void write(FCFile& file);
    void read(FCFile& file);

    void scaleTo(UxLayerSurface* target, const FCRect* targetRect, const FCRect* sourceRect, int flags);

private:
    UxLayerSurface(const UxLayerSurface&) = delete;
    UxLayerSurface& operator=(const UxLayerSurface&) = delete;

    void* m_surface;   // owned UxLayerVSurface8 (kind8) or UxLayerVSurface24 (kind32); null when none
    int m_kind;        // Kind
    friend struct LayoutCheck<UxLayerSurface>;
};
template<> struct LayoutCheck<UxLayerSurface> {
    LAYOUT_SIZE(UxLayerSurface, 12);
    LAYOUT_OFFSET(UxLayerSurface, m_surface, 4);
    LAYOUT_OFFSET(UxLayerSurface, m_kind, 8);
};
