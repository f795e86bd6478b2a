#pragma once
// The engine's true-colour picture: a bottom-up 32-bit DIB section (blue, green, red and a
// fourth byte) with an optional 0..255 alpha plane held as an 8-bit surface, a lockable
// memory DC and the scalers' work buffers. Every viewport composes into one. Scenario DLLs
// use it through this layout and the virtual slots below, so both orders are fixed.
//
// Section index:
//   FCVSurface24.cpp       life, picture, device context, scaler buffers, fill, assignment
//   FCVSurface24Draw.cpp   drawing into device contexts, capture, tiling, stretches
//   FCVSurface24Load.cpp   image files and DIBs
//   FCVSurface24File.cpp   serial form, 24-bit BMP, row-scrambled BMP, clipboard DIB
//   FCVSurface24Blit.cpp   copies and blends into 32-bit surfaces
//   FCVSurface24Scale.cpp  Lanczos-3 and bilinear scaling, the alpha plane's scaling

#include "core/system/CpuFeatures.h"
#include "core/threads/FCCriticalSection.h"
#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"
#include "graphics/gdi/FCDeviceContext.h"
#include "graphics/surface/StretchFlags.h"

#include "core/Win32.h"

class FCDib;
class FCFile;
class FCVSurface;
class FCVWin;

class FCVSurface24 {
public:
    // Flags (field 15).
    enum : DWORD {
        flagAlphaOff = 0x1,   // the alpha plane is switched off wherever it would be used
    };
    // Load result (field 16): the low byte is the depth of the DIB the last load went through.
    enum : DWORD {
        loadUsedCallersKey = 0x1000,
        loadAlpha17 = 0x10000,
        loadAlpha256 = 0x20000,
    };
    // loadFile: a GYU picture without its alpha plane.
    enum : int { loadWithoutAlpha = 0x100 };

    FCVSurface24(int width, int height);
    explicit FCVSurface24(bool withPicture);   // 16 x 16, or no picture
    FCVSurface24(const FCVSurface24& other);
    explicit FCVSurface24(const FCVSurface& other);
    FCVSurface24& operator=(const FCVSurface24& other);

    // Virtual slots in table order.
    virtual ~FCVSurface24();
    virtual void loadDib(const FCDib* dib, int flags);
    virtual void load(const char* name, int flags, int key);
    virtual void create(int width, int height);
    virtual void loadFile(const char* name, int flags, int key);
    virtual void stretchBlt(FCVSurface24* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags);
    virtual void stretchBlt(FCVSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, int flags);
    virtual void stretchTo(FCVSurface24* target, int x, int y, int width, int height);
    virtual void stretchBltColor(FCVSurface* target, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);
    virtual void blt(FCVSurface* target, int dx, int dy, int sx, int sy, int width, int height);
    virtual void stretchTo(FCVSurface* target, int x, int y, int width, int height);
    virtual void draw(FCDeviceContext* target, const FCRect* rect);
    virtual void draw(FCDeviceContext* target);
    virtual void draw(FCDeviceContext* target, int x, int y, int width, int height, int sx, int sy);
    virtual void draw(FCVWin* window);
    virtual void capture(HWND window, bool client);
    virtual void assignDib(const FCDib* dib);
    virtual void tile(FCVSurface24* target, const FCRect* rect);
    virtual void tile(FCDeviceContext* target, const FCRect* rect);
    virtual void write(FCFile& file);
    virtual void read(FCFile& file);
    virtual void saveScrambled(const char* name, unsigned code);
    virtual void saveBmp(const char* name);
    virtual void writeBmp(FCFile& file);

    // Life and picture.
    void init();
    void initCpuFeatures();
    void release();   // flags and load result stay
    bool hasPicture() const { return m_bits != nullptr; }
    int width() const { return m_header != nullptr ? m_header->biWidth : 0; }
    int height() const { return m_header != nullptr ? m_header->biHeight : 0; }
    int stride() const { return width() * 4; }
    BYTE* pixelAddress(int x, int y) const { return m_bits + ((height() - y - 1) * width() + x) * 4; }
    BYTE* bits() const { return m_bits; }
    const BITMAPINFOHEADER* header() const { return m_header; }
    HBITMAP bitmap() const { return m_bitmap; }

    FCDeviceContext* getDC();
    void releaseDC();

    DWORD cpuFeatures() const { return m_cpuFeatures; }
    void setCpuFeatures(DWORD features) { m_cpuFeatures = features; }
    bool hasMMX() const { return (m_cpuFeatures & cpuFeatureMmx) != 0; }
    DWORD flags() const { return m_flags; }
    void setFlags(DWORD flags) { m_flags = flags; }
    DWORD loadResult() const { return m_loadResult; }

    // Alpha plane (0..255). An active plane exists and is not switched off.
    FCVSurface* createAlpha(unsigned fill);   // keeps a plane of the same size as it is
    void releaseAlpha();
    FCVSurface* alphaSurface() const { return m_alpha; }
    bool hasAlpha() const { return m_alpha != nullptr && (m_flags & flagAlphaOff) == 0; }

    // Work buffers of the scalers: -1 leaves a buffer, 0 frees it, more than its capacity
    // replaces it by a 16-byte-aligned one (contents not kept).
    void reserveScaleBuffers(int entriesA, int entriesB);
    void reserveIndexBuffer(int entries);
    int* scaleBufferA() const { return m_scaleBufferA; }
    int* scaleBufferARows() const { return m_scaleBufferA2; }
    int* scaleBufferB() const { return m_scaleBufferB; }
    int* indexBuffer() const { return m_indexBuffer; }

    // Filling (COLORREF: red in the low byte) and assignment, which copies the pixels.
    void fill(COLORREF colour, const FCRect* rect);
    void assign(const FCVSurface24& other);
    void assign(const FCVSurface& other);

    // Copies into 32-bit surfaces: target position, source position, size, one clipping rule.
    bool clipBlt(const FCVSurface24* target, int* dx, int* dy, int* sx, int* sy, int* width, int* height) const;
    // Through the active alpha plane when there is one.
    void blt(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height) const;
    void bltLevel(FCVSurface24* target, int dx, int dy, int sx, int sy, int width, int height, int level) const;
    // The mask lies over the target; the drawing is cut to the part it covers. The key is not used.
    void bltMaskLevel(FCVSurface24* target, const FCVSurface* mask, int dx, int dy, int sx, int sy, int width, int height,
        int level, int key) const;
    // Draws like bltLevel; the protect plane, the mask and the key are not used.
    void bltMaskProtectLevel(FCVSurface24* target, const FCVSurface* protect, const FCVSurface* mask, int dx, int dy,
        int sx, int sy, int width, int height, int level, int key) const;

    // Scaling a rectangle of this surface. scaleTo fills the whole target: Lanczos-3 with MMX
    // and a target of at most 8100 x 8100, else the general scaler (bilinear with MMX; without
    // it GDI stretching, or an integer bilinear filter between one and four times). Both
    // rectangles are clipped to their surfaces.
    void scaleTo(FCVSurface24* target, const FCRect& source);
    void scaleLanczosTo(FCVSurface24* target, const FCRect& dest, const FCRect& source);
    void scaleGeneralTo(FCVSurface24* target, const FCRect& source);
    // This surface's alpha plane into the target's, both active; pixels of dest outside the
    // target are left out.
    void scaleAlphaTo(FCVSurface24* target, const FCRect& dest, const FCRect& source);

    // Row scramble and the clipboard's packed 24-bit DIB (0 when written, else the bytes needed).
    void scramble(unsigned code);
    unsigned random(int n);
    int toPackedDib(void* buffer, int size) const;

private:
    void loadDibRows(const FCDib& dib);
    // A GYU file: its pictures, or without a key the placeholder; returns the load result.
    DWORD loadGyu(FCFile& file, int flags, int key);

    HBITMAP m_bitmap;               // owned DIB section; null when there is no picture
    BITMAPINFOHEADER* m_header;     // owned (FCHeap)
    BYTE* m_bits;                   // owned by the DIB section
    DWORD m_cpuFeatures;            // the processor feature word
    FCCriticalSection m_dcLock;     // guards m_dc and m_dcLockCount
    FCDeviceContext m_dc;           // the screen DC until the first lock, then the memory DC
    int m_dcLockCount;              // written under m_dcLock
    DWORD m_scrambleState;          // generator state of the row scramble
    int* m_scaleBufferA;            // owned, 16-byte aligned; three arrays of 4-byte entries
    int* m_scaleBufferA2;           // into m_scaleBufferA: its second and third arrays
    int* m_scaleBufferB;            // owned, 16-byte aligned
    int m_scaleCapacityA;           // entries of each array of A
    int m_scaleCapacityB;           // entries of B
    int* m_indexBuffer;             // owned, 16-byte aligned; the vertical Lanczos pass's columns
    int m_indexCapacity;            // entries
    FCVSurface* m_alpha;            // owned 0..255 plane of the same size, or null
    DWORD m_flags;                  // flagAlphaOff; scenario code may set it
    DWORD m_loadResult;             // depth and GYU bits of the last file load
    friend struct LayoutCheck<FCVSurface24>;
};
template<> struct LayoutCheck<FCVSurface24> {
    LAYOUT_SIZE(FCVSurface24, 140);
    LAYOUT_OFFSET(FCVSurface24, m_bitmap, 4);
    LAYOUT_OFFSET(FCVSurface24, m_header, 8);
    LAYOUT_OFFSET(FCVSurface24, m_bits, 12);
    LAYOUT_OFFSET(FCVSurface24, m_cpuFeatures, 16);
    LAYOUT_OFFSET(FCVSurface24, m_dcLock, 20);
    LAYOUT_OFFSET(FCVSurface24, m_dc, 52);
    LAYOUT_OFFSET(FCVSurface24, m_dcLockCount, 92);
    LAYOUT_OFFSET(FCVSurface24, m_scrambleState, 96);
    LAYOUT_OFFSET(FCVSurface24, m_scaleBufferA, 100);
    LAYOUT_OFFSET(FCVSurface24, m_scaleBufferA2, 104);
    LAYOUT_OFFSET(FCVSurface24, m_scaleBufferB, 108);
    LAYOUT_OFFSET(FCVSurface24, m_scaleCapacityA, 112);
    LAYOUT_OFFSET(FCVSurface24, m_scaleCapacityB, 116);
    LAYOUT_OFFSET(FCVSurface24, m_indexBuffer, 120);
    LAYOUT_OFFSET(FCVSurface24, m_indexCapacity, 124);
    LAYOUT_OFFSET(FCVSurface24, m_alpha, 128);
    LAYOUT_OFFSET(FCVSurface24, m_flags, 132);
    LAYOUT_OFFSET(FCVSurface24, m_loadResult, 136);
};
