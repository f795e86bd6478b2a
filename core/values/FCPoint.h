#pragma once
// A point, with its 8-byte file form (int32 x, y).

#include "core/LayoutCheck.h"

class FCFile;

class FCPoint {
public:
    FCPoint() : m_x(0), m_y(0) {}
    FCPoint(int x, int y) : m_x(x), m_y(y) {}

    // Slots in table order. Nothing is read or written when the file is not open; a short
    // read throws CannotReadException and keeps the point.
    virtual ~FCPoint() {}
    virtual void write(FCFile* file) const;
    virtual int read(FCFile* file);   // 1 when read, 0 when the file is not open

    bool operator==(const FCPoint& other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const FCPoint& other) const { return !(*this == other); }

    int m_x;
    int m_y;
};
template<> struct LayoutCheck<FCPoint> {
    LAYOUT_SIZE(FCPoint, 12);
    LAYOUT_OFFSET(FCPoint, m_x, 4);
    LAYOUT_OFFSET(FCPoint, m_y, 8);
};
