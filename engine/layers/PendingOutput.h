#pragma once
// What a layer viewport shown in an output window is asked to repaint, kept in view
// coordinates until a paint takes it into the output. The viewport's own window cannot keep
// it: beneath an output window smaller than the view it is cut by the window that holds it,
// and the system drops what is asked of the part cut away. The viewport's layout is fixed, so
// this is a side table keyed by the viewport, open while it has an output window.
//
// The table belongs to the module that holds this code, as the viewport's slots and its
// window's paint do: scenario code, which carries its own copy, reaches it only through them
// (the invalidate and update slots, the paint messages), never by calling in here.
//
// Threads: any. One lock guards the table; nothing else is taken under it.

#include "core/values/FCRect.h"

#include <vector>

class FCLayerViewport;

namespace pendingoutput {

void open(const FCLayerViewport* view);
void close(const FCLayerViewport* view);

// Keeps rect for the view's output; false when the view keeps nothing (it is not open).
// askPaint comes back true when no request to paint is on its way, one being taken to be on
// its way from then on, until requestEnded.
bool keep(const FCLayerViewport* view, const FCRect& rect, bool& askPaint);
// The request to paint has arrived, or was never sent.
void requestEnded(const FCLayerViewport* view);
bool isWaiting(const FCLayerViewport* view);
// What waits, each rectangle cut to bounds; nothing waits afterwards.
std::vector<FCRect> take(const FCLayerViewport* view, const FCRect& bounds);

} // namespace pendingoutput
