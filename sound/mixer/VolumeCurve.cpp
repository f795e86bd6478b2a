/*
 * Expands a short list of curve points into one gain per volume when the static table is
 * constructed, so that a lookup needs no more than a clamp and an array read.
 */
#include "sound/mixer/VolumeCurve.h"

namespace volumecurve {

namespace {

struct Point {
    int volume;
    int gain;
};

// The curve runs straight between these points.
const Point points[] = {
    {0, 0}, {3, 0}, {16, 3}, {32, 11}, {48, 23}, {64, 39}, {80, 59}, {96, 81}, {112, 105}, {128, 130},
    {144, 155}, {160, 179}, {176, 201}, {192, 220}, {208, 236}, {224, 247}, {240, 254}, {245, 256}, {256, 256},
};

struct Table {
    int gains[lastVolume + 1];
    Table()
    {
        const int pointCount = static_cast<int>(sizeof points / sizeof points[0]);
        for (int p = 0; p + 1 < pointCount; ++p) {
            const Point& from = points[p];
            const Point& to = points[p + 1];
            const int span = to.volume - from.volume;
            // A point shared by two spans is written twice with the same gain. The division
            // truncates: volume 21 gives 3 + 8 * 5 / 16 = 5.
            for (int v = from.volume; v <= to.volume; ++v)
                gains[v] = from.gain + (to.gain - from.gain) * (v - from.volume) / span;
        }
    }
};

const Table table;

} // namespace

int gainAt(int volume)
{
    if (volume < 0)
        volume = 0;
    if (volume > lastVolume)
        volume = lastVolume;
    return table.gains[volume];
}

} // namespace volumecurve
