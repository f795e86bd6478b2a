#pragma once
// How the regions of a view map onto its scaled output window: edges by rounding, or widened
// so that they fall on whole output pixels, and positions in the output window scaled back
// to the view. Sizes that are not positive leave regions and positions as they are.

#include "core/values/FCRect.h"

#include <vector>

namespace outputmapping {

// edge x output / view, one more when the remainder exceeds half the view.
int roundEdge(int edge, int output, int view);
// Each edge rounded; clip cuts the result to (0, 0, outputWidth, outputHeight).
FCRect roundToOutput(const FCRect& rect, int outputWidth, int outputHeight, int viewWidth, int viewHeight, bool clip);
// Widens view to edges whose output positions are whole pixels and answers its place in the
// output, cut to the output.
FCRect snapToOutput(FCRect& view, int outputWidth, int outputHeight, int viewWidth, int viewHeight);
// The view region that an output region shows: its edges scaled back, widened to whole view
// pixels.
FCRect coveringView(const FCRect& output, int outputWidth, int outputHeight, int viewWidth, int viewHeight);
// The output pixels that a view region covers: its edges scaled, widened to whole output
// pixels.
FCRect coveringOutput(const FCRect& view, int outputWidth, int outputHeight, int viewWidth, int viewHeight);
// rect widened by margin on every side, cut to within.
FCRect widened(const FCRect& rect, int margin, const FCRect& within);
// Rectangles that overlap become the box around them, where that box is no larger than the
// two are, so that what lies in both is handled once.
void mergeOverlapping(std::vector<FCRect>& rects);
// A position in the output window (unsigned 16-bit words of a mouse message's lParam) in the
// target's client coordinates, packed the same way.
unsigned scalePosition(unsigned position, int outputWidth, int outputHeight, int targetWidth, int targetHeight);

} // namespace outputmapping
