// The soak game's full load (entry "fullload", after the loops when the settings give it
// seconds): the engine at its limits all at once, measured. A layer viewport shown scaled in
// its output window holds 200 visible layers, each but the first with an overlay, which move
// every frame at 60 frames a second; popups run animation areas; all 64 channels play
// looping sounds of every format. The frames' compose-and-paint times, the wave device's
// queue and the input path's latency go to load.txt in the user folder.

#include "soak/scenario/SoakLoadProbes.h"
#include "soak/scenario/SoakScenes.h"

#include "engine/anim/FCAnimationArea.h"
#include "engine/anim/FCAnimationFrameSet.h"
#include "engine/anim/FCAnimationScript.h"
#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/viewport/FCPopupViewport.h"

#include "graphics/surface/FCVSurface24.h"
#include "graphics/surface/UxLayerVSurface.h"

#include "core/threads/SharedWord.h"

#include <cmath>
#include <iterator>
#include <memory>

namespace soak {

namespace {

const char* const stageName = "load stage";
const int spriteSide = 48;
const int popupCount = 4;
const double frameMs = 1000.0 / 60;
// 800 x 600 enlarged by 1.25 both ways, so the proportions stay and every frame goes through the
// scaling.
const int scaledWidth = 1000, scaledHeight = 750;

// The top left corner in view pixels and the step per frame. The entry at index i belongs to layer
// i + 1, since layer 0 is the ground and has none.
struct Sprite {
    int x, y, dx, dy;
};

// Layer 0 in bands; layers 1..199 small pictures over it, the odd ones 8-bit and keyed, the
// even ones 32-bit at level 12, each with an overlay behind or in front of its content.
std::vector<Sprite> fillLayers(FCLayerViewport& stage)
{
    UxLayerVSurface8* ground = stage.m_layers[0].m_content.surface8();
    const RGBQUAD colours[] = {{0, 0, 0, 0}, {40, 60, 120, 0}, {60, 120, 40, 0}, {150, 50, 50, 0}, {255, 255, 255, 0}};
    ground->setPaletteEntries(colours, 0, 5);
    // Twelve bands of 50 lines fill the 600 of the view, in colours 1, 2, 3 by turns.
    for (int band = 0; band < 12; ++band) {
        const FCRect rect(0, band * 50, viewWidth, band * 50 + 50);
        ground->fill(static_cast<unsigned>(1 + band % 3), &rect);
    }
    FCVSurface mark(16, 16, 4);
    std::vector<Sprite> sprites;
    for (int layer = 1; layer < FCLayerViewport::layerCount; ++layer) {
        // The remainders spread the sprites and keep each wholly inside the view, which the
        // bouncing in moveSprites relies on. Layer 100 starts at 3700 % 752 = 692 and 5300 % 552 =
        // 332, and moves by 2 and 1.
        const Sprite sprite = {(layer * 37) % (viewWidth - spriteSide), (layer * 53) % (viewHeight - spriteSide),
            1 + layer % 3, 1 + layer % 2};
        if (layer % 2 != 0) {
            stage.registerLayer(layer, spriteSide, spriteSide, 0, 0, spriteSide, spriteSide, sprite.x, sprite.y,
                spriteSide, spriteSide, 0, 0, 0, 16, -1, 0);
            UxLayerVSurface8* picture = stage.m_layers[layer].m_content.surface8();
            picture->setPaletteEntries(colours, 0, 5);
            picture->fill(0, nullptr);
            // Leaves a border of 8 pixels in index 0, the colour key given at registration. Odd
            // layers get only the indices 2 and 4 here, as layer % 4 is 1 or 3.
            const FCRect body(8, 8, 40, 40);
            picture->fill(static_cast<unsigned>(1 + layer % 4), &body);
        } else {
            // A layer number stays below 200, so both colour parts fit a byte and each even layer
            // has a colour of its own.
            FCVSurface24 picture(spriteSide, spriteSide);
            picture.fill(RGB(layer, 255 - layer, 128), nullptr);
            stage.registerLayer(layer, spriteSide, spriteSide, 0, 0, spriteSide, spriteSide, sprite.x, sprite.y,
                spriteSide, spriteSide, 0, 0, FCLayerSurface::keyNone, 12, -1, FCLayerViewport::register32Bit);
            stage.m_layers[layer].m_content.assign(picture);
        }
        const int visible8 = 0x80;
        stage.m_layers[layer].m_overlays.add(1, layer % 3 == 0 ? -1 : 1, visible8, 0, 0, mark, 0, 0, -1, -1, 4, 4, -1,
            -1);
        stage.showLayer(layer, 255, -1);
        // Pushed in layer order without gaps; moveSprites finds the layer from the index alone.
        sprites.push_back(sprite);
    }
    stage.redrawLayer(-1, 1);
    return sprites;
}

// Moves the first count sprites one step, bouncing at the view's edges; their old and new
// places become dirty.
void moveSprites(FCLayerViewport& stage, std::vector<Sprite>& sprites, size_t count)
{
    // Held over the whole pass, so that whoever composes under this lock sees all sprites before
    // the step or all after it. It is released on return, before runFrames composes.
    FCCriticalSectionLock lock(stage.m_compositorLock);
    for (size_t i = 0; i < count && i < sprites.size(); ++i) {
        Sprite& s = sprites[i];
        FCLayerSurface& layer = stage.m_layers[i + 1];
        // The old place must be marked before setRects changes m_dest, or the sprite would leave a
        // trail.
        stage.addDirtyRect(layer.m_dest);
        // The step is tested before it is taken, so a sprite never leaves the view: at x 751 with
        // dx 2 it would reach 753, past 752, so dx becomes -2 and x 749.
        if (s.x + s.dx < 0 || s.x + s.dx > viewWidth - spriteSide)
            s.dx = -s.dx;
        if (s.y + s.dy < 0 || s.y + s.dy > viewHeight - spriteSide)
            s.dy = -s.dy;
        s.x += s.dx;
        s.y += s.dy;
        layer.setRects(s.x, s.y, spriteSide, spriteSide, 0, 0);
        stage.addDirtyRect(layer.m_dest);
    }
}

// A popup whose client viewport runs an animation area without end.
struct AnimatedPopup {
    AnimatedPopup(FCOasys* host, int index) : name("load popup " + std::to_string(index)), script("0[abcd]", 0),
        sprite(&frames, &script, 0, 0)
    {
        FCWindowRequest request(host);
        // Each popup is 160 x 120, the size of the animation area below, with 20 pixels between
        // neighbours.
        request.create(name.c_str(), FCOasys::barePopupTypeId, "", 1,
            FCRect(40 + 180 * index, 620, 200 + 180 * index, 740), reinterpret_cast<const char*>(UINT_PTR(1)), 0, 0);
        // Giving up here or below leaves area null, which stop() allows for.
        if (request.m_created == nullptr || request.m_created->getTypeId() != FCOasys::popupTypeId)
            return;
        FCViewport* view = static_cast<FCPopupViewport*>(request.m_created)->client();
        if (view == nullptr)
            return;
        for (int frame = 0; frame < 4; ++frame) {
            FCVSurface square(24, 24, static_cast<unsigned>(frame + 2));
            frames.setFrame(frame, square, FCVSurface::keyNone);
        }
        area = std::make_unique<FCAnimationArea>(view, &view->m_surface, FCRect(0, 0, 160, 120));
        // The sprite is a member of this struct, so the area must not delete it.
        area->m_sprites.addTail(&sprite, FCOwnership::borrowed);
        area->start(1, nullptr, nullptr);
    }
    // The area draws into the surface of the popup's client viewport, so it is stopped and
    // destroyed before the window is removed.
    void stop(FCScenario* scenario)
    {
        if (area != nullptr)
            area->stop(0);
        area.reset();
        scenario->removeWindow(name.c_str());
    }
    std::string name;
    FCAnimationFrameSet frames;
    FCAnimationScript script;
    FCAnimationContainer sprite;
    // Declared last and so destroyed first, while the sprite, frames and script it uses still
    // exist.
    std::unique_ptr<FCAnimationArea> area;
};

// Loads every channel before starting the first, so that opening and decoding files does not
// stagger the starts. The eight files repeat in turn: channel 13 gets file 5, voice-adpcm.v.
void playAllChannels(FCWaveDevice& device)
{
    const char* const files[] = {"voice-pcm.wav", "voice-adpcm.wav", "voice.mp3", "voice.ogg", "voice-pcm.v",
        "voice-adpcm.v", "voice-ogg.v", musicFile};
    for (int channel = 0; channel < FCWaveDevice::channelCount; ++channel) {
        device.load(channel, files[channel % std::size(files)], FCWaveChannel::loopFlag, 0, -1, 20, nullptr, 0, 0, 0,
            0);
        device.m_channels[channel].setVolume(24, 24);
    }
    for (int channel = 0; channel < FCWaveDevice::channelCount; ++channel)
        device.play(channel, true);
}

// Kernel and user time the thread has used since it began, in units of 100 ns; only the difference
// of two readings measures a span. A failed query gives 0.
int64_t threadCpu100ns(HANDLE thread)
{
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(thread, &created, &ended, &kernel, &user))
        return 0;
    auto ticks = [](const FILETIME& time) { return int64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime; };
    return ticks(kernel) + ticks(user);
}

// Frames at 60 a second for seconds, moving count sprites each: their compose-and-paint
// times, and how many missed their frame's time.
std::string runFrames(FCLayerViewport& stage, std::vector<Sprite>& sprites, size_t count, int seconds)
{
    Timings frames;
    int late = 0;
    const double start = nowMs();
    for (long frame = 0; nowMs() - start < seconds * 1000.0; ++frame) {
        const double begun = nowMs();
        moveSprites(stage, sprites, count);
        stage.compose(1);
        const double spent = nowMs() - begun;
        frames.ms.push_back(spent);
        late += spent > frameMs;
        // Counted from the start of the run, not from the previous frame, so that errors in Sleep
        // do not add up. After a slow frame the next ones follow without sleeping until they have
        // caught up.
        const double next = start + (frame + 1) * frameMs;
        if (nowMs() < next)
            Sleep(DWORD(next - nowMs()));
    }
    return std::to_string(count) + " moving: " + frames.summary() + ", over a frame (16.7 ms) " + std::to_string(late);
}

} // namespace

void runFullLoad(FCScenario* scenario, int seconds)
{
    FCOasys* host = scenario->m_host;
    FCWindowRequest request(host);
    request.create(stageName, FCOasys::layerViewportTypeId, "", 1, FCRect(0, 0, viewWidth, viewHeight), nullptr, 0, 0);
    if (request.m_created == nullptr || request.m_created->getTypeId() != FCOasys::layerViewportTypeId) {
        sample::appendLine(scenario, loadFile, "no stage");
        return;
    }
    auto& stage = *static_cast<FCLayerViewport*>(request.m_created);
    // Makes the stage the main layer viewport for the rest of the engine; it has to be withdrawn
    // before the window goes.
    shared::store(host->getLaunchInfo()->m_mainLayerViewport, &stage);
    sample::appendLine(scenario, loadFile, showScaledAt(host, stage, scaledWidth, scaledHeight).c_str());
    std::vector<Sprite> sprites = fillLayers(stage);
    sample::appendLine(scenario, loadFile, ("layers " + std::to_string(stage.m_priorityList.count())).c_str());

    std::vector<std::unique_ptr<AnimatedPopup>> popups;
    for (int i = 0; i < popupCount; ++i)
        popups.push_back(std::make_unique<AnimatedPopup>(host, i));
    FCWaveDevice& device = scenario->m_waveDevice;
    if (device.m_devicePresent)
        playAllChannels(device);
    shared::store(stage.m_inputEnabled, 1);
    // Sleep otherwise wakes at the system timer's coarser ticks, which can be nearly a whole frame
    // long. Paired with timeEndPeriod below.
    timeBeginPeriod(1);
    const int64_t workerBefore = threadCpu100ns(device.m_thread.handle());
    const double loadStart = nowMs();
    std::string frames, queue, input;
    {
        // The probes live only in this block: they cover the frame runs, are asked for their
        // summaries while alive, and are gone before the sound and the stage are taken down.
        const QueueProbe queueProbe(device);
        const InputProbe inputProbe(stage, stage.outputHwnd(), viewWidth / 2, viewHeight / 2);
        // One half moves all 199 sprites, the other only 20; an odd second goes to the latter, so
        // 5 seconds split into 2 and 3.
        frames = runFrames(stage, sprites, sprites.size(), seconds / 2) + "; "
            + runFrames(stage, sprites, 20, seconds - seconds / 2);
        queue = queueProbe.summary();
        input = inputProbe.summary();
    }
    // 10000 units of 100 ns make a millisecond: 500000 units over 10 seconds are 50 ms, or 5 ms a
    // second.
    const double workerMsPerSecond =
        double(threadCpu100ns(device.m_thread.handle()) - workerBefore) / 10000 / ((nowMs() - loadStart) / 1000);
    timeEndPeriod(1);
    shared::store(stage.m_inputEnabled, 0);
    device.stop(-1);
    for (auto& popup : popups)
        popup->stop(scenario);
    sample::appendLine(scenario, loadFile, ("frames " + frames).c_str());
    sample::appendLine(scenario, loadFile,
        ("sound 64 channels: " + queue + ", worker cpu " + std::to_string(int(std::lround(workerMsPerSecond)))
            + " ms a second")
            .c_str());
    sample::appendLine(scenario, loadFile, ("input " + input).c_str());
    // Cleared before removeWindow, so that the launch info never points to a removed viewport.
    shared::store(host->getLaunchInfo()->m_mainLayerViewport, static_cast<FCLayerViewport*>(nullptr));
    scenario->removeWindow(stageName);
}

} // namespace soak

// Without the setting the length is 0: the load is still built and taken down, but the frame loops
// end at once.
SOAK_EXPORT void __cdecl fullload(FCScenario* scenario)
{
    soak::runFullLoad(scenario, soak::setting(soak::keyLoadSeconds, 0));
    scenario->m_nextEntry = "";
}
