// The sample game's ending: a short movie over the whole game window, then the end.

#include "demo/common/SampleScene.h"

#include "shell/client/FCDesertClient.h"
#include "shell/client/FCMovieRequest.h"

#include "engine/host/FCOasys.h"

#include <string>

namespace {

// Plays the movie over the whole game window and waits, 10 s at most, for its end, which
// the client window turns into a click on the main window. The wait is armed before the
// movie starts, so that even a movie that ends at once cannot slip past it. The movie
// window's answer (0 when it played), and the click's input code in input.
LRESULT playMovie(FCScenario* scenario, const char* file, int& input)
{
    FCOasys* host = scenario->m_host;
    FCMovieRequest request = {scenario, FCString(file), 256, 500, FCRect()};
    LRESULT answer = 0;
    input = sample::runToItsClick(
        host,
        [&] {
            answer = SendMessageA(host->m_hostWindow.getHandle(), FCDesertClient::msgMoviePlay, 0,
                reinterpret_cast<LPARAM>(&request));
            return answer == 0;
        },
        [&] { SendMessageA(host->m_hostWindow.getHandle(), FCDesertClient::msgMovieStop, 0, 0); });
    return answer;
}

} // namespace

SAMPLE_EXPORT void __cdecl ending(FCScenario* scenario)
{
    int input = 0;
    const LRESULT answer = playMovie(scenario, "movie01.avi", input);
    sample::trace(scenario, ("ending movie " + std::to_string(answer) + " input " + std::to_string(input)).c_str());
    sample::closeScreen(scenario);
    scenario->m_nextEntry = "";   // the end of the game
}
