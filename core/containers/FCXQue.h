#pragma once
// A first-in first-out queue of element pointers: addTail in, popHead out. Elements that
// are popped come back to the caller, who then owns them.

#include "core/containers/FCXList.h"

template<class T> class FCXQue : public FCXList<T> {
};
template<> struct LayoutCheck<FCXQue<int>> {
    LAYOUT_SIZE(FCXQue<int>, 12);
};
