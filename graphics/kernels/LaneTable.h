#pragma once
// The weight table of the vector paths: weight k in four 16-bit lanes, one pixel's worth, so
// that a pixel's weight is one 8-byte load. Pure data, shared by the MMX and SSE2 twins.

#include <cstdint>

namespace lanes {

// Weight k in every lane, k = 0..256; the complement against 16 or 256 is the entry of
// 16 - k or 256 - k.
struct LaneTable {
    alignas(16) uint16_t lane[257][4];
};

constexpr LaneTable makeLaneTable()
{
    LaneTable table{};
    for (int k = 0; k <= 256; ++k) {
        for (int i = 0; i < 4; ++i)
            table.lane[k][i] = static_cast<uint16_t>(k);
    }
    return table;
}

inline constexpr LaneTable kLanes = makeLaneTable();

} // namespace lanes
