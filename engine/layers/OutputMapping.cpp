/*
 * Converts edges, rectangles and packed positions between the size of a view and the size of the
 * output showing it. Rectangles can be rounded to the nearest pixel, snapped to a grid where both
 * sizes meet in whole pixels, or grown to cover every pixel touched. Products are taken in 64
 * bits, and the size converted from is the divisor, so it must be above 0.
 */
#include "engine/layers/OutputMapping.h"

#include <cstddef>

namespace {

long long greatestCommonDivisor(long long a, long long b)
{
    while (b != 0) {
        long long rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

// The largest n <= edge (edge > 0) and the smallest m >= edge (edge <= view) on the grid of
// positions n whose output x n / view is whole.
int snapDown(int edge, long long step)
{
    return edge > 0 ? static_cast<int>(edge / step * step) : edge;
}

// Edges outside the view come back unchanged. With a step of 5, edge 17 goes up to 20, where
// snapDown gives 15.
int snapUp(int edge, long long step, int view)
{
    if (edge <= 0 || edge > view)
        return edge;
    long long up = (edge + step - 1) / step * step;
    return static_cast<int>(up < view ? up : view);
}

// For an output of 1024 and a view of 640 the divisor is 128 and the step 5: every 5 view pixels
// make exactly 8 output pixels. An output of 0 gives a step of 1.
long long gridStep(int output, int view)
{
    return view / greatestCommonDivisor(output < 0 ? -output : output, view);
}

// Edges from one size to another, the near ones down and the far ones up.
FCRect covering(const FCRect& rect, int toWidth, int toHeight, int fromWidth, int fromHeight)
{
    // For edges from 0 up, going from 800 to 640, a near edge of 101 becomes 80 (80.8 cut) and a
    // far edge of 203 becomes 163 (162.4 raised), so no touched pixel is lost.
    auto down = [](int edge, int to, int from) { return static_cast<int>(static_cast<long long>(edge) * to / from); };
    auto up = [](int edge, int to, int from) {
        return static_cast<int>((static_cast<long long>(edge) * to + from - 1) / from);
    };
    return FCRect(down(rect.left(), toWidth, fromWidth), down(rect.top(), toHeight, fromHeight),
        up(rect.right(), toWidth, fromWidth), up(rect.bottom(), toHeight, fromHeight));
}

int scaled(int length, int output, int view)
{
    return static_cast<int>(static_cast<long long>(length) * output / view);
}

} // namespace

// Rounds to the nearest pixel, with an exact half going down: edge 3 from a view of 2 to an output
// of 5 is 7.5 and gives 7. The caller ensures that view is not 0.
int outputmapping::roundEdge(int edge, int output, int view)
{
    long long product = static_cast<long long>(edge) * output;
    int mapped = static_cast<int>(product / view);
    return product % view > view / 2 ? mapped + 1 : mapped;
}

FCRect outputmapping::roundToOutput(const FCRect& rect, int outputWidth, int outputHeight, int viewWidth,
    int viewHeight, bool clip)
{
    if (viewWidth <= 0 || viewHeight <= 0)
        return rect;
    // Each edge is mapped by itself, so rectangles that share an edge in the view share it in the
    // output too, without gap or overlap.
    FCRect out(roundEdge(rect.left(), outputWidth, viewWidth), roundEdge(rect.top(), outputHeight, viewHeight),
        roundEdge(rect.right(), outputWidth, viewWidth), roundEdge(rect.bottom(), outputHeight, viewHeight));
    if (clip)
        out.intersect(FCRect(0, 0, outputWidth, outputHeight));
    return out;
}

// Widens the caller's view rectangle in place and returns its output rectangle, so both must be
// used together. From 640 to 1024, the span 17 to 33 becomes 15 to 35 and maps to 24 to 56 without
// remainder. A view without size leaves the rectangle as it was and returns an empty one.
FCRect outputmapping::snapToOutput(FCRect& view, int outputWidth, int outputHeight, int viewWidth, int viewHeight)
{
    if (viewWidth <= 0 || viewHeight <= 0)
        return FCRect();
    const long long stepX = gridStep(outputWidth, viewWidth);
    const long long stepY = gridStep(outputHeight, viewHeight);
    view = FCRect(snapDown(view.left(), stepX), snapDown(view.top(), stepY), snapUp(view.right(), stepX, viewWidth),
        snapUp(view.bottom(), stepY, viewHeight));
    int width = view.width() == viewWidth ? outputWidth : scaled(view.width(), outputWidth, viewWidth);
    int height = view.height() == viewHeight ? outputHeight : scaled(view.height(), outputHeight, viewHeight);
    FCRect out;
    out.setXYWH(scaled(view.left(), outputWidth, viewWidth), scaled(view.top(), outputHeight, viewHeight), width, height);
    out.intersect(FCRect(0, 0, outputWidth, outputHeight));
    return out;
}

FCRect outputmapping::coveringView(const FCRect& output, int outputWidth, int outputHeight, int viewWidth,
    int viewHeight)
{
    if (outputWidth <= 0 || outputHeight <= 0)
        return output;
    return covering(output, viewWidth, viewHeight, outputWidth, outputHeight);
}

FCRect outputmapping::coveringOutput(const FCRect& view, int outputWidth, int outputHeight, int viewWidth,
    int viewHeight)
{
    if (viewWidth <= 0 || viewHeight <= 0)
        return view;
    return covering(view, outputWidth, outputHeight, viewWidth, viewHeight);
}

FCRect outputmapping::widened(const FCRect& rect, int margin, const FCRect& within)
{
    FCRect wide(rect.left() - margin, rect.top() - margin, rect.right() + margin, rect.bottom() + margin);
    wide.intersect(within);
    return wide;
}

// Two rectangles merge only if they overlap and their common box is no larger than their areas
// added. Two 10 by 10 squares shifted by 5 in x merge (150 against 200); shifted by 5 in both
// directions they stay apart (225), so the result may still overlap.
void outputmapping::mergeOverlapping(std::vector<FCRect>& rects)
{
    auto area = [](const FCRect& r) { return static_cast<long long>(r.width()) * r.height(); };
    std::vector<FCRect> merged;
    for (FCRect rect : rects) {
        // A merge may bring the box over others: it is tried again against all of them.
        for (size_t i = 0; i < merged.size();) {
            FCRect box = merged[i];
            box.unite(rect);
            if (rect.intersects(merged[i]) && area(box) <= area(rect) + area(merged[i])) {
                rect = box;
                merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
                // Each merge removes an entry from the list, so starting over always comes to an
                // end.
                i = 0;
            } else {
                ++i;
            }
        }
        merged.push_back(rect);
    }
    rects.swap(merged);
}

// x is in the low 16 bits and y in the high 16. From an output of 1024 by 768 to a target of 640
// by 480, (512, 384) becomes (320, 240).
unsigned outputmapping::scalePosition(unsigned position, int outputWidth, int outputHeight, int targetWidth,
    int targetHeight)
{
    if (outputWidth <= 0 || outputHeight <= 0)
        return position;
    unsigned x = scaled(static_cast<int>(position & 0xFFFF), targetWidth, outputWidth);
    unsigned y = scaled(static_cast<int>(position >> 16 & 0xFFFF), targetHeight, outputHeight);
    return (x & 0xFFFF) | (y & 0xFFFF) << 16;
}
