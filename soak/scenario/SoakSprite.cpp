// The soak loop's sprite: the sample's ball rolling along its script in an 8-bit viewport of
// the stage to the end, where its animation area clicks the game on by itself (it presses
// the space key for the viewport's parent, a scenario window whose keys reach the wait).

#include "soak/scenario/SoakScenes.h"

#include "demo/common/SampleScene.h"

namespace soak {

void runSprite(Loop& loop)
{
    int lastFrame = -1;
    const int input = sample::rollBall(loop.scenario, "soak sprite", "soak stage", FCRect(336, 268, 464, 332), lastFrame);
    loop.note("sprite " + std::to_string(input) + " " + std::to_string(lastFrame));
}

} // namespace soak
