#pragma once
// The record of a name-entry request (0x459 to the client window, by address in wParam),
// built by scenario code: the four names, given to the screen and written back when it
// closes. Its layout is part of the interface with the scenario DLLs.

#include "core/text/FCString.h"
#include "core/LayoutCheck.h"

struct FCNameEntryRequest {
    // clang-format off
    FCString m_familyKanji;   // in and out
    FCString m_familyKana;
    FCString m_givenKanji;
    FCString m_givenKana;
    // clang-format on
};
template<> struct LayoutCheck<FCNameEntryRequest> {
    LAYOUT_SIZE(FCNameEntryRequest, 48);
    LAYOUT_OFFSET(FCNameEntryRequest, m_familyKanji, 0);
    LAYOUT_OFFSET(FCNameEntryRequest, m_familyKana, 12);
    LAYOUT_OFFSET(FCNameEntryRequest, m_givenKanji, 24);
    LAYOUT_OFFSET(FCNameEntryRequest, m_givenKana, 36);
};
