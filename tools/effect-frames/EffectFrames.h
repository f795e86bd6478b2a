#pragma once
// The half-way frames of the screen and layer effects, made by the engine's own effect code
// on two of the sample's pictures: the place by day, which the screen shows first, and by
// night, which the effect brings. The frame is what the window shows after half of the
// paints the effect asks of it.

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include "core/Win32.h"

#include <vector>

namespace effectframes {

const int frameWidth = 160, frameHeight = 120;

enum class Family {
    reveal,   // the new picture in a layer of its own, revealed over the old
    fade,     // the same, its level raised from 0
    layer,    // the old picture's layer rewritten from the new one in the effect work surface
};
struct EffectCode {
    int code;
    Family family;
    bool random;   // the order of its pieces is drawn anew at each run
};
// Every code the screen and layer effects know, in ascending order.
const std::vector<EffectCode>& effectCodes();

// The place by day and by night at the frames' size, 8-bit with one colour table that holds
// both: eight shades of each of its materials for each time of day.
FCVSurface placePicture(bool night);

// The frame half-way through an effect of the code, in a layer viewport made in the parent
// window for the time of the call.
FCVSurface24 halfWayFrame(HWND parent, const EffectCode& effect);

} // namespace effectframes
