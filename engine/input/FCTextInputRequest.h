#pragma once
// The record of a text-input request (0x45A to the client window, by address in wParam),
// built by scenario code and read by the client window and the text-input box. Its layout
// is part of the interface with the scenario DLLs.

#include "core/text/FCString.h"
#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"

class FCLayerViewport;

struct FCTextInputRequest {
    enum : int {
        linesMask = 0xF,     // the number of lines; 0 means 1
        fixedPitch = 0x100,
        mincho = 0x200,      // a Mincho face, else Gothic
        bold = 0x400,
    };

    // clang-format off
    FCLayerViewport* m_viewport;   // borrowed; hidden while the box is open
    FCRect m_rect;                 // the box in view coordinates
    FCString m_text;               // the initial text; the entered text afterwards
    int m_limit;                   // bytes; 54 when zero or negative
    int m_fontHeight;              // pixels
    int m_flags;                   // linesMask, fixedPitch, mincho, bold
    // clang-format on
};
template<> struct LayoutCheck<FCTextInputRequest> {
    LAYOUT_SIZE(FCTextInputRequest, 48);
    LAYOUT_OFFSET(FCTextInputRequest, m_viewport, 0);
    LAYOUT_OFFSET(FCTextInputRequest, m_rect, 4);
    LAYOUT_OFFSET(FCTextInputRequest, m_text, 24);
    LAYOUT_OFFSET(FCTextInputRequest, m_limit, 36);
    LAYOUT_OFFSET(FCTextInputRequest, m_fontHeight, 40);
    LAYOUT_OFFSET(FCTextInputRequest, m_flags, 44);
};
