// The soak loop's text: a page of glyphs in a layer of the stage that overflows its area, so
// that every full page waits for the click under the click mark, which the player answers;
// a second area in an 8-bit viewport, drawn through GDI with an edge and cells, linked to the
// first and cleared with it, that speaks its line and runs an animation while it prints.

#include "soak/scenario/SoakPlayer.h"
#include "soak/scenario/SoakScenes.h"

#include "demo/common/SampleScene.h"

#include "engine/anim/FCAnimationArea.h"
#include "engine/anim/FCAnimationFrameSet.h"
#include "engine/anim/FCAnimationScript.h"
#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/text/FCHitret.h"
#include "engine/viewport/FCViewport.h"

#include <vector>

namespace soak {

namespace {

const int textLayer = 3;
const char* const textViewName = "soak text view";
// Long enough for three pages of two lines of the glyph area.
const char* const pageText =
    "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所で"
    "ニャーニャー泣いていた事だけは記憶している。吾輩はここで始めて人間というものを見た。しかもあとで"
    "聞くとそれは書生という人間中で一番獰悪な種族であったそうだ。";

// The answers of the waits of the running text, in order.
std::vector<int> g_answers;

int answeredWait(FCHitretDataContainer* data)
{
    const int answer = FCHitret::defaultProc(data);
    g_answers.push_back(answer);
    return answer;
}

// A blinking square in the corner of the viewport, four frames to the end of its script.
struct Blink {
    Blink(FCViewport& view) : script("a{1,0}b{1,0}c{1,0}d", 1), sprite(&frames, &script, 0, 0),
        area(&view, &view.m_surface, FCRect(0, 0, 40, 40))
    {
        for (int frame = 0; frame < 4; ++frame) {
            FCVSurface square(16, 16, static_cast<unsigned>(frame + 1));
            frames.setFrame(frame, square, FCVSurface::keyNone);
        }
        area.m_sprites.addTail(&sprite, FCOwnership::borrowed);
    }
    FCAnimationFrameSet frames;
    FCAnimationScript script;
    FCAnimationContainer sprite;
    FCAnimationArea area;
};

std::string answersText()
{
    std::string text;
    for (int answer : g_answers)
        text += " " + std::to_string(answer);
    return text;
}

} // namespace

void runText(Loop& loop, FCLayerViewport& stage)
{
    g_answers.clear();
    sample::openTextLayer(stage, textLayer);
    FCPrintArea glyphs;
    sample::setUpLayerText(glyphs, loop.scenario, stage, textLayer, 40, 460, viewWidth - 80, 64, 24);
    glyphs.m_hitret.m_procedure = answeredWait;

    FCWindowRequest request(loop.host);
    request.create(textViewName, FCOasys::viewportTypeId, "soak stage", 1, FCRect(40, 40, 440, 200), nullptr, 0, 0);
    auto* view = static_cast<FCViewport*>(request.m_created);
    {
        const Clicker player(stage.getHandle());
        glyphs.print(pageText, nullptr, nullptr, nullptr, FCPrintArea::printUpdate | FCPrintArea::printWait);
        if (view != nullptr && view->getTypeId() == FCOasys::viewportTypeId) {
            const RGBQUAD colours[2] = {{60, 20, 20, 0}, {255, 255, 255, 0}};
            view->m_surface.setPaletteEntries(colours, 0, 2);
            FCPrintArea gdi;
            gdi.attach(view);
            gdi.m_background = 0;
            gdi.m_layoutFlags = FCPrintArea::layoutEdge | FCPrintArea::layoutCells;
            gdi.m_waveDevice = &loop.scenario->m_waveDevice;
            gdi.m_hitret.m_data.m_host = loop.host;
            gdi.m_hitret.m_data.m_window = view;
            gdi.m_hitret.m_procedure = answeredWait;
            gdi.setArea(0, 40, 400, 120);
            gdi.home();
            glyphs.m_linkedArea = &gdi;
            gdi.print("声のある行。", nullptr, voiceFiles[loop.variant(7)], nullptr, FCPrintArea::printUpdate);
            Blink blink(*view);
            gdi.print("動きのある行。", nullptr, nullptr, &blink.area, FCPrintArea::printUpdate | FCPrintArea::printWait);
            blink.area.stop(1);
            loop.scenario->m_waveDevice.stop(0);
            glyphs.clear(FCPrintArea::clearUpdate | FCPrintArea::clearLinked);
            glyphs.m_linkedArea = nullptr;
        }
    }
    loop.scenario->removeWindow(textViewName);
    glyphs.clear(FCPrintArea::clearUpdate);
    stage.unregisterLayer(textLayer, 1);
    *loop.scenario->m_registers.item(regLastInput) = g_answers.empty() ? 0 : g_answers.back();
    loop.note("text" + answersText());
}

} // namespace soak
