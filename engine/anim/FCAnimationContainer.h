#pragma once
// One sprite of an animation area: a frame set and a script that says which frame to draw
// where, at an offset inside the area. Scenario code makes sprites and puts them in areas;
// the field order is fixed.

#include "core/values/FCRect.h"
#include "core/LayoutCheck.h"

#include <cstdint>

class FCAnimationArea;
class FCAnimationFrameSet;
class FCAnimationScript;

class FCAnimationContainer {
public:
    FCAnimationContainer(FCAnimationFrameSet* frames, FCAnimationScript* script, int x, int y);

    // The script's current token; ended without a script.
    int state() const;
    // Advances the script (not with redrawOnly, which draws frame 0) and draws the frame into
    // the area's target, cut to the area; dirty takes what was drawn. Answers the token.
    int drawStep(FCAnimationArea& area, FCRect& dirty, int redrawOnly, int restored);

    // clang-format off
    uint8_t m_scenarioBytes[16];       // not touched by the engine
    int m_x;                           // offset of the sprite inside the area
    int m_y;
    int m_scenarioWord;                // not touched by the engine
    int m_visible;                     // zero: the script runs, nothing is drawn
    FCAnimationFrameSet* m_frames;     // borrowed from scenario code; may be null
    FCAnimationScript* m_script;       // borrowed from scenario code
    // clang-format on
};
template<> struct LayoutCheck<FCAnimationContainer> {
    LAYOUT_SIZE(FCAnimationContainer, 40);
    LAYOUT_OFFSET(FCAnimationContainer, m_x, 16);
    LAYOUT_OFFSET(FCAnimationContainer, m_visible, 28);
    LAYOUT_OFFSET(FCAnimationContainer, m_frames, 32);
    LAYOUT_OFFSET(FCAnimationContainer, m_script, 36);
};
