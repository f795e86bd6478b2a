/*
 * Keeps a rectangle as four edges and offers geometry on it, mostly in place and returning the
 * object so that calls chain. Changes that could cross the edges go through set, which swaps them
 * back into order; plain moves shift both edges alike and skip it. Intersection and union are left
 * to Win32, and the overloads taking x, y, width and height build a temporary rectangle first.
 */
#include "core/values/FCRect.h"

#include "core/text/FCString.h"

#include <utility>

FCRect::FCRect() : m_rect{0, 0, 0, 0}
{
}

FCRect::FCRect(int left, int top, int right, int bottom) : m_rect{left, top, right, bottom}
{
    normalise();
}

FCRect::FCRect(const FCRect& other) : m_rect(other.m_rect)
{
}

FCRect::FCRect(const RECT& rect) : m_rect(rect)
{
    normalise();
}

FCRect& FCRect::operator=(const FCRect& other)
{
    m_rect = other.m_rect;
    return *this;
}

FCRect::~FCRect()
{
}

void FCRect::toString(FCString& out, const char* separator) const
{
    out.appendInt(m_rect.left).append(separator);
    out.appendInt(m_rect.top).append(separator);
    out.appendInt(width()).append(separator);
    out.appendInt(height());
}

// Turns the stored size back into edges: "10,20,30,40" with "," gives right 10 + 30 = 40 and
// bottom 20 + 40 = 60. A negative width or height leaves the edges crossed.
void FCRect::fromString(FCString& in, const char* separator)
{
    int values[4];
    for (int& value : values) {
        FCString field;
        in.nextField(field, separator, false, nullptr);
        value = field.toInt(false);
    }
    m_rect.left = values[0];
    m_rect.top = values[1];
    m_rect.right = values[0] + values[2];
    m_rect.bottom = values[1] + values[3];
}

FCRect& FCRect::set(int left, int top, int right, int bottom)
{
    m_rect = RECT{left, top, right, bottom};
    normalise();
    return *this;
}

FCRect& FCRect::set(const RECT& rect)
{
    m_rect = rect;
    normalise();
    return *this;
}

// A negative size extends to the left or upwards: x 10 with width -4 becomes left 6, right 10.
FCRect& FCRect::setXYWH(int x, int y, int width, int height)
{
    return set(x, y, x + width, y + height);
}

bool FCRect::contains(int x, int y) const
{
    return m_rect.left <= x && x < m_rect.right && m_rect.top <= y && y < m_rect.bottom;
}

bool FCRect::contains(const FCRect& other) const
{
    return m_rect.left <= other.m_rect.left && other.m_rect.right <= m_rect.right && m_rect.top <= other.m_rect.top
        && other.m_rect.bottom <= m_rect.bottom;
}

bool FCRect::operator==(const FCRect& other) const
{
    return m_rect.left == other.m_rect.left && m_rect.top == other.m_rect.top && m_rect.right == other.m_rect.right
        && m_rect.bottom == other.m_rect.bottom;
}

// Shrinking by more than the size turns the rectangle over instead of emptying it: edges 0 and 10
// moved by 8 and -8 become 8 and 2, then 2 and 8.
FCRect& FCRect::adjust(int deltaLeft, int deltaTop, int deltaRight, int deltaBottom)
{
    return set(m_rect.left + deltaLeft, m_rect.top + deltaTop, m_rect.right + deltaRight, m_rect.bottom + deltaBottom);
}

FCRect& FCRect::moveTo(int x, int y)
{
    return offset(x - m_rect.left, y - m_rect.top);
}

FCRect& FCRect::offset(int dx, int dy)
{
    m_rect.left += dx;
    m_rect.right += dx;
    m_rect.top += dy;
    m_rect.bottom += dy;
    return *this;
}

bool FCRect::intersect(const FCRect& other)
{
    RECT result;
    // Win32 counts rectangles that merely share an edge as not overlapping and zeroes the result.
    bool overlap = IntersectRect(&result, &m_rect, &other.m_rect) != 0;
    m_rect = result;
    return overlap;
}

bool FCRect::intersect(int x, int y, int width, int height)
{
    return intersect(FCRect().setXYWH(x, y, width, height));
}

FCRect& FCRect::unite(const FCRect& other)
{
    RECT result;
    // UnionRect ignores an empty rectangle, so uniting with one does not stretch the result
    // towards its position.
    UnionRect(&result, &m_rect, &other.m_rect);
    m_rect = result;
    return *this;
}

FCRect& FCRect::unite(int x, int y, int width, int height)
{
    return unite(FCRect().setXYWH(x, y, width, height));
}

bool FCRect::intersects(const FCRect& other) const
{
    // Works on a copy, because intersect overwrites the rectangle it is called on.
    return FCRect(*this).intersect(other);
}

FCRect& FCRect::clampInto(const FCRect& bounds)
{
    if (bounds.contains(*this))
        return *this;
    // Pulls the right and bottom edges in first; the left and top checks come after and so win
    // when the rectangle is too large. In bounds 0 to 100, edges 90 to 120 move to 70 to 100,
    // while 20 to 170 first gives -50 and then starts at 0.
    int left = m_rect.right > bounds.m_rect.right ? m_rect.left - (m_rect.right - bounds.m_rect.right) : m_rect.left;
    int top = m_rect.bottom > bounds.m_rect.bottom ? m_rect.top - (m_rect.bottom - bounds.m_rect.bottom) : m_rect.top;
    if (left < bounds.m_rect.left)
        left = bounds.m_rect.left;
    if (top < bounds.m_rect.top)
        top = bounds.m_rect.top;
    return moveTo(left, top);
}

FCRect& FCRect::fitAspect(int areaWidth, int areaHeight)
{
    int ownWidth = width();
    int ownHeight = height();
    // Both sizes serve as divisors below.
    if (ownWidth == 0 || ownHeight == 0)
        return set(0, 0, areaWidth, areaHeight);
    // Integer arithmetic in this order, so that the rounding is always the same.
    auto fillWidth = [&]() -> FCRect& {
        int fittedHeight = areaWidth * ownHeight / ownWidth;
        return setXYWH(0, (areaHeight - fittedHeight) / 2, areaWidth, fittedHeight);
    };
    auto fillHeight = [&]() -> FCRect& {
        int fittedWidth = areaHeight * ownWidth / ownHeight;
        return setXYWH((areaWidth - fittedWidth) / 2, 0, fittedWidth, areaHeight);
    };
    // Tries the side that suits the shape and takes the other if the result would not fit. A 400 x
    // 300 rectangle in an 800 x 800 area needs height 800 * 300 / 400 = 600, which fits, so it
    // fills the width with top (800 - 600) / 2 = 100.
    if (ownWidth < ownHeight)
        return areaWidth < areaHeight * ownWidth / ownHeight ? fillWidth() : fillHeight();
    return areaHeight < areaWidth * ownHeight / ownWidth ? fillHeight() : fillWidth();
}

void FCRect::drawFrame(HDC dc, COLORREF colour, int penWidth, int inset, int rop2) const
{
    FCRect frame(*this);
    frame.adjust(inset, inset, -inset, -inset);
    // Right and bottom lie outside the rectangle, so the last pixel is one less. The first corner
    // is repeated because Polyline does not close the figure.
    const POINT corners[5] = {
        {frame.m_rect.left, frame.m_rect.top},
        {frame.m_rect.right - 1, frame.m_rect.top},
        {frame.m_rect.right - 1, frame.m_rect.bottom - 1},
        {frame.m_rect.left, frame.m_rect.bottom - 1},
        {frame.m_rect.left, frame.m_rect.top},
    };
    HPEN pen = CreatePen(PS_SOLID, penWidth, colour);
    if (pen == nullptr)
        return;
    int previousMode = SetROP2(dc, rop2);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    Polyline(dc, corners, 5);
    // The pen must leave the device context before DeleteObject, since GDI does not delete a
    // selected pen properly; the caller also gets its old pen and drawing mode back.
    SelectObject(dc, previousPen);
    SetROP2(dc, previousMode);
    DeleteObject(pen);
}

void FCRect::normalise()
{
    if (m_rect.left > m_rect.right)
        std::swap(m_rect.left, m_rect.right);
    if (m_rect.top > m_rect.bottom)
        std::swap(m_rect.top, m_rect.bottom);
}
