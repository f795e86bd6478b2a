// The sample game's second scenario DLL: the interlude movie, the first chapter on its
// stage (a layer viewport with a sky and a keyed sprite drawn here, and a line of text that
// waits for the click) and the epilogue; the pictures after the first chapter live in
// ScenePictures.cpp.

#include "../common/SampleGame.h"

#include "shell/client/FCDesertClient.h"
#include "shell/client/FCMovieRequest.h"

#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/text/FCPrintArea.h"

#include "graphics/surface/UxLayerVSurface.h"

#include "core/Diagnostic.h"

#include <cstdio>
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
    HANDLE inputEvent = host->armInput(FCOasys::inputModeEnterEscape);
    LRESULT answer = SendMessageA(host->m_hostWindow.getHandle(), FCDesertClient::msgMoviePlay, 0,
        reinterpret_cast<LPARAM>(&request));
    input = FCOasys::inputTimedOut;
    HANDLE waits[2] = {host->m_exitEvent.handle(), inputEvent};
    DWORD woken = answer == 0 ? WaitForMultipleObjects(2, waits, FALSE, 10000) : WAIT_TIMEOUT;
    if (woken == WAIT_OBJECT_0 + 1) {
        input = shared::load(host->m_inputCode);
    } else {
        shared::store(host->m_inputArmed, 0);
        host->m_inputEvent.set();
    }
    SendMessageA(host->m_hostWindow.getHandle(), FCDesertClient::msgMovieStop, 0, 0);
    if (woken == WAIT_OBJECT_0)
        throw ExitScenarioException();
    return answer;
}

// The sky, band by band, into layer 0, which the request made 8-bit at the stage's size.
void drawSky(FCLayerViewport& stage)
{
    UxLayerVSurface8* sky = stage.m_layers[0].m_content.surface8();
    RGBQUAD table[256] = {};
    for (int band = 0; band < sample::skyBands; ++band)
        table[band] = sample::skyColour(band);
    sky->setPaletteEntries(table, 0, sample::skyBands);
    stage.m_layers[0].m_palette.fillFrom(stage.m_layers[0].m_content);
    for (int y = 0; y < sample::stageHeight; ++y) {
        const FCRect row(0, y, sample::stageWidth, y + 1);
        sky->fill(static_cast<unsigned>(sample::skyBandAt(y)), &row);
    }
    sky->invalidate(nullptr);
}

// The sprite in layer 1: an 8-bit picture keyed on index 0.
void drawSprite(FCLayerViewport& stage)
{
    const int size = sample::spriteSize;
    stage.registerLayer(1, size, size, 0, 0, size, size, sample::spriteX, sample::spriteY, size, size, 0, 0,
        sample::spriteKey, 16, -1, 0);
    UxLayerVSurface8* sprite = stage.m_layers[1].m_content.surface8();
    const RGBQUAD table[3] = {
        {0, 0, 0, 0}, sample::spriteColour(sample::spriteRed), sample::spriteColour(sample::spriteWhite)};
    sprite->setPaletteEntries(table, 0, 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            *sprite->pixelAddress(x, y) = static_cast<BYTE>(sample::spriteIndexAt(x, y));
    }
}

// The stage's spot pixels as composed in its view and as its window shows them.
std::string readBack(FCLayerViewport& stage)
{
    std::string composed, shown;
    HDC window = GetDC(stage.getHandle());
    for (const sample::StageSpot& spot : sample::stageSpots) {
        const BYTE* pixel = stage.m_surface.pixelAddress(spot.x, spot.y);
        const COLORREF painted = GetPixel(window, spot.x, spot.y);
        char text[32];
        std::snprintf(text, sizeof text, " %06x", unsigned(pixel[2] << 16 | pixel[1] << 8 | pixel[0]));
        composed += text;
        std::snprintf(text, sizeof text, " %06x",
            unsigned(GetRValue(painted) << 16 | GetGValue(painted) << 8 | GetBValue(painted)));
        shown += text;
    }
    ReleaseDC(stage.getHandle(), window);
    return "composed" + composed + " shown" + shown;
}

// One pixel of the stage, composed in its view and as its window shows it, 0x00RRGGBB.
std::string pixelsAt(FCLayerViewport& stage, int x, int y)
{
    const BYTE* pixel = stage.m_surface.pixelAddress(x, y);
    HDC window = GetDC(stage.getHandle());
    const COLORREF painted = GetPixel(window, x, y);
    ReleaseDC(stage.getHandle(), window);
    char text[64];
    std::snprintf(text, sizeof text, "composed %06x shown %06x", unsigned(pixel[2] << 16 | pixel[1] << 8 | pixel[0]),
        unsigned(GetRValue(painted) << 16 | GetGValue(painted) << 8 | GetBValue(painted)));
    return text;
}

// The chapter's line, printed into a text layer over the whole stage, composed, read back,
// then the click wait with its mark (20 s at most). The wait's input code in input.
std::string printLine(FCScenario* scenario, FCLayerViewport& stage, int& input)
{
    const int background = 0;
    stage.registerLayer(sample::textLayer, sample::stageWidth, sample::stageHeight, 0, 0, sample::stageWidth,
        sample::stageHeight, 0, 0, sample::stageWidth, sample::stageHeight, 0, 0, background, 16, -1, 0);
    FCLayerSurface& layer = stage.m_layers[sample::textLayer];
    UxLayerVSurface8* picture = layer.m_content.surface8();
    picture->setPixelMode(FCVSurface::modeGlyph);
    picture->fill(background, nullptr);
    stage.showLayer(sample::textLayer, 255, 16);

    FCPrintArea area;
    area.m_targetLayer = &layer;
    area.m_targetSurface = picture;
    area.m_background = background;
    area.m_glyphMode = 1;
    area.m_paletteBase = 0x10;                 // colour pair 1
    area.m_textColours[1] = sample::textColour;
    area.setFont(sample::textSize, FW_NORMAL, 0, -1, -1, nullptr);
    area.setArea(sample::textX, sample::textY, sample::stageWidth - 2 * sample::textX, 80);
    area.home();
    area.m_hitret.m_data.m_host = scenario->m_host;
    area.m_hitret.m_data.m_window = &stage;
    area.print(sample::textLine, nullptr, nullptr, nullptr, FCPrintArea::printUpdate);
    stage.compose(1);
    const std::string shown = pixelsAt(stage, sample::textSpotX, sample::textSpotY);
    input = area.m_hitret.wait(area.m_area, &stage, 200);
    return shown;
}

} // namespace

SAMPLE_EXPORT void __cdecl interlude(FCScenario* scenario)
{
    int input = 0;
    LRESULT answer = playMovie(scenario, "movie01.avi", input);
    sample::trace(scenario, ("interlude movie " + std::to_string(answer) + " input " + std::to_string(input)).c_str());
    scenario->m_nextEntry = "chapter1";
}

SAMPLE_EXPORT void __cdecl chapter1(FCScenario* scenario)
{
    std::string line = "chapter1 after ";
    line += scenario->m_stringRegisters.item(sample::strChapter)->text();
    sample::trace(scenario, line.c_str());

    // The stage: a layer viewport over the whole view, its sky composed and painted whole,
    // then the sprite shown over it.
    FCOasys* host = scenario->m_host;
    FCWindowRequest request(host);
    request.create("stage", FCOasys::layerViewportTypeId, "", 1, FCRect(0, 0, sample::stageWidth, sample::stageHeight),
        nullptr, 0, 0);
    FCVWin* made = request.m_created;
    if (made != nullptr && made->getTypeId() == FCOasys::layerViewportTypeId) {
        auto& stage = *static_cast<FCLayerViewport*>(made);
        shared::store(host->getLaunchInfo()->m_mainLayerViewport, &stage);
        drawSky(stage);
        stage.compose(1);
        drawSprite(stage);
        stage.showLayer(1, 11, -1);   // wiped in from the left
        sample::trace(scenario, ("chapter1 stage " + readBack(stage)).c_str());
        int input = 0;
        sample::trace(scenario, ("chapter1 text " + printLine(scenario, stage, input)).c_str());
        sample::trace(scenario, ("chapter1 text input " + std::to_string(input)).c_str());
        shared::store(host->getLaunchInfo()->m_mainLayerViewport, static_cast<FCLayerViewport*>(nullptr));
        scenario->removeWindow("stage");
    } else {
        sample::trace(scenario, "chapter1 no stage");
    }
    *scenario->m_stringRegisters.item(sample::strChapter) = "第一章";
    scenario->m_nextEntry = "pictures";
}

SAMPLE_EXPORT void __cdecl epilogue(FCScenario* scenario)
{
    sample::trace(scenario, "epilogue");
    scenario->m_nextEntry = "";   // the end of the game
}
