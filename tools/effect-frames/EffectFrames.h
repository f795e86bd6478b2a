#pragma once
// Frames of the screen and layer effects, made by the engine's own effect code on two of the
// sample's pictures at the size of a game's screen: the place by day, which the screen shows
// first, and by night, which the effect brings. A frame is what the window shows after a
// share of the paints the effect asks of it: half of them for every code, and for the line
// sweeps and the flips also the shares that show their order or their second half.

#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"

#include "core/Win32.h"

#include <string>
#include <vector>

namespace effectframes {

const int frameWidth = 800, frameHeight = 600;

enum class Family {
    reveal,   // the new picture in a layer of its own, revealed over the old
    fade,     // the same, its level raised from 0
    layer,    // the old picture's layer rewritten from the new one in the effect work surface
};
struct EffectCode {
    int code;
    Family family;
    bool random;                // the order of its pieces is drawn anew at each run
    std::vector<int> moments;   // percentages of its paints after which a frame shows, ascending, 50 among them
};
// Every code the screen and layer effects know, in ascending order.
const std::vector<EffectCode>& effectCodes();

// The place by day and by night at the frames' size, 8-bit with one colour table that holds
// both: eight shades of each of its materials for each time of day.
FCVSurface placePicture(bool night);

// The frames of an effect at each of its moments, in their order, from one run of it in a
// layer viewport made in the parent window for the time of the call.
std::vector<FCVSurface24> framesOf(HWND parent, const EffectCode& effect);

// The file of the frame at a moment: code-NN.png half-way, code-NN-PP.png at PP %.
std::string frameName(int code, int percent);

} // namespace effectframes
