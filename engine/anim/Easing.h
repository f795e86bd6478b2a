#pragma once
// The easing of animated values: how much of a change is reached at time t of a duration
// (any time unit; times compare unsigned). Mode 1 starts slowly and ends fast, modes 2
// (square root) and 3 (logarithmic) start fast and end slowly, any other mode is linear.

#include <cstdint>

enum : int {
    easeLinear = 0,
    easeQuadratic = 1,
    easeSquareRoot = 2,
    easeLogarithmic = 3,
};

int easeDelta(int mode, int delta, uint32_t t, uint32_t duration);
// from + easeDelta(mode, to - from, t - t0, t1 - t0).
int easeValue(int mode, int from, int to, uint32_t t0, uint32_t t1, uint32_t t);
