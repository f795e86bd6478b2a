#pragma once
// A print area prints message text into a rectangle of an 8-bit surface: it splits the text
// into lines, fits each line to the width left, keeps no-break characters from beginning a
// line, draws the characters through GDI text output or as outline glyphs in a palette ramp
// (with an optional one-pixel edge and opaque character cells), plays a voice while it
// prints, and when the rectangle is full waits for the player's click before it clears the
// rectangle and goes on. Scenario code builds print areas, sets their fields directly and
// calls their operations, so the field order and widths are fixed.
//
// Threads: every operation runs on the caller's thread under the area's own lock
// (recursive); a click wait blocks that thread with the lock held, and the default wait
// needs the scenario host's window thread to be free.
//
// Section index:
//   FCPrintArea.cpp        life, defaults, font, area, position, targets, clearing
//   FCPrintAreaPrint.cpp   print and line feeds
//   FCPrintAreaDraw.cpp    the device context, text output, glyphs and their colour ramp

#include "engine/text/FCFont.h"
#include "engine/text/FCHitret.h"
#include "engine/text/FCPAConvertContainer.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/UxPrintableChar.h"

#include "core/containers/FCXList.h"
#include "core/containers/FCXQue.h"
#include "core/threads/FCCriticalSection.h"
#include "core/values/FCPoint.h"
#include "core/values/FCRect.h"
#include "core/values/FCSize.h"
#include "core/LayoutCheck.h"
#include "graphics/surface/FCVSurface.h"

#include <cstddef>
#include <cstdint>

class FCAnimationArea;
class FCLayerSurface;
class FCViewport;
class FCWaveDevice;

class FCPrintArea {
public:
    // Flags (field 1).
    enum : DWORD {
        flagTargetBit = 0x1,       // cleared together with the targets
        flagDefault = 0x40,        // set by the defaults
        flagVertical = 0x4,        // columns from right to left
        flagShadow = 0x80,         // a shadow overlay behind the text of a layer target
    };
    // Layout flags (field 25).
    enum : DWORD {
        layoutHomeAfterPrint = 0x1,
        layoutCut = 0x100,         // a line that does not fit is cut and its rest dropped
        layoutCentre = 0x200,      // lines that fit are centred
        layoutEdge = 0x400,        // a one-pixel edge around every character
        layoutCells = 0x800,       // opaque character cells
        layoutReturnWhenFull = 0x1000,   // answer 2 instead of waiting when the area is full
    };
    // Flags of print; of clear.
    enum : int { printWait = 0x1, printUpdate = 0x2 };
    enum : int { clearUpdate = 0x2, clearLinked = 0x100 };
    // Answers of print and lineFeed.
    enum : int { fed = 0, fedAfterWait = 1, areaFull = 2 };
    // A background below this is a palette index, else an FCVSurface*.
    enum : UINT_PTR { backgroundSurfaceFrom = 256 };

    FCPrintArea();
    virtual ~FCPrintArea();
    FCPrintArea(const FCPrintArea&) = delete;
    FCPrintArea& operator=(const FCPrintArea&) = delete;

    void setDefaults();
    // size < 0 and the other numbers < 0 (style -1, face too long) leave those parts of the
    // font as they are; the old font is deleted and a new one made and answered.
    HFONT setFont(int size, int weight, int style, int pitchAndFamily, int charset, const char* face);
    void setArea(int x, int y, int width, int height);
    // Outside the area the warning box is shown and the area's start is taken instead.
    void setPosition(int x, int y);
    void setPosition(const FCPoint& position);
    void setOffset(int x, int y);
    // The window's 8-bit picture becomes the target surface; the previous window is answered.
    FCViewport* attach(FCViewport* window);
    void clearTarget();
    // A target layer whose content is 8-bit.
    bool hasLayerTarget() const;

    // The part of the area inside the target surface becomes the picture later clears restore.
    int saveBackground();
    void clear(int flags);
    void redraw(int withLinked, int updateTarget);
    void home();
    // fed, fedAfterWait (the area was full, waited for and cleared) or areaFull (no wait).
    // A null wait is the embedded one.
    int lineFeed(FCHitret* wait, int flags);
    void update();
    // 0, or areaFull when the area filled up without a wait. A null wait is the embedded one.
    int print(const char* text, FCHitret* wait, const char* voiceFile, FCAnimationArea* animation, int flags);
    void convertText(FCString& text);

    HDC beginDraw();
    int endDraw();
    void textOut(int x, int y, const char* text, int length);
    void setupColors();

    bool isKinsoku(const char* character);
    static int charCountFit(const char* text, int n);
    bool isNextLineOutside(int x, int y, int direction) const;

    void freeBuffer();
    void destroyLists();

    // Fields in the fixed order; scenario code reads and writes them directly.
    // clang-format off
    DWORD m_flags;                         // flagVertical, flagShadow, ...
    FCLayerSurface* m_targetLayer;         // borrowed; its dirty rectangles follow the drawing
    FCViewport* m_targetWindow;            // borrowed; the window whose picture is drawn into
    FCVSurface* m_targetSurface;           // borrowed; receives every character; nothing prints without it
    int m_shadowOverlayId;                 // the shadow overlay's id on the target layer
    int m_shadowX;                         // pixels: where the shadow lies from the text
    int m_shadowY;
    COLORREF m_shadowColour;               // given to entries 0-127 of the shadow
    int m_keptA[5];                        // kept for scenario code
    FCSize m_size;                         // kept for scenario code
    FCXList<UxPrintableChar> m_chars;      // kept for scenario code; emptied at destruction
    FCXQue<UxPrintableChar> m_charQueue;   // kept for scenario code; emptied at destruction
    void* m_workBuffer;                    // owned (FCHeap); freed at destruction
    int m_workBufferSize;                  // bytes
    int m_keptB[2];                        // kept for scenario code
    FCWaveDevice* m_waveDevice;            // borrowed; voices play on its channel 0
    FCHitret m_hitret;                     // the wait used when print and lineFeed are given none
    FCPrintArea* m_linkedArea;             // borrowed; cleared together with this one
    FCCriticalSection m_lock;              // guards every drawing operation
    FCVSurface m_workSurface;              // the saved background
    FCRect m_area;                         // the printing rectangle, target-surface pixels
    FCPoint m_position;                    // where the next text starts: its left end and top
    FCPoint m_offset;                      // the start's offset inside the area
    int m_lineStep;                        // pixels from one line (or column) to the next
    int m_indent;                          // pixels added to the start of every line
    int m_rightMargin;                     // pixels kept free at a line's right end
    DWORD m_layoutFlags;                   // layoutCut, layoutCentre, layoutEdge, ...
    UINT_PTR m_background;                 // a palette index, or a borrowed FCVSurface* tiled over the area
    FCRect m_savedRect;                    // (0, 0, width, height) of the saved background
    FCFont m_font;
    COLORREF m_textColours[8];             // colour pair n is text colour n ...
    COLORREF m_edgeColours[8];             // ... and edge colour n
    COLORREF m_cellColour;                 // background of opaque character cells
    int m_cellIndex;                       // the cell background's entry from 112; the edge's threshold in cells
    FCString m_noBreak;                    // characters that may not begin a line
    int m_waitParameter;                   // handed to the wait: the default's time-out in tenths (-1: none)
    BYTE m_keptByte;                       // kept for scenario code
    BYTE m_glyphMode;                      // non-zero: outline glyphs in the palette ramp, else GDI text
    int m_paletteBase;                     // first entry of the ramp; base / 16 below 8 picks the colour pair
    HDC m_dc;                              // the target surface's DC while drawing is open
    int m_drawNesting;                     // depth of beginDraw
    FCPoint m_firstPrinted;                // where the last print drew its first piece
    FCPoint m_keptPoint;                   // kept for scenario code
    FCXList<FCPAConvertContainer> m_conversions;   // applied to every text in list order
    // clang-format on

private:
    // Open drawing for a scope: beginDraw, and endDraw on every way out when it opened.
    class DrawScope {
    public:
        explicit DrawScope(FCPrintArea& area) : m_area(area), m_dc(area.beginDraw()) {}
        ~DrawScope()
        {
            if (m_dc != nullptr)
                m_area.endDraw();
        }
        DrawScope(const DrawScope&) = delete;
        DrawScope& operator=(const DrawScope&) = delete;
        HDC dc() const { return m_dc; }

    private:
        FCPrintArea& m_area;
        HDC m_dc;   // null when there was nothing to draw into
    };
    class ClearChain;   // the areas a clear of linked areas has reached
    class Accompaniment;   // the voice or animation of a print, stopped after its wait or by an exception
    struct PrintRun {
        FCHitret* wait;   // the page wait
        bool drawn;       // a piece has been drawn by this print
    };

    void warn(const char* text) const;
    bool isVertical() const { return (m_flags & flagVertical) != 0; }
    FCPoint areaStart() const;   // (right - 1, top) in vertical mode, else (left, top)
    void clearChained(int flags, const ClearChain* chain);
    void fillArea();
    // Lines of the text, from its cursor; areaFull when the area filled without a wait.
    int printLines(FCString& text, PrintRun& run);
    int printLine(const char* line, int bytes, PrintRun& run);
    // Draws one piece at the position: the edge copies of GDI text first, then the piece.
    void drawPiece(const char* piece, int bytes, PrintRun& run);
    // The bytes of piece that fit in available pixels (never more than bytes) and the
    // extent of all of them; 0 and 0 when GDI cannot measure.
    int measure(const char* piece, int bytes, int available, int* extent) const;
    int textExtent(const char* piece, int bytes) const;
    void drawGlyphs(int x, int y, const char* text, int length);
    void drawGlyphs(GlyphCache::Session& glyphs, int x, int y, const char* text, int length);
    // The target layer's shadow overlay: made when it is missing or not of the area's size,
    // then given the layer's picture again.
    void updateShadow();

    friend struct LayoutCheck<FCPrintArea>;
};
template<> struct LayoutCheck<FCPrintArea> {
    LAYOUT_SIZE(FCPrintArea, 624);
    LAYOUT_OFFSET(FCPrintArea, m_flags, 4);
    LAYOUT_OFFSET(FCPrintArea, m_targetLayer, 8);
    LAYOUT_OFFSET(FCPrintArea, m_targetWindow, 12);
    LAYOUT_OFFSET(FCPrintArea, m_targetSurface, 16);
    LAYOUT_OFFSET(FCPrintArea, m_shadowOverlayId, 20);
    LAYOUT_OFFSET(FCPrintArea, m_shadowX, 24);
    LAYOUT_OFFSET(FCPrintArea, m_shadowColour, 32);
    LAYOUT_OFFSET(FCPrintArea, m_keptA, 36);
    LAYOUT_OFFSET(FCPrintArea, m_size, 56);
    LAYOUT_OFFSET(FCPrintArea, m_chars, 68);
    LAYOUT_OFFSET(FCPrintArea, m_charQueue, 80);
    LAYOUT_OFFSET(FCPrintArea, m_workBuffer, 92);
    LAYOUT_OFFSET(FCPrintArea, m_workBufferSize, 96);
    LAYOUT_OFFSET(FCPrintArea, m_keptB, 100);
    LAYOUT_OFFSET(FCPrintArea, m_waveDevice, 108);
    LAYOUT_OFFSET(FCPrintArea, m_hitret, 112);
    LAYOUT_OFFSET(FCPrintArea, m_linkedArea, 156);
    LAYOUT_OFFSET(FCPrintArea, m_lock, 160);
    LAYOUT_OFFSET(FCPrintArea, m_workSurface, 192);
    LAYOUT_OFFSET(FCPrintArea, m_area, 332);
    LAYOUT_OFFSET(FCPrintArea, m_position, 352);
    LAYOUT_OFFSET(FCPrintArea, m_offset, 364);
    LAYOUT_OFFSET(FCPrintArea, m_lineStep, 376);
    LAYOUT_OFFSET(FCPrintArea, m_indent, 380);
    LAYOUT_OFFSET(FCPrintArea, m_rightMargin, 384);
    LAYOUT_OFFSET(FCPrintArea, m_layoutFlags, 388);
    LAYOUT_OFFSET(FCPrintArea, m_background, 392);
    LAYOUT_OFFSET(FCPrintArea, m_savedRect, 396);
    LAYOUT_OFFSET(FCPrintArea, m_font, 416);
    LAYOUT_OFFSET(FCPrintArea, m_textColours, 484);
    LAYOUT_OFFSET(FCPrintArea, m_edgeColours, 516);
    LAYOUT_OFFSET(FCPrintArea, m_cellColour, 548);
    LAYOUT_OFFSET(FCPrintArea, m_cellIndex, 552);
    LAYOUT_OFFSET(FCPrintArea, m_noBreak, 556);
    LAYOUT_OFFSET(FCPrintArea, m_waitParameter, 568);
    LAYOUT_OFFSET(FCPrintArea, m_keptByte, 572);
    LAYOUT_OFFSET(FCPrintArea, m_glyphMode, 573);
    LAYOUT_OFFSET(FCPrintArea, m_paletteBase, 576);
    LAYOUT_OFFSET(FCPrintArea, m_dc, 580);
    LAYOUT_OFFSET(FCPrintArea, m_drawNesting, 584);
    LAYOUT_OFFSET(FCPrintArea, m_firstPrinted, 588);
    LAYOUT_OFFSET(FCPrintArea, m_keptPoint, 600);
    LAYOUT_OFFSET(FCPrintArea, m_conversions, 612);
};
