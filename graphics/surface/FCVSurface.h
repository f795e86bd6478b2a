#pragma once
// The engine's 8-bit paletted picture: a bottom-up DIB section of 8 bits per pixel (rows
// padded to 4 bytes) with its own 256-entry colour table, an optional alpha plane of the
// same size, a pixel mode that changes what a byte means when it is drawn into a 32-bit
// surface, and a lockable memory DC for GDI drawing. Scenario DLLs use surfaces through
// this layout and the virtual slots below, so both orders are fixed.
//
// Section index (the class is split by concern):
//   FCVSurface.cpp         life, picture, device context, fill, assignment
//   FCVSurfacePalette.cpp  colour table and fades
//   FCVSurfaceDraw.cpp     drawing into device contexts, GDI stretches, tiling into a DC
//   FCVSurfaceLoad.cpp     image files and DIBs
//   FCVSurfaceFile.cpp     serial form, BMP writer, row-scrambled BMP
//   FCVSurfaceBlit.cpp     8-to-8 copies, zoom and tiling
//   FCVSurfaceBlend.cpp    copies and blends into 32-bit surfaces
//   FCVSurfaceAlpha.cpp    alpha planes and masked drawing

#include "core/threads/FCCriticalSection.h"
#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"
#include "graphics/gdi/FCDeviceContext.h"
#include "graphics/kernels/Blend8.h"
#include "graphics/kernels/PixelRows.h"
#include "graphics/surface/StretchFlags.h"

#include "core/Win32.h"

#include <cstdint>

class FCDib;
class FCFile;
class FCPathName;
class FCString;
class FCVSurface24;
class FCVWin;
class UxLayerSurface;

class FCVSurface {
public:
    // A fill index of 256 or more (as unsigned) means no fill.
    static constexpr unsigned noFill = 0xFFFFFFFFu;

    // The words that the kernels read take the kernels' values.
    // Drawing flags (field 8).
    enum : DWORD {
        drawIgnoreAlpha = blend8::kDrawIgnoreAlpha,           // copies into 32 bits leave the alpha plane out
        drawAdditiveBottomUp = blend8::kDrawAdditiveBottomUp, // additive copies fill the target from its bottom row
    };
    // Flags (field 12).
    enum : DWORD {
        flagAdditive = blend8::kFlagAdditive,
        flagAlpha256 = blend8::kFlagAlpha256,   // the alpha plane holds 0..255, else 17 levels 0..16
    };
    // Colour keys of the copies and of createAlpha; any other value is the index not copied
    // (or, for createAlpha, the index whose pixels the plane leaves out).
    enum : int {
        keyNone = blend8::kNoKey,
        keyTopLeft = blend8::kTopLeftKey,   // the index of the top-left pixel
    };
    // Pixel modes (field 10).
    enum : int {
        modeIndex = blend8::kModeIndex,
        modeGlyph = blend8::kModeGlyph,
        modeIndexAlpha = blend8::kModeIndexAlpha,
    };

    FCVSurface();   // 16 x 16, no fill
    FCVSurface(int width, int height, unsigned fill);
    FCVSurface(const FCVSurface& other);
    FCVSurface& operator=(const FCVSurface& other);

    // Virtual slots in table order.
    virtual ~FCVSurface();
    virtual void load(const FCPathName& name, int flags, int key);
    virtual void load(const FCString& name, int flags, int key);
    virtual void load(const char* nameOrId, int flags, HMODULE module, int key);
    virtual void loadDib(const FCDib* dib, int flags);
    virtual void create(int width, int height, unsigned fill);
    virtual void loadFile(const char* name, int flags, int key);
    virtual void stretchBlt(UxLayerSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags);
    virtual void stretchBlt(FCVSurface24* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags);
    virtual void stretchBlt(FCVSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags);
    virtual void stretchTo(UxLayerSurface* target, int x, int y, int width, int height);
    virtual void stretchTo(FCVSurface* target, int x, int y, int width, int height);
    virtual void draw(FCDeviceContext* target, const FCRect* rect);
    virtual void draw(FCDeviceContext* target);
    virtual void draw(FCDeviceContext* target, int x, int y, int width, int height, int sx, int sy);
    virtual void draw(FCVWin* window);
    virtual void assignDib(const FCDib* dib);
    virtual void tile(UxLayerSurface* target, const FCRect* rect, int takePalette);
    virtual void tile(FCVSurface* target, const FCRect* rect, int takePalette);
    virtual void tile(FCDeviceContext* target, const FCRect* rect);
    virtual void copyPaletteEntries(const RGBQUAD* table, int destination, int source, int count);
    virtual void setPaletteEntries(const RGBQUAD* table, int start, int count);
    virtual void setPalette(UxLayerSurface* holder);
    virtual void setPalette(const FCVSurface* other);
    virtual void setPalette(const FCDib* dib);
    virtual void fadePalette(const RGBQUAD* from, const RGBQUAD* to, int step, int steps);
    virtual void fadePaletteTo(const RGBQUAD* target, int step, int steps, int linear);
    virtual void write(FCFile& file);
    virtual void read(FCFile& file);
    virtual void saveScrambled(const char* name, unsigned code);
    virtual void saveBmp(const char* name);
    virtual void writeBmp(FCFile& file);
    virtual void invalidate(const FCRect* rect);   // does nothing here; layer surfaces forward it

    // Life and picture.
    void init();
    void initCpuFeatures();
    void release();   // the drawing flags and the feature word stay
    bool hasPicture() const { return m_bits != nullptr; }
    int width() const { return m_info != nullptr ? m_info->bmiHeader.biWidth : 0; }
    int height() const;   // absolute
    int pitch() const { return (width() + 3) & ~3; }
    BYTE* pixelAddress(int x, int y) const;   // y from the top
    BYTE getPixel(int x, int y) const { return *pixelAddress(x, y); }
    BYTE* bits() const { return m_bits; }
    BITMAPINFO* info() const { return m_info; }
    HBITMAP bitmap() const { return m_bitmap; }
    const RGBQUAD* colorTable() const { return m_info->bmiColors; }

    // Device context: the memory DC with the DIB section selected while locked.
    FCDeviceContext* getDC();
    void releaseDC();

    // State that the kernels read; scenario code may set it.
    DWORD drawingFlags() const { return m_drawingFlags; }
    void setDrawingFlags(DWORD flags) { m_drawingFlags = flags; }
    DWORD cpuFeatures() const { return m_cpuFeatures; }
    void setCpuFeatures(DWORD features) { m_cpuFeatures = features; }
    int pixelMode() const { return m_pixelMode; }
    void setPixelMode(int mode) { m_pixelMode = mode; }
    DWORD flags() const { return m_flags; }
    void setFlags(DWORD flags) { m_flags = flags; }

    // Filling and assignment.
    void fill(unsigned index, const FCRect* rect);   // only the low 8 bits of the index count
    void assign(const FCVSurface& other);

    // Colour table (BITMAPINFO only; setPaletteEntries and the slots hand it to the DIB).
    void setPaletteEntry(int index, int red, int green, int blue);
    void fillPaletteEntries(COLORREF colour, int start, int count);

    // 8-to-8 copies. Every copy takes the target position first, then the source position,
    // then the size, and clips by one rule, with a colour key.
    bool clipBlt(const FCVSurface* target, int* dx, int* dy, int* sx, int* sy, int* width, int* height) const;
    bool clipBlt(const FCVSurface24* target, int* dx, int* dy, int* sx, int* sy, int* width, int* height) const;
    void blt(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height, int key) const;
    void bltNoAlpha(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height, int key);
    void blt(UxLayerSurface* holder, int dx, int dy, int sx, int sy, int width, int height, int key) const;
    void zoomBlt(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height, int zoomX, int zoomY) const;

    // Row scramble of the scrambled BMP.
    void scramble(unsigned code);
    void scrambleRowShift(unsigned code);
    void scrambleRowOrder(unsigned code);
    unsigned random(int n);

    // Into 32-bit surfaces (levels 0..16, 16 opaque).
    void blt(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int key) const;
    void bltLevel(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int level) const;
    void bltLevelKeyed(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int level, int key) const;
    void bltAlpha(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height) const;
    // blt into a 32-bit surface with extra drawing flags for this call only (drawIgnoreAlpha
    // copies the colours alone), leaving this surface's own flags as they are.
    void bltColors(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int key,
        DWORD extraDrawingFlags) const;
    // The mask lies over the target, the protect plane over the source; the drawing is cut to
    // the part they cover.
    void bltMaskLevel(FCVSurface24* target, const FCVSurface* mask, int dx, int dy, int sx, int sy, int width,
        int height, int level, int key) const;
    void bltMaskProtectLevel(FCVSurface24* target, const FCVSurface* protect, const FCVSurface* mask, int dx, int dy,
        int sx, int sy, int width, int height, int level, int key) const;

    // Alpha plane.
    void createAlpha(int key, bool alpha256, unsigned fill);
    void releaseAlpha();
    FCVSurface* alphaSurface() const { return m_alpha; }
    bool hasAlpha256() const { return m_alpha != nullptr && (m_flags & flagAlpha256) != 0; }
    void alphaLevelsToBytes();
    void alphaBytesToLevels();
    // A 17-level plane that came from outside may hold bytes above 16; they become 16.
    void clampAlphaLevels();

private:
    void initPalette(HDC screen);
    void showColorTable(int count);   // entries 0..count-1 to the DIB section
    void showColorTable(const RGBQUAD* table, int count);
    void loadIndexedDib(const FCDib& dib);
    void loadTrueColorDib(const FCDib& dib);
    // A GYU file: its pictures, or without a key the placeholder of every third row 255.
    void loadGyu(FCFile& file, int key);
    blend8::Source blendSource(DWORD extraDrawingFlags) const;
    // Rows from (sx, sy) of this surface to (dx, dy) of the target; planes are added by the caller.
    pixel::Rows rowsInto(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height) const;
    int resolveKey(int key) const;   // keyTopLeft becomes the top-left index
    void stretchAlphaPlane(FCVSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);

    HBITMAP m_bitmap;          // owned DIB section; null when there is no picture
    BITMAPINFO* m_info;        // owned (FCHeap): header and 256 RGBQUADs
    BYTE* m_bits;              // owned by the DIB section
    FCCriticalSection m_dcLock;   // guards m_dc and m_dcLockCount
    FCDeviceContext m_dc;      // the screen DC until the first lock, then the memory DC while locked
    int m_dcLockCount;         // written under m_dcLock
    DWORD m_drawingFlags;      // drawIgnoreAlpha, drawAdditiveBottomUp
    DWORD m_cpuFeatures;       // the processor feature word; chooses the kernels' paths
    int m_pixelMode;           // modeIndex, modeGlyph or modeIndexAlpha
    FCVSurface* m_alpha;       // owned alpha plane of the same size, or null
    DWORD m_flags;             // flagAdditive, flagAlpha256
    DWORD m_scrambleState;     // generator state of the row scramble
    FCRect m_rect;             // empty; the surface's own operations do not use it
    void* m_ownedBlock;        // owned block from ::operator new; the engine never sets it
    friend struct LayoutCheck<FCVSurface>;
};
template<> struct LayoutCheck<FCVSurface> {
    LAYOUT_SIZE(FCVSurface, 140);
    LAYOUT_OFFSET(FCVSurface, m_bitmap, 4);
    LAYOUT_OFFSET(FCVSurface, m_info, 8);
    LAYOUT_OFFSET(FCVSurface, m_bits, 12);
    LAYOUT_OFFSET(FCVSurface, m_dcLock, 16);
    LAYOUT_OFFSET(FCVSurface, m_dc, 48);
    LAYOUT_OFFSET(FCVSurface, m_dcLockCount, 88);
    LAYOUT_OFFSET(FCVSurface, m_drawingFlags, 92);
    LAYOUT_OFFSET(FCVSurface, m_cpuFeatures, 96);
    LAYOUT_OFFSET(FCVSurface, m_pixelMode, 100);
    LAYOUT_OFFSET(FCVSurface, m_alpha, 104);
    LAYOUT_OFFSET(FCVSurface, m_flags, 108);
    LAYOUT_OFFSET(FCVSurface, m_scrambleState, 112);
    LAYOUT_OFFSET(FCVSurface, m_rect, 116);
    LAYOUT_OFFSET(FCVSurface, m_ownedBlock, 136);
};
