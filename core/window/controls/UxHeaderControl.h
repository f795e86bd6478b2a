#pragma once
// The header of a report-style list view, attached to it as a view control of its own.
// Its messages pass to the header's own procedure.

#include "core/window/controls/UxViewControl.h"

class UxHeaderControl : public UxViewControl {
public:
    // Slots 0 to 3 as UxViewControl's; then:
    virtual void attachListView(HWND listView);   // 4: the list view's header, subclassed
};
template<> struct LayoutCheck<UxHeaderControl> {
    LAYOUT_SIZE(UxHeaderControl, 60);
};
