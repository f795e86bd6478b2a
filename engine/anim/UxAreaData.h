#pragma once
// Where an overlay's picture is drawn from and to: a source and a destination rectangle,
// each moving between a start and an end rectangle, with the drawing of the picture and the
// bookkeeping of the places it must be redrawn (the destination before the last calc, and
// before the last move). Empty start and end rectangles leave a rectangle at rest.

#include "engine/anim/UxCalcData.h"

#include "core/values/FCPoint.h"
#include "core/values/FCRect.h"

class FCRectSet;
class FCVSurface;
class FCVSurface24;

class UxAreaData : public UxCalcData {
public:
    UxAreaData();
    void calc(DWORD t, int mode) override;

    // Source (sx, sy, sw, sh) and destination (dx, dy, dw, dh); a dw or dh of 0 or less means
    // sw or sh. Ends any animation; the old destination is kept.
    void set(int px, int py, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
    // The destination, its ends with it, to (x, y); the old place is remembered.
    void moveTo(int x, int y);
    // Source or destination differ from those of the last drawing.
    bool isChanged() const;

    // The picture drawn from the source into the destination, offset by (x, y), cut to clip
    // (target coordinates) when given, at level 0..16, through the mask (over the target)
    // and the protect plane (over the source) when given. True when something was drawn.
    // The cache is the caller's, for a destination of another size than the source.
    bool drawTo24(FCVSurface24* picture, FCVSurface24* target, const FCRect* clip, int level, int x, int y,
        FCVSurface24** cache, const FCVSurface* mask, const FCVSurface* protect);
    bool drawTo8(FCVSurface* picture, FCVSurface24* target, const FCRect* clip, int level, int x, int y,
        FCVSurface24** cache, const FCVSurface* mask, const FCVSurface* protect);

    // The previous destination and the old destination when not empty, and the destination,
    // offset by (x, y).
    void addDirtyRects(FCRectSet* set, int x, int y) const;
    void unionDirtyRect(FCRect& rect, int x, int y) const;

    FCRect m_source;
    FCRect m_destination;
    FCRect m_previousDestination;   // before the last calc
    FCRect m_oldDestination;        // before the last moveTo
    FCRect m_drawnSource;           // at the last drawing
    FCRect m_drawnDestination;
    FCPoint m_point;                // kept for scenario code
    FCRect m_sourceStart;
    FCRect m_sourceEnd;
    FCRect m_destinationStart;
    FCRect m_destinationEnd;
    int m_reserved;                 // kept for scenario code

private:
    // The part of the destination to draw, in area coordinates; false when nothing is left.
    bool workingRect(const FCRect* clip, int x, int y, FCRect& w) const;
    // Either depth of picture, scaled or not.
    template<class Picture> bool draw(Picture* picture, FCVSurface24* target, const FCRect* clip, int level, int x,
        int y, FCVSurface24** cache, const FCVSurface* mask, const FCVSurface* protect);
    // Through the caller's cache of the picture scaled to the destination's size (Lanczos-3).
    template<class Picture> bool drawScaled(Picture* picture, FCVSurface24* target, const FCRect* clip, int level, int x, int y,
        FCVSurface24** cache, const FCVSurface* mask, const FCVSurface* protect);
    template<class Picture> bool drawSameSize(Picture* picture, FCVSurface24* target, const FCRect* clip, int level,
        int x, int y, const FCVSurface* mask, const FCVSurface* protect);
};
template<> struct LayoutCheck<UxAreaData> {
    LAYOUT_SIZE(UxAreaData, 228);
    LAYOUT_OFFSET(UxAreaData, m_source, 12);
    LAYOUT_OFFSET(UxAreaData, m_destination, 32);
    LAYOUT_OFFSET(UxAreaData, m_previousDestination, 52);
    LAYOUT_OFFSET(UxAreaData, m_oldDestination, 72);
    LAYOUT_OFFSET(UxAreaData, m_drawnSource, 92);
    LAYOUT_OFFSET(UxAreaData, m_drawnDestination, 112);
    LAYOUT_OFFSET(UxAreaData, m_point, 132);
    LAYOUT_OFFSET(UxAreaData, m_sourceStart, 144);
    LAYOUT_OFFSET(UxAreaData, m_sourceEnd, 164);
    LAYOUT_OFFSET(UxAreaData, m_destinationStart, 184);
    LAYOUT_OFFSET(UxAreaData, m_destinationEnd, 204);
    LAYOUT_OFFSET(UxAreaData, m_reserved, 224);
};
