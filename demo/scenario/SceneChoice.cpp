// The sample game's choice: a question with its voice over two boxes and a MIDI melody,
// answered by a click on a click map, and the answer kept in the registers that the save
// data holds.

#include "demo/common/SampleScene.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/viewport/FCViewport.h"

#include "core/Diagnostic.h"

#include <string>

namespace {

using namespace sample;

// On the window thread: a press on a box answers it.
void onChoiceMouse(FCClickMap* map, UINT message, int region)
{
    if (message == WM_LBUTTONDOWN && (region == choiceFirst || region == choiceSecond))
        map->postResult(region);
}

// The region image, whose indexes are the boxes' colours: it is drawn as the boxes.
void buildMap(FCClickMap& map, FCViewport& view)
{
    map.m_image.create(choiceMapWidth, choiceMapHeight, choiceBackground);
    const FCRect first(0, 0, choiceMapWidth, choiceBoxHeight);
    const FCRect second(0, choiceMapHeight - choiceBoxHeight, choiceMapWidth, choiceMapHeight);
    map.m_image.fill(choiceFirst, &first);
    map.m_image.fill(choiceSecond, &second);
    map.m_x = choiceMapX;
    map.m_y = choiceMapY;
    map.m_ignoreZero = 1;
    map.m_callback = onChoiceMouse;
    // What the map covers comes back when it is hidden.
    map.m_backup.create(choiceMapWidth, choiceMapHeight, choiceBackground);
    view.m_surface.blt(&map.m_backup, 0, 0, choiceMapX, choiceMapY, choiceMapWidth, choiceMapHeight,
        FCVSurface::keyNone);
    map.m_backupValid = 1;
    map.m_image.blt(&view.m_surface, choiceMapX, choiceMapY, 0, 0, choiceMapWidth, choiceMapHeight, choiceBackground);
}

void setUpText(FCPrintArea& area, FCScenario* scenario, FCViewport& view)
{
    area.attach(&view);
    area.m_background = choiceBackground;
    area.m_glyphMode = 1;
    area.m_paletteBase = 0x10;   // colour pair 1
    area.m_textColours[1] = colorRef(textColour);   // a COLORREF: 0x00BBGGRR
    area.setFont(choiceTextSize, FW_NORMAL, 0, -1, -1, nullptr);
    area.m_hitret.m_data.m_host = scenario->m_host;
    area.m_hitret.m_data.m_window = &view;
}

void printAt(FCPrintArea& area, int x, int y, const char* text)
{
    area.setArea(x, y, stageWidth - x - 40, 2 * choiceTextSize);
    area.home();
    area.print(text, nullptr, nullptr, nullptr, 0);
}

void repaint(FCViewport& view)
{
    view.invalidate(nullptr, FALSE);
    view.update();
}

// Waits on the map as long as a click wait: the box clicked, or the given answer when the
// time runs out.
int waitForAnswer(FCScenario* scenario, FCClickMap& map, int answer)
{
    const int tenths = clickWaitTenths();
    HANDLE waits[2] = {scenario->m_host->m_exitEvent.handle(), map.m_resultEvent.handle()};
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, tenths < 0 ? INFINITE : DWORD(tenths) * 100);
    if (woken == WAIT_OBJECT_0)
        throw ExitScenarioException();
    FCCriticalSectionLock lock(map.m_resultLock);
    int clicked = 0;
    return map.m_results.popHead(clicked) ? clicked : answer;
}

} // namespace

SAMPLE_EXPORT void __cdecl epilogue(FCScenario* scenario)
{
    FCWindowRequest request(scenario->m_host);
    request.create("choice", FCOasys::viewportTypeId, "", 1, FCRect(0, 0, stageWidth, stageHeight), nullptr, 0, 0);
    FCVWin* made = request.m_created;
    if (made == nullptr || made->getTypeId() != FCOasys::viewportTypeId) {
        trace(scenario, "epilogue no choice");
        scenario->m_nextEntry = "ending";
        return;
    }
    FCViewport& view = *static_cast<FCViewport*>(made);
    const RGBQUAD colours[3] = {choiceColour(choiceBackground), choiceColour(choiceFirst), choiceColour(choiceSecond)};
    view.m_surface.setPaletteEntries(colours, 0, 3);
    view.m_surface.fill(choiceBackground, nullptr);

    FCClickMap map;
    buildMap(map, view);
    FCPrintArea area;
    setUpText(area, scenario, view);
    printAt(area, 40, 80, choiceQuestion);
    for (int answer = choiceFirst; answer <= choiceSecond; ++answer) {
        const StageSpot centre = choiceBoxCentre(answer);
        printAt(area, choiceMapX + 40, centre.y - choiceTextSize / 2, choiceAnswers[answer - 1]);
    }
    repaint(view);
    {
        FCCriticalSectionLock lock(view.m_clickMapLock);
        map.m_viewport = &view;
        view.m_clickMaps.addTail(&map, FCOwnership::borrowed);
    }
    const StageSpot first = choiceBoxCentre(choiceFirst), second = choiceBoxCentre(choiceSecond);
    // The boxes as the viewport's picture holds them, which its window paints from.
    trace(scenario, ("epilogue choice " + colourAt(view.m_surface, first.x, first.y) + " "
        + colourAt(view.m_surface, second.x, second.y)).c_str());
    const MidiPiece theme(scenario, "theme.mid");
    const bool spoken = speak(scenario, "voice02.wav");

    // The answer made last time, brought by the save data, stands when nobody clicks.
    int& answer = *scenario->m_registers.item(regAnswer);
    try {
        answer = waitForAnswer(scenario, map, answer == choiceSecond ? choiceSecond : choiceFirst);
    } catch (...) {
        FCCriticalSectionLock lock(view.m_clickMapLock);
        view.m_clickMaps.remove(&map, FCRemoval::destroyNode);
        throw;
    }
    {
        FCCriticalSectionLock lock(view.m_clickMapLock);
        view.m_clickMaps.remove(&map, FCRemoval::destroyNode);
    }
    map.hide();   // repaints through the window thread: not under the lock its mouse handling takes
    *scenario->m_stringRegisters.item(strAnswer) = choiceAnswers[answer - 1];
    trace(scenario, (std::string(spoken ? "epilogue voice ended" : "epilogue voice silent") + " answer "
        + std::to_string(answer) + " " + choiceAnswers[answer - 1]).c_str());

    // The answer and the farewell, voiced, until the click.
    printAt(area, 40, choiceMapY, (std::string("「") + choiceAnswers[answer - 1] + "」に決めました。").c_str());
    printAt(area, 40, choiceMapY + 2 * choiceTextSize, farewell);
    repaint(view);
    const bool farewellSpoken = speak(scenario, "voice03.mp3");
    const int input = waitClick(area, view);
    trace(scenario, (std::string(farewellSpoken ? "epilogue farewell ended" : "epilogue farewell silent")
        + " input " + std::to_string(input)).c_str());
    scenario->removeWindow("choice");
    scenario->m_nextEntry = "ending";
}
