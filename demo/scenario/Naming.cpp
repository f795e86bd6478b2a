// The sample game's naming scene, in the second scenario DLL: the name-entry screen asks the
// player's name once (later runs find it in the save data), the text-input box over a card asks what the player would be called,
// and the card greets the player by that until the click.

#include "demo/common/SampleScene.h"

#include "shell/client/FCDesertClient.h"
#include "shell/client/FCNameEntryRequest.h"

#include "engine/input/FCTextInputRequest.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/text/FCPrintArea.h"

#include <string>

namespace {

const int cardTextLayer = 1;
const int cardTextX = 40, cardTextY = 280, cardTextSize = 32;

// Left alone as long as a click wait, the name-entry screen closes with the names it shows,
// and the text-input box with its text: their loops on the main thread take the close
// notice from the thread's queue.
class InputTimeOut {
public:
    InputTimeOut(HWND mainWindow, int tenths)
        : m_thread(GetWindowThreadProcessId(mainWindow, nullptr)), m_timer(nullptr)
    {
        if (tenths > 0)
            CreateTimerQueueTimer(&m_timer, nullptr, close, this, DWORD(tenths) * 100, 0, WT_EXECUTEONLYONCE);
    }
    ~InputTimeOut()
    {
        if (m_timer != nullptr)
            DeleteTimerQueueTimer(nullptr, m_timer, INVALID_HANDLE_VALUE);   // waits for a running close
    }
    InputTimeOut(const InputTimeOut&) = delete;
    InputTimeOut& operator=(const InputTimeOut&) = delete;

private:
    static void CALLBACK close(void* self, BOOLEAN)
    {
        PostThreadMessageA(static_cast<InputTimeOut*>(self)->m_thread, FCOasys::msgCloseModalLoops, 0, 0);
    }

    DWORD m_thread;   // the main thread, which runs the screen and the box
    HANDLE m_timer;   // owned; null without a time-out
};

// The greeting printed into a text layer of the card, then the click wait with its mark;
// answers the wait's input code.
int greet(FCScenario* scenario, FCLayerViewport& card, const FCString& greeting)
{
    sample::openTextLayer(card, cardTextLayer);
    FCPrintArea area;
    sample::setUpLayerText(area, scenario, card, cardTextLayer, cardTextX, cardTextY,
        sample::stageWidth - 2 * cardTextX, 80, cardTextSize);
    area.print(greeting.text(), nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    card.compose(1);
    return sample::waitClick(area, card);
}

// What the card calls the player, asked in the text-input box over it (the given name
// proposed, and kept when the box is cancelled); the box's answer in answer.
FCString askCalledName(FCOasys* host, FCLayerViewport& card, const FCString& given, LRESULT& answer)
{
    FCTextInputRequest request = {&card, FCRect(cardTextX, cardTextY - 60, cardTextX + 320, cardTextY - 28), given, 0,
        24, 0};
    InputTimeOut timeOut(host->m_hostWindow.getHandle(), sample::clickWaitTenths());
    answer = SendMessageA(host->m_hostWindow.getHandle(), FCDesertClient::msgTextInput,
        reinterpret_cast<WPARAM>(&request), 0);
    return answer == 1 ? request.m_text : given;
}

} // namespace

SAMPLE_EXPORT void __cdecl naming(FCScenario* scenario)
{
    FCOasys* host = scenario->m_host;
    FCNameEntryRequest names = {FCString("山田"), FCString("やまだ"), FCString("太郎"), FCString("たろう")};
    FCString& family = *scenario->m_stringRegisters.item(sample::strFamilyName);
    FCString& given = *scenario->m_stringRegisters.item(sample::strGivenName);
    std::string line;
    if (family.length() == 0) {
        // The name is asked once; the save data keeps it for the runs after.
        {
            InputTimeOut timeOut(host->m_hostWindow.getHandle(), sample::clickWaitTenths());
            SendMessageA(host->m_hostWindow.getHandle(), FCDesertClient::msgNameEntry, reinterpret_cast<WPARAM>(&names),
                0);
        }
        family = names.m_familyKanji;
        given = names.m_givenKanji;
        line = "naming name ";
        for (const FCString* name : {&names.m_familyKanji, &names.m_familyKana, &names.m_givenKanji, &names.m_givenKana})
            line += std::string(name->text()) + (name != &names.m_givenKana ? " " : "");
    } else {
        names.m_familyKanji = family;
        names.m_givenKanji = given;
        line = std::string("naming known ") + family.text() + " " + given.text();
    }
    sample::trace(scenario, line.c_str());

    FCWindowRequest request(host);
    request.create("name card", FCOasys::layerViewportTypeId, "", 1,
        FCRect(0, 0, sample::stageWidth, sample::stageHeight), nullptr, 0, 0);
    FCVWin* made = request.m_created;
    if (made != nullptr && made->getTypeId() == FCOasys::layerViewportTypeId) {
        auto& card = *static_cast<FCLayerViewport*>(made);
        LRESULT answer = 0;
        const FCString called = askCalledName(host, card, names.m_givenKanji, answer);
        sample::trace(scenario, ("naming called " + std::string(called.text()) + " answer " + std::to_string(answer)).c_str());
        FCString greeting("ようこそ、");
        greeting.append(called).append("さん。");
        const int input = greet(scenario, card, greeting);
        sample::trace(scenario, ("naming input " + std::to_string(input)).c_str());
        scenario->removeWindow("name card");
    } else {
        sample::trace(scenario, "naming no card");
    }
    scenario->m_nextEntry = "epilogue";
}
