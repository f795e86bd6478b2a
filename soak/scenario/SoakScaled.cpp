// The soak loop's scaled view: the main frame is asked to restore its window, which hands
// the window configuration to the main layer viewport, and the frame is sized so that the
// output window scales the view; each loop another size.

#include "soak/scenario/SoakScenes.h"

#include "shell/client/FCDesertClient.h"

#include "engine/host/FCOasys.h"
#include "engine/layers/FCLayerViewport.h"

namespace soak {

namespace {

const int clientSizes[][2] = {{1000, 750}, {640, 480}, {900, 675}, {800, 600}};

// The frame's size for a client area of that size.
void sizeFrame(HWND frame, HWND client, int width, int height)
{
    RECT outer = {}, inner = {};
    GetWindowRect(frame, &outer);
    GetClientRect(client, &inner);
    RECT frameClient = {};
    GetClientRect(frame, &frameClient);
    const int extraWidth = (outer.right - outer.left) - frameClient.right;
    const int extraHeight = (outer.bottom - outer.top) - frameClient.bottom;
    SetWindowPos(frame, nullptr, 0, 0, extraWidth + width, extraHeight + height, SWP_NOMOVE | SWP_NOZORDER);
}

} // namespace

std::string showScaledAt(FCOasys* host, FCLayerViewport& stage, int width, int height)
{
    HWND client = host->m_hostWindow.getHandle();
    SendMessageA(client, FCDesertClient::msgRestore, 0, 0);
    for (int waited = 0; stage.m_outputWindow == nullptr && waited < 10000; waited += 20)
        Sleep(20);
    sizeFrame(GetParent(client), client, width, height);
    RECT shown = {};
    if (stage.m_outputWindow != nullptr)
        GetClientRect(stage.outputHwnd(), &shown);
    return "scaled " + std::to_string(stage.m_magnifyMode) + " " + std::to_string(shown.right) + "x"
        + std::to_string(shown.bottom);
}

void showScaled(Loop& loop, FCLayerViewport& stage)
{
    const int* size = clientSizes[loop.variant(4)];
    loop.note(showScaledAt(loop.host, stage, size[0], size[1]));
}

} // namespace soak
