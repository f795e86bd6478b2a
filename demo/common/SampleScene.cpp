// What the sample game's scenes do alike; see SampleScene.h.

#include "demo/common/SampleScene.h"

#include "engine/anim/FCAnimationArea.h"
#include "engine/anim/FCAnimationFrameSet.h"
#include "engine/anim/FCAnimationScript.h"
#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/viewport/FCViewport.h"

#include "graphics/surface/FCVSurface24.h"
#include "graphics/surface/UxLayerVSurface.h"

#include "core/threads/SharedWord.h"
#include "core/Diagnostic.h"

#include <cstdio>

namespace sample {

namespace {

// Wakes the waiter when the sound on its channel has ended.
class SoundEnd : public FCWaveNotify {
public:
    SoundEnd() : m_ended(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~SoundEnd() override { CloseHandle(m_ended); }
    SoundEnd(const SoundEnd&) = delete;
    SoundEnd& operator=(const SoundEnd&) = delete;
    void onFinish(int) override { SetEvent(m_ended); }

    HANDLE m_ended;   // owned; manual reset
};

std::string hexColour(unsigned red, unsigned green, unsigned blue)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06x", red << 16 | green << 8 | blue);
    return text;
}

} // namespace

int clickWaitTenths()
{
    // The game runs in its own folder, where its ZEKO.ini lies.
    const int tenths = static_cast<int>(GetPrivateProfileIntA("sample", "autoclick", 0, ".\\ZEKO.ini"));
    return tenths > 0 ? tenths : -1;
}

void showPicture(FCLayerViewport& stage, int layer, const char* file, int x, int y)
{
    FCVSurface24 picture(false);
    picture.load(file, 0, 0);   // a GYU key of 0: the one in its header
    const int width = picture.width(), height = picture.height();
    stage.registerLayer(layer, width, height, 0, 0, width, height, x, y, width, height, 0, 0, FCLayerSurface::keyNone,
        FCLayerSurface::levelOpaque, -1, FCLayerViewport::register32Bit);
    stage.m_layers[layer].m_content.assign(picture);
    stage.showLayer(layer, 0, -1);   // at once
}

void openTextLayer(FCLayerViewport& stage, int layer)
{
    const int width = stage.m_surface.width(), height = stage.m_surface.height();
    const int background = 0;
    stage.registerLayer(layer, width, height, 0, 0, width, height, 0, 0, width, height, 0, 0, background, 16, -1, 0);
    UxLayerVSurface8* picture = stage.m_layers[layer].m_content.surface8();
    picture->setPixelMode(FCVSurface::modeGlyph);
    picture->fill(background, nullptr);
    stage.showLayer(layer, 255, 16);
}

void setUpLayerText(FCPrintArea& area, FCScenario* scenario, FCLayerViewport& stage, int layer, int x, int y,
    int width, int height, int size)
{
    FCLayerSurface& target = stage.m_layers[layer];
    area.m_targetLayer = &target;
    area.m_targetSurface = target.m_content.surface8();
    area.m_background = 0;
    area.m_glyphMode = 1;
    area.m_paletteBase = 0x10;   // colour pair 1
    area.m_textColours[1] = colorRef(textColour);   // a COLORREF: 0x00BBGGRR
    area.setFont(size, FW_NORMAL, 0, -1, -1, nullptr);
    area.setArea(x, y, width, height);
    area.home();
    area.m_hitret.m_data.m_host = scenario->m_host;
    area.m_hitret.m_data.m_window = &stage;
}

bool speak(FCScenario* scenario, const char* voiceFile)
{
    FCWaveDevice& device = scenario->m_waveDevice;
    if (!device.m_devicePresent)
        return false;
    const int voiceChannel = 0;
    SoundEnd end;
    device.load(voiceChannel, voiceFile, FCWaveChannel::callerFlag, 0, -1, 20, nullptr, 0, 0, 0, 0);
    {
        FCCriticalSectionLock lock(device.m_listLock);
        device.m_channels[voiceChannel].m_finishListener = &end;
    }
    device.play(voiceChannel, true);
    const bool ended = WaitForSingleObject(end.m_ended, 10000) == WAIT_OBJECT_0;
    FCCriticalSectionLock lock(device.m_listLock);
    device.m_channels[voiceChannel].m_finishListener = nullptr;
    return ended;
}

int waitClick(FCPrintArea& area, FCVWin& window)
{
    return area.m_hitret.wait(area.m_area, &window, clickWaitTenths());
}

int runToItsClick(FCOasys* host, const std::function<bool()>& start, const std::function<void()>& stop)
{
    HANDLE waits[2] = {host->m_exitEvent.handle(), host->armInput(FCOasys::inputModeEnterEscape)};
    const DWORD woken = start() ? WaitForMultipleObjects(2, waits, FALSE, 10000) : WAIT_TIMEOUT;
    int input = FCOasys::inputTimedOut;
    if (woken == WAIT_OBJECT_0 + 1) {
        input = shared::load(host->m_inputCode);
    } else {
        shared::store(host->m_inputArmed, 0);
        host->m_inputEvent.set();
    }
    stop();
    if (woken == WAIT_OBJECT_0)
        throw ExitScenarioException();
    return input;
}

int rollBall(FCScenario* scenario, const char* name, const char* parent, const FCRect& rect, int& lastFrame)
{
    FCWindowRequest request(scenario->m_host);
    request.create(name, FCOasys::viewportTypeId, parent, 1, rect, "", 0, 0);
    FCViewport* stage = static_cast<FCViewport*>(request.m_created);
    if (stage == nullptr || stage->getTypeId() != FCOasys::viewportTypeId)
        return FCOasys::inputTimedOut;
    enum : BYTE { black, yellow, red };
    const RGBQUAD colours[] = {{0, 0, 0, 0}, {0, 220, 240, 0}, {0, 0, 192, 0}};
    stage->m_surface.setPaletteEntries(colours, 0, 3);
    stage->m_surface.fill(black, nullptr);
    FCAnimationFrameSet frames;
    for (int frame = 0; frame < 4; ++frame) {
        FCVSurface ball(32, 32, black);
        ball.setPaletteEntries(colours, 0, 3);
        const FCRect body(4, 4, 28, 28), spot(8 + 4 * frame, 12, 14 + 4 * frame, 18);
        ball.fill(yellow, &body);
        ball.fill(red, &spot);
        frames.setFrame(frame, ball, FCVSurface::keyNone);
    }
    FCAnimationScript script("a(0,16){6,0}5[abcd]", 1);
    FCAnimationContainer sprite(&frames, &script, 0, 0);
    FCAnimationArea area(stage, &stage->m_surface, FCRect(0, 0, rect.width(), rect.height()));
    area.m_notifyAtEnd = 1;
    area.m_sprites.addTail(&sprite, FCOwnership::borrowed);
    const int input = runToItsClick(
        scenario->m_host,
        [&] {
            area.start(1, nullptr, nullptr);
            return true;
        },
        [&] { area.stop(0); });
    scenario->removeWindow(name);
    lastFrame = script.m_lastFrame;
    return input;
}

void startMusic(FCScenario* scenario, const char* file)
{
    FCWaveDevice& device = scenario->m_waveDevice;
    if (!device.m_devicePresent)
        return;
    device.load(titleMusicChannel, file, FCWaveChannel::loopFlag, 0, -1, 20, nullptr, 0, 0, 0, 0);
    device.m_channels[titleMusicChannel].setVolume(titleMusicVolume, titleMusicVolume);
    device.play(titleMusicChannel, true);
}

void stopMusic(FCScenario* scenario)
{
    if (scenario->m_waveDevice.m_devicePresent)
        scenario->m_waveDevice.stop(titleMusicChannel);
}

MidiPiece::MidiPiece(FCScenario* scenario, const char* file) : m_midi(scenario->m_midi)
{
    m_midi.m_fileName = file;
    shared::setBits(m_midi.m_flags, FCMidi::flagLoop);
    m_midi.postMessage(FCMidi::msgPlay, 0, 0, true);
}

MidiPiece::~MidiPiece()
{
    m_midi.stop(0, 0);
}

std::string pixelsAt(FCLayerViewport& stage, int x, int y)
{
    return "composed " + composedAt(stage, x, y) + " shown " + shownAt(stage, x, y);
}

std::string composedAt(const FCLayerViewport& stage, int x, int y)
{
    const BYTE* pixel = stage.m_surface.pixelAddress(x, y);
    return hexColour(pixel[2], pixel[1], pixel[0]);
}

std::string textShown(FCLayerViewport& stage, const FCPrintArea& area)
{
    const FCVSurface& glyphs = *area.m_targetSurface;
    const int base = area.m_paletteBase;
    auto coverage = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= glyphs.width() || y >= glyphs.height())
            return 0;
        const int code = glyphs.getPixel(x, y);
        return code >= base && code < base + 16 ? code - base + 1 : 0;
    };
    const bool shadow = (area.m_flags & FCPrintArea::flagShadow) != 0;
    const int shadowX = shadow ? area.m_shadowX : 0, shadowY = shadow ? area.m_shadowY : 0;
    auto shadowAt = [&](int x, int y) { return shadow ? coverage(x - shadowX, y - shadowY) : 0; };
    const FCRect& text = area.m_area;
    FCRect ink;
    StageSpot rim = {-1, -1}, cast = {-1, -1};
    for (int y = text.top(); y < text.bottom() + shadowY; ++y) {
        for (int x = text.left(); x < text.right() + shadowX; ++x) {
            const int c = coverage(x, y);
            if (c > 0)
                ink.unite(x, y, 1, 1);
            if (rim.x < 0 && c >= 2 && c <= 15 && shadowAt(x, y) == 0)
                rim = {x, y};
            if (shadow && cast.x < 0 && c == 0 && shadowAt(x, y) == 16)
                cast = {x, y};
        }
    }
    auto spot = [&](const char* name, StageSpot at) {
        const std::string place = " " + std::string(name) + " " + std::to_string(at.x) + " " + std::to_string(at.y);
        return at.x < 0 ? " " + std::string(name) + " none" : place + " " + pixelsAt(stage, at.x, at.y);
    };
    std::string line = " ink " + std::to_string(ink.left()) + " " + std::to_string(ink.top()) + " "
        + std::to_string(ink.right() - 1) + " " + std::to_string(ink.bottom() - 1) + spot("rim", rim);
    return shadow ? line + spot("shadow", cast) : line;
}

std::string colourAt(const FCVSurface& picture, int x, int y)
{
    const RGBQUAD& colour = picture.colorTable()[*picture.pixelAddress(x, y)];
    return hexColour(colour.rgbRed, colour.rgbGreen, colour.rgbBlue);
}

std::string shownAt(FCVWin& window, int x, int y)
{
    HDC dc = GetDC(window.getHandle());
    const COLORREF painted = GetPixel(dc, x, y);
    ReleaseDC(window.getHandle(), dc);
    return hexColour(GetRValue(painted), GetGValue(painted), GetBValue(painted));
}

} // namespace sample
