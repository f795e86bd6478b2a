// The soak loop's input windows: the name-entry screen, whose four fields the player types
// into with Enter after each (the last Enter accepts), and the text-input box over the
// stage, typed into and accepted with Enter. Both run on the main thread at the client
// window's hands.

#include "soak/scenario/SoakPlayer.h"
#include "soak/scenario/SoakScenes.h"

#include "shell/client/FCDesertClient.h"
#include "shell/client/FCNameEntryRequest.h"

#include "engine/host/FCOasys.h"
#include "engine/input/FCTextInputRequest.h"
#include "engine/layers/FCLayerViewport.h"

namespace soak {

void runInput(Loop& loop, FCLayerViewport& stage)
{
    HWND client = loop.host->m_hostWindow.getHandle();
    FCNameEntryRequest names = {FCString("山田"), FCString("やまだ"), FCString("太郎"), FCString("たろう")};
    {
        const EditAnswerer player(client, "名前");
        SendMessageA(client, FCDesertClient::msgNameEntry, reinterpret_cast<WPARAM>(&names), 0);
    }
    *loop.scenario->m_stringRegisters.item(strPlayerName) = names.m_familyKanji;

    FCTextInputRequest request = {&stage, FCRect(40, 300, 360, 332), FCString("呼び名"), 0, 24, 0};
    LRESULT answer = 0;
    {
        const EditAnswerer player(client, "ハナ");
        answer = SendMessageA(client, FCDesertClient::msgTextInput, reinterpret_cast<WPARAM>(&request), 0);
    }
    *loop.scenario->m_stringRegisters.item(strCalledName) = request.m_text;
    loop.note(std::string("names ") + names.m_familyKanji.text() + names.m_givenKana.text() + " input "
        + std::to_string(answer) + " " + request.m_text.text());
}
} // namespace soak
