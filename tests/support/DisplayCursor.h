#pragma once
// The display's cursor, shared by every program on the display: the tests that move it, or
// need it to stay, run one at a time (their CTest "cursor" lock, tests/fixtures.cmake).

#include "core/Win32.h"

namespace testsupport {

// Puts the cursor at the point (screen coordinates) and answers whether the display took
// it. The display refuses a move while another program holds the pointer (a menu or a
// window move of its own), and for 100 ms after a move the system answers with the point
// asked for whether or not it was taken; so the move is made again until the display's
// own answer is the point. This thread's messages are served meanwhile.
bool putCursor(POINT point);

} // namespace testsupport
