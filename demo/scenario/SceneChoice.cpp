// The sample game's choice: a question with its voice in the message window over two panels
// on the place at dusk, with a MIDI melody; a click on a panel answers it, the panel under
// the pointer lights up, and the answer is kept in the registers that the save data holds.

#include "demo/common/SampleScene.h"

#include "engine/host/FCOasys.h"
#include "engine/layers/FCLVMouseInput.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/layers/FCProxyLayerViewport.h"

#include "graphics/surface/UxLayerVSurface.h"

#include "core/Diagnostic.h"

#include <string>

namespace {

using namespace sample;

// The panels' layer: index 0 its key, 1 and 2 the panels, 3 their rims.
enum : BYTE { panelKey, firstPanel, secondPanel, panelRim };

RGBQUAD quad(sampleart::Rgb colour)
{
    return RGBQUAD{colour.blue, colour.green, colour.red, 0};
}

// The panels of both answers, lit or not, in an 8-bit layer over the place.
void drawPanels(FCLayerViewport& stage)
{
    stage.registerLayer(panelLayer, stageWidth, stageHeight, 0, 0, stageWidth, stageHeight, 0, 0, stageWidth,
        stageHeight, 0, 0, panelKey, choicePanelLevel, -1, 0);
    UxLayerVSurface8* panels = stage.m_layers[panelLayer].m_content.surface8();
    panels->fill(panelKey, nullptr);
    for (int answer = choiceFirst; answer <= choiceSecond; ++answer) {
        FCRect panel = choicePanel(answer);
        panels->fill(panelRim, &panel);
        panel.adjust(choicePanelRimWidth, choicePanelRimWidth, -choicePanelRimWidth, -choicePanelRimWidth);
        panels->fill(static_cast<unsigned>(answer == choiceFirst ? firstPanel : secondPanel), &panel);
    }
}

// Lights the panel of an answer (none for 0), through the layer's colour table.
void lightPanel(FCLayerViewport& stage, int lit)
{
    const RGBQUAD table[4] = {{0, 0, 0, 0}, quad(lit == choiceFirst ? choicePanelLit : choicePanelColour),
        quad(lit == choiceSecond ? choicePanelLit : choicePanelColour), quad(choicePanelRim)};
    FCLayerSurface& layer = stage.m_layers[panelLayer];
    layer.m_content.setPaletteEntries(table, 0, 4);
    layer.m_palette.fillFrom(layer.m_content);
    stage.redrawLayer(panelLayer, 1);
}

int answerAt(int x, int y)
{
    for (int answer = choiceFirst; answer <= choiceSecond; ++answer) {
        if (choicePanel(answer).contains(x, y))
            return answer;
    }
    return 0;
}

void printAt(FCPrintArea& area, int x, int y, const char* text)
{
    area.setArea(x, y, stageWidth - x - 40, 2 * choiceTextSize);
    area.home();
    area.print(text, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
}

// Takes the screen's mouse input as long as a click wait: the panel clicked, or the given
// answer when the time runs out; the panel under the pointer is lit meanwhile.
int waitForAnswer(FCScenario* scenario, FCLayerViewport& stage, int answer)
{
    const int tenths = clickWaitTenths();
    const DWORD start = GetTickCount();
    HANDLE waits[2] = {scenario->m_host->m_exitEvent.handle(), stage.m_inputEvent.handle()};
    int lit = 0;
    for (;;) {
        const DWORD waited = GetTickCount() - start;
        const DWORD left = tenths < 0 ? INFINITE : DWORD(tenths) * 100 > waited ? DWORD(tenths) * 100 - waited : 0;
        const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, left);
        if (woken == WAIT_OBJECT_0)
            throw ExitScenarioException();
        if (woken != WAIT_OBJECT_0 + 1)
            return answer;
        stage.m_inputEvent.reset();
        FCLVMouseInput input;
        while (stage.popInput(input)) {
            const int at = answerAt(input.m_x, input.m_y);
            if (input.m_kind == FCLVMouseInput::kindLeftDown && at != 0)
                return at;
            if (input.m_kind == FCLVMouseInput::kindMove && at != lit)
                lightPanel(stage, lit = at);
        }
    }
}

// The screen's input, taken only while the choice waits.
class ChoiceInput {
public:
    explicit ChoiceInput(FCLayerViewport& stage) : m_stage(stage)
    {
        m_stage.clearInput();
        m_stage.m_inputEnabled = 1;
    }
    ~ChoiceInput()
    {
        m_stage.m_inputEnabled = 0;
        m_stage.clearInput();
    }
    ChoiceInput(const ChoiceInput&) = delete;
    ChoiceInput& operator=(const ChoiceInput&) = delete;

private:
    FCLayerViewport& m_stage;
};

// The pointer that shows over the choice: over the screen's output window when it is
// scaled, over the screen when not; "NAME own" for a cursor of the game's, "NAME arrow" for
// the system's, " none" for no cursor.
std::string pointerOver(FCLayerViewport& stage)
{
    const FCWindow& window =
        stage.m_outputWindow != nullptr ? static_cast<const FCWindow&>(*stage.m_outputWindow) : stage;
    const HCURSOR cursor = window.getCursor().getHandle();
    const char* kind = cursor == nullptr ? "none" : cursor == LoadCursorA(nullptr, IDC_ARROW) ? "arrow" : "own";
    return std::string(window.getCursorName().text()) + " " + kind;
}

} // namespace

SAMPLE_EXPORT void __cdecl epilogue(FCScenario* scenario)
{
    FCLayerViewport* screen = openScreen(scenario);
    if (screen == nullptr) {
        trace(scenario, "epilogue no screen");
        scenario->m_nextEntry = "ending";
        return;
    }
    FCLayerViewport& stage = *screen;
    placePicture8(stage, pictureLayer, "dusk.mcg", 0, 0, FCLayerSurface::keyNone);
    stage.showLayer(pictureLayer, 40, 16);
    showPicture(stage, windowLayer, "window.png", windowX, windowY);
    drawPanels(stage);
    lightPanel(stage, 0);
    stage.showLayer(panelLayer, 0, -1);
    openTextLayer(stage, textLayer);
    FCPrintArea area;
    setUpLayerText(area, scenario, stage, textLayer, textX, textY, textWidth, textHeight, choiceTextSize);
    area.print(choiceQuestion, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    FCPrintArea answers;
    setUpLayerText(answers, scenario, stage, textLayer, 0, 0, stageWidth, stageHeight, choiceTextSize);
    for (int answer = choiceFirst; answer <= choiceSecond; ++answer) {
        const FCRect panel = choicePanel(answer);
        printAt(answers, panel.left() + 40, panel.top() + (panel.height() - choiceTextSize) / 2, choiceAnswers[answer - 1]);
    }
    stage.compose(1);
    const StageSpot first = choicePanelCentre(choiceFirst), second = choicePanelCentre(choiceSecond);
    int& answer = *scenario->m_registers.item(regAnswer);
    {
        const ChoiceInput input(stage);
        trace(scenario, ("epilogue choice " + pixelsAt(stage, first.x, first.y) + " " + pixelsAt(stage, second.x, second.y)
            + " pointer " + pointerOver(stage)).c_str());
        const MidiPiece theme(scenario, "theme.mid");
        const bool spoken = speak(scenario, "voice02.wav");
        // The answer made last time, brought by the save data, stands when nobody clicks.
        answer = waitForAnswer(scenario, stage, answer == choiceSecond ? choiceSecond : choiceFirst);
        *scenario->m_stringRegisters.item(strAnswer) = choiceAnswers[answer - 1];
        trace(scenario, (std::string(spoken ? "epilogue voice ended" : "epilogue voice silent") + " answer "
            + std::to_string(answer) + " " + choiceAnswers[answer - 1] + " se "
            + playSystemSound(scenario, seChoiceSlot)).c_str());
    }

    // The answer and the farewell, voiced, until the click.
    stage.unregisterLayer(panelLayer, 0);
    answers.m_area = FCRect(0, 0, stageWidth, stageHeight);
    answers.clear(FCPrintArea::clearUpdate);
    area.clear(FCPrintArea::clearUpdate);
    area.print((std::string("「") + choiceAnswers[answer - 1] + "」に決めました。\n").c_str(), nullptr, nullptr, nullptr,
        FCPrintArea::printUpdate);
    area.print(farewell, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    stage.compose(1);
    const bool farewellSpoken = speak(scenario, "voice03.mp3");
    const int input = waitClick(area, stage, choiceTextSize);
    trace(scenario, (std::string(farewellSpoken ? "epilogue farewell ended" : "epilogue farewell silent")
        + " input " + std::to_string(input)).c_str());
    clearScene(stage);
    scenario->m_nextEntry = "ending";
}
