#pragma once
// The record of a movie request (0x45B to the client window, by address in lParam when
// wParam is null), built by scenario code. Its layout is part of the interface with the
// scenario DLLs.

#include "core/text/FCString.h"
#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"

struct FCMovieRequest {
    // clang-format off
    void* m_owner;       // borrowed; kept by the client: not null shows the main view again at the stop
    FCString m_file;     // the movie file
    int m_volume;        // 0 silent to 256 full
    int m_skipLockMs;    // ms after the start before a click may end the movie
    FCRect m_rect;       // in the client window; empty: the whole client window
    // clang-format on
};
template<> struct LayoutCheck<FCMovieRequest> {
    LAYOUT_SIZE(FCMovieRequest, 44);
    LAYOUT_OFFSET(FCMovieRequest, m_owner, 0);
    LAYOUT_OFFSET(FCMovieRequest, m_file, 4);
    LAYOUT_OFFSET(FCMovieRequest, m_volume, 16);
    LAYOUT_OFFSET(FCMovieRequest, m_skipLockMs, 20);
    LAYOUT_OFFSET(FCMovieRequest, m_rect, 24);
};
