#pragma once
// One record of a layer viewport's input queue: a mouse event, a sound's end, a code notice
// or a drop. Scenario code pops these by value, so the layout is fixed.

#include "core/LayoutCheck.h"

class FCLVMouseInput {
public:
    enum Kind : int {
        kindRightDown = -1,   // client position
        kindLeftDown = 1,     // client position
        kindMove = 2,         // client position
        kindLeftUp = 3,       // client position
        kindSoundEnd = 4,     // x the sound's cookie (low 16 bits), y 0
        kindCode = 5,         // x the code, y 0
        kindDrop = 6,         // files dropped or a palette item pasted: client position
    };

    FCLVMouseInput() : m_x(0), m_y(0), m_kind(0) {}
    FCLVMouseInput(int x, int y, int kind) : m_x(x), m_y(y), m_kind(kind) {}
    virtual ~FCLVMouseInput() {}

    int m_x;
    int m_y;
    int m_kind;   // Kind
};
template<> struct LayoutCheck<FCLVMouseInput> {
    LAYOUT_SIZE(FCLVMouseInput, 16);
    LAYOUT_OFFSET(FCLVMouseInput, m_x, 4);
    LAYOUT_OFFSET(FCLVMouseInput, m_y, 8);
    LAYOUT_OFFSET(FCLVMouseInput, m_kind, 12);
};
