#pragma once
// Lanczos-3 weights of one axis: per output position a record of the entry count, the first
// source index and that many 14-bit fixed-point weights (16384 = 1.0), packed back to back.
// Pure code.

#include "core/LayoutCheck.h"

struct FCResampleTable {
    int outputCount;   // output positions along the scaled axis
    int taps;          // most source positions per output
    int passWidth;     // size of the block the pass produces; set by the caller
    int passHeight;
    int* weights;      // owned (std::malloc); records as above

    FCResampleTable() : outputCount(0), taps(0), passWidth(0), passHeight(0), weights(nullptr) {}
    ~FCResampleTable() { release(); }
    FCResampleTable(const FCResampleTable&) = delete;
    FCResampleTable& operator=(const FCResampleTable&) = delete;

    void release();
};
template<> struct LayoutCheck<FCResampleTable> {
    LAYOUT_SIZE(FCResampleTable, 20);
    LAYOUT_OFFSET(FCResampleTable, weights, 16);
};

namespace scale {

// sinc(x) sinc(x / 3) on |x| < 3, else 0.
double lanczos3(double x);

// `sourceCount` positions onto `outputCount` more (enlarging) or fewer (reducing) ones.
// False, with the table empty, when its storage cannot be had.
bool buildUpscaleWeights(int sourceCount, int outputCount, FCResampleTable& table);
bool buildDownscaleWeights(int sourceCount, int outputCount, FCResampleTable& table);

} // namespace scale
