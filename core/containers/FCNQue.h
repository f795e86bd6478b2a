#pragma once
// A first-in first-out queue of values: addTail in, popHead out.

#include "core/containers/FCNList.h"

template<class T> class FCNQue : public FCNList<T> {
};
template<> struct LayoutCheck<FCNQue<int>> {
    LAYOUT_SIZE(FCNQue<int>, 12);
};
