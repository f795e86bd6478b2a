// The soak loop's movies: one in an AVI view of the stage played through MCI to its end,
// which presses the space key for it, and, when the settings ask for it, one played over
// the game window by the client window through DirectShow to its end, which clicks the game
// on. Wine's DirectShow keeps about 110 handles (registry keys), a thread and some memory of
// every filter graph that a file was rendered into, however the graph is released, so a
// long run leaves it out unless asked.

#include "soak/scenario/SoakScenes.h"

#include "demo/common/SampleScene.h"

#include "shell/client/FCDesertClient.h"
#include "shell/client/FCMovieRequest.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/movie/FCAviView.h"

namespace soak {

namespace {

std::string playOnClient(Loop& loop)
{
    HWND client = loop.host->m_hostWindow.getHandle();
    FCMovieRequest request = {loop.scenario, FCString(movieFile), 192, 0, FCRect()};
    LRESULT answer = 0;
    const int input = sample::runToItsClick(
        loop.host,
        [&] {
            answer = SendMessageA(client, FCDesertClient::msgMoviePlay, 0, reinterpret_cast<LPARAM>(&request));
            return answer == 0;
        },
        [&] { SendMessageA(client, FCDesertClient::msgMovieStop, 0, 0); });
    return std::to_string(answer) + " " + std::to_string(input);
}

std::string playInView(Loop& loop)
{
    const char* const name = "soak avi";
    FCWindowRequest request(loop.host);
    request.create(name, FCOasys::aviViewTypeId, "soak stage", 1, FCRect(560, 40, 760, 200), movieFile, 20, 10);
    if (request.m_created == nullptr || request.m_created->getTypeId() != FCOasys::aviViewTypeId)
        return "none";
    HWND view = request.m_created->getHandle();
    const int input = sample::runToItsClick(
        loop.host,
        [&] {
            SendMessageA(view, FCAviView::msgPlay, 0, 0);
            return true;
        },
        [&] { SendMessageA(view, FCAviView::msgStop, 0, 0); });
    loop.scenario->removeWindow(name);
    return std::to_string(input);
}

} // namespace

void runMovies(Loop& loop)
{
    if (setting(keyDirectShow, 0) != 0)
        loop.note("movie " + playOnClient(loop));
    loop.note("avi " + playInView(loop));
}

} // namespace soak
