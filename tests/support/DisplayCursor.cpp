/*
 * Repeats the move up to 50 times, reading the position after a 150 ms pause, past the 100 ms of
 * echoed answers.
 */
#include "support/DisplayCursor.h"

#include "support/HostTestWindows.h"

namespace testsupport {

bool putCursor(POINT point)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        SetCursorPos(point.x, point.y);
        hosttest::HostWindows::pumpUntil([] { return false; }, 150);
        POINT now = {};
        GetCursorPos(&now);
        if (now.x == point.x && now.y == point.y)
            return true;
    }
    return false;
}

} // namespace testsupport
