// The sample game's naming scene, in the second scenario DLL: the name-entry screen asks the
// player's name once (later runs find it in the save data); on the screen the heroine asks
// in the message window what the player would be called, the text-input box under her
// question takes the answer, and she greets the player by it until the click.

#include "demo/common/SampleScene.h"

#include "shell/client/FCDesertClient.h"
#include "shell/client/FCNameEntryRequest.h"

#include "engine/input/FCTextInputRequest.h"

#include "engine/host/FCOasys.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/text/FCPrintArea.h"

#include <string>

namespace {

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

// A line in the message window, in place of the one before.
void say(FCPrintArea& area, FCLayerViewport& stage, const char* line)
{
    area.clear(FCPrintArea::clearUpdate);
    area.print(line, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    stage.compose(1);
}

// What the heroine calls the player, asked in the text-input box under her question (the
// given name proposed, and kept when the box is cancelled); the box's answer in answer.
FCString askCalledName(FCOasys* host, FCLayerViewport& stage, const FCString& given, LRESULT& answer)
{
    FCTextInputRequest request = {&stage, sample::nameBox, given, 0, sample::nameBoxFontHeight, 0};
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

    if (FCLayerViewport* screen = sample::openScreen(scenario)) {
        FCLayerViewport& stage = *screen;
        sample::placePicture8(stage, sample::pictureLayer, "day.mcg", 0, 0, FCLayerSurface::keyNone);
        stage.showLayer(sample::pictureLayer, 0, -1);
        sample::placePicture8(stage, sample::heroineLayer, "heroine8.mcg", sample::heroine8X, sample::heroine8Y, 0);
        stage.showLayer(sample::heroineLayer, 0, -1);
        sample::showPicture(stage, sample::windowLayer, "window.png", sample::windowX, sample::windowY);
        sample::openTextLayer(stage, sample::textLayer);
        FCPrintArea area;
        sample::setUpLayerText(area, scenario, stage, sample::textLayer, sample::textX, sample::textY,
            sample::textWidth, sample::textHeight, sample::textSize);
        say(area, stage, sample::namingQuestion);
        LRESULT answer = 0;
        const FCString called = askCalledName(host, stage, names.m_givenKanji, answer);
        sample::trace(scenario, ("naming called " + std::string(called.text()) + " answer " + std::to_string(answer)).c_str());
        FCString greeting("ようこそ、");
        greeting.append(called).append("さん。");
        say(area, stage, greeting.text());
        const int input = sample::waitClick(area, stage, sample::textSize);
        sample::trace(scenario, ("naming input " + std::to_string(input)).c_str());
        sample::clearScene(stage);
    } else {
        sample::trace(scenario, "naming no screen");
    }
    scenario->m_nextEntry = "epilogue";
}
