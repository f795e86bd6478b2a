#pragma once
// A rectangle (a Win32 RECT behind a virtual table) with its text form
// "left<sep>top<sep>width<sep>height" and its 16-byte file form (int32 left, top, right,
// bottom). Intersection and union follow the Win32 rules.
//
// The constructors (but the copy), set, setXYWH, adjust and fitAspect normalise (left <=
// right, top <= bottom, by swapping); fromString, moveTo, offset, clampInto and the copy
// do not.

#include "core/containers/FCListEquality.h"
#include "core/LayoutCheck.h"

#include "core/Win32.h"

class FCFile;
class FCString;

class FCRect {
public:
    FCRect();   // all zero
    FCRect(int left, int top, int right, int bottom);
    FCRect(const FCRect& other);
    FCRect(const RECT& rect);
    FCRect& operator=(const FCRect& other);

    // Slots in table order.
    virtual ~FCRect();
    virtual void toString(FCString& out, const char* separator) const;   // appends
    virtual void write(FCFile* file) const;
    // Four fields from in's cursor: left, top, width, height; not normalised.
    virtual void fromString(FCString& in, const char* separator);
    // 1 when read, 0 when the file is not open; a short read throws CannotReadException and
    // keeps the rectangle.
    virtual int read(FCFile* file);

    FCRect& set(int left, int top, int right, int bottom);
    FCRect& set(const RECT& rect);
    FCRect& setXYWH(int x, int y, int width, int height);

    int left() const { return m_rect.left; }
    int top() const { return m_rect.top; }
    int right() const { return m_rect.right; }
    int bottom() const { return m_rect.bottom; }
    int width() const { return m_rect.right - m_rect.left; }
    int height() const { return m_rect.bottom - m_rect.top; }
    bool isEmpty() const { return width() == 0 || height() == 0; }
    // For Win32 calls.
    RECT& rect() { return m_rect; }
    const RECT& rect() const { return m_rect; }

    bool contains(int x, int y) const;               // half-open: right and bottom are outside
    bool contains(const FCRect& other) const;        // edges inclusive
    bool operator==(const FCRect& other) const;      // all four edges
    bool operator!=(const FCRect& other) const { return !(*this == other); }

    FCRect& adjust(int deltaLeft, int deltaTop, int deltaRight, int deltaBottom);
    FCRect& moveTo(int x, int y);   // top-left to x, y; the size kept
    FCRect& offset(int dx, int dy);
    // In place; true when the result is not empty (an empty one becomes all zero).
    bool intersect(const FCRect& other);
    bool intersect(int x, int y, int width, int height);
    FCRect& unite(const FCRect& other);
    FCRect& unite(int x, int y, int width, int height);
    bool intersects(const FCRect& other) const;

    // Moves the rectangle, its size kept, to lie inside bounds where it fits; one larger
    // than the bounds ends at their top-left corner.
    FCRect& clampInto(const FCRect& bounds);
    // The largest rectangle of this one's aspect, centred in an area width x height whose
    // top-left is 0, 0. A rectangle without width or height has no aspect: it becomes the
    // whole area.
    FCRect& fitAspect(int areaWidth, int areaHeight);
    // A closed one-pixel-inside outline of the rectangle shrunk by inset, with a solid pen.
    void drawFrame(HDC dc, COLORREF colour, int penWidth, int inset, int rop2) const;

private:
    void normalise();

    RECT m_rect;   // left, top, right, bottom
    friend struct LayoutCheck<FCRect>;
};
template<> struct LayoutCheck<FCRect> {
    LAYOUT_SIZE(FCRect, 20);
    LAYOUT_OFFSET(FCRect, m_rect, 4);
};

// Rectangles in lists are found by their four edges.
template<> struct FCListEquality<FCRect> {
    static bool equal(const FCRect& element, const FCRect& given) { return element == given; }
};
