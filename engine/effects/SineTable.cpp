/*
 * Turns whole degrees into fixed-point sines from a table built once, on the first call, so 450
 * reads entry 90 and gives 65535.
 */
#include "engine/effects/SineTable.h"

#include <cmath>

namespace {

struct SineTable {
    int entries[360];

    SineTable()
    {
        const double pi = static_cast<float>(3.14159265358979323846);
        for (int i = 0; i < 360; ++i)
            entries[i] = static_cast<int>(std::sin(i * pi / 180.0) * 65536.0);
    }
};

} // namespace

int effectSine(int degrees)
{
    static const SineTable table;
    return table.entries[static_cast<unsigned>(degrees) % 360];
}
