// The sample game's second scenario DLL: the first chapter on the screen (the place by day
// dissolved in, the heroine's keyed 8-bit picture wiped in, her voiced line over the message
// window, which waits for the click, and her next line of two pages); the pictures after it
// live in ScenePictures.cpp, the naming in Naming.cpp, the choice in SceneChoice.cpp and the
// ending in SceneEnding.cpp.

#include "demo/common/SampleScene.h"

#include "engine/layers/FCLayerViewport.h"

#include <string>

namespace {

// The stage's spot pixels as composed in its view and as the screen shows them.
std::string readBack(FCLayerViewport& stage)
{
    std::string composed, shown;
    for (const sample::StageSpot& spot : sample::stageSpots) {
        composed += " " + sample::composedAt(stage, spot.x, spot.y);
        shown += " " + sample::shownAt(stage, spot.x, spot.y);
    }
    return "composed" + composed + " shown" + shown;
}

// The chapter's line, printed into a text layer over the whole stage above its message
// window, composed and read back; then its voice to the end and the click wait with its
// mark. The wait's input code in input, and whether the voice ended in spoken.
std::string printLine(FCScenario* scenario, FCLayerViewport& stage, int& input, bool& spoken)
{
    // The message window, a PNG whose alpha lets the stage show through.
    sample::showPicture(stage, sample::windowLayer, "window.png", sample::windowX, sample::windowY);
    sample::openTextLayer(stage, sample::textLayer);
    FCPrintArea area;
    sample::setUpLayerText(area, scenario, stage, sample::textLayer, sample::textX, sample::textY, sample::textWidth,
        sample::textHeight, sample::textSize);
    area.print(sample::textLine, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    stage.compose(1);
    const std::string shown =
        "window " + sample::pixelsAt(stage, sample::windowSpot.x, sample::windowSpot.y) + sample::textShown(stage, area);
    spoken = sample::speak(scenario, "voice01.wav");
    input = sample::waitClick(area, stage, sample::textSize);
    return shown;
}

// The long line's page wait tells what the screen shows of its first page.
struct PageRead {
    FCScenario* scenario;
    FCLayerViewport* stage;
    const FCPrintArea* area;
};
const PageRead* g_pageRead = nullptr;   // while the long line prints

class PageReadScope {
public:
    explicit PageReadScope(const PageRead& read) { g_pageRead = &read; }
    ~PageReadScope() { g_pageRead = nullptr; }
    PageReadScope(const PageReadScope&) = delete;
    PageReadScope& operator=(const PageReadScope&) = delete;
};

int readPageThenWait(FCHitretDataContainer* data)
{
    sample::showPage(data);
    if (g_pageRead != nullptr) {
        const std::string shown = sample::textShown(*g_pageRead->stage, *g_pageRead->area);
        sample::trace(g_pageRead->scenario, ("chapter1 page" + shown).c_str());
    }
    return FCHitret::defaultProc(data);
}

// Her next line in place of the first: two pages, the first waited for in the print, the
// second after it. The input code of the wait after its end.
int printLongLine(FCScenario* scenario, FCLayerViewport& stage)
{
    FCPrintArea area;
    sample::setUpLayerText(area, scenario, stage, sample::textLayer, sample::textX, sample::textY, sample::textWidth,
        sample::textHeight, sample::textSize);
    area.clear(FCPrintArea::clearUpdate);
    {
        const PageRead read = {scenario, &stage, &area};
        PageReadScope scope(read);
        area.m_hitret.m_procedure = readPageThenWait;
        area.print(sample::longLine, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    }
    area.m_hitret.m_procedure = sample::showPageThenWait;
    stage.compose(1);
    return sample::waitClick(area, stage, sample::textSize);
}

} // namespace

SAMPLE_EXPORT void __cdecl chapter1(FCScenario* scenario)
{
    std::string line = "chapter1 after ";
    line += scenario->m_stringRegisters.item(sample::strChapter)->text();
    sample::trace(scenario, line.c_str());

    if (FCLayerViewport* screen = sample::openScreen(scenario)) {
        FCLayerViewport& stage = *screen;
        sample::placePicture8(stage, sample::pictureLayer, "day.mcg", 0, 0, FCLayerSurface::keyNone);
        stage.showLayer(sample::pictureLayer, 40, 16);   // dissolved in, in blocks of 32 pixels
        sample::placePicture8(stage, sample::heroineLayer, "heroine8.mcg", sample::heroine8X, sample::heroine8Y, 0);
        stage.showLayer(sample::heroineLayer, 11, -1);   // wiped in from the left
        sample::trace(scenario, ("chapter1 stage " + readBack(stage)).c_str());
        int input = 0;
        bool spoken = false;
        sample::trace(scenario, ("chapter1 text " + printLine(scenario, stage, input, spoken)).c_str());
        sample::trace(scenario, spoken ? "chapter1 voice ended" : "chapter1 voice silent");
        sample::trace(scenario, ("chapter1 text input " + std::to_string(input)).c_str());
        sample::trace(scenario, ("chapter1 long input " + std::to_string(printLongLine(scenario, stage))).c_str());
        sample::clearScene(stage);
    } else {
        sample::trace(scenario, "chapter1 no stage");
    }
    *scenario->m_stringRegisters.item(sample::strChapter) = "第一章";
    scenario->m_nextEntry = "pictures";
}
