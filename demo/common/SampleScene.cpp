// What the sample game's scenes do alike; see SampleScene.h.

#include "demo/common/SampleScene.h"

#include "shell/client/FCDesertClient.h"
#include "shell/frame/DesertMessages.h"
#include "shell/settings/SystemSeTable.h"

#include "engine/anim/FCAnimationArea.h"
#include "engine/anim/FCAnimationFrameSet.h"
#include "engine/anim/FCAnimationScript.h"
#include "engine/host/FCOasys.h"
#include "engine/host/FCWindowRequest.h"
#include "engine/layers/FCLayerViewport.h"
#include "engine/text/FCHitret.h"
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
    // Starts unsignalled and stays set once signalled, so a sound that ends before the waiter gets
    // to its wait is still noticed.
    SoundEnd() : m_ended(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~SoundEnd() override { CloseHandle(m_ended); }
    SoundEnd(const SoundEnd&) = delete;
    SoundEnd& operator=(const SoundEnd&) = delete;
    void onFinish(int) override { SetEvent(m_ended); }

    HANDLE m_ended;   // owned; manual reset
};

// Packs the three channels into six lower-case digits: 0xFF, 0xF8, 0xE0 give "fff8e0". Each
// channel must be at most 255, or it spills into its neighbour; the buffer holds the six digits
// and the closing zero.
std::string hexColour(unsigned red, unsigned green, unsigned blue)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06x", red << 16 | green << 8 | blue);
    return text;
}

// Reads what is painted in the window at client coordinates. GetPixel answers CLR_INVALID for a
// point outside the clipping region, which comes out here as "ffffff", the same as white.
std::string pixelOf(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF painted = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return hexColour(GetRValue(painted), GetGValue(painted), GetBValue(painted));
}

// RGBQUAD stores blue first, so the channels are named one by one rather than copied across.
RGBQUAD quad(sampleart::Rgb colour)
{
    return RGBQUAD{colour.blue, colour.green, colour.red, 0};
}

// The place's colour table at a time of day, for an 8-bit picture.
void setPlaceColours(FCVSurface& picture, sampleart::Time time)
{
    RGBQUAD table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = quad(sampleart::placeColour(time, i));
    picture.setPaletteEntries(table, 0, 256);
}

} // namespace

// The value of "autoclick" when it is above zero, else -1, also when the file or the key is
// absent. The path needs its leading ".\", because the profile functions look for a bare file name
// in the Windows folder.
int clickWaitTenths()
{
    // The game runs in its own folder, where its ZEKO.ini lies.
    const int tenths = static_cast<int>(GetPrivateProfileIntA("sample", "autoclick", 0, ".\\ZEKO.ini"));
    return tenths > 0 ? tenths : -1;
}

// Creates the stage window and makes it known to the host. Returns null when no window was made or
// the one made is of another type, so callers must check before they draw.
FCLayerViewport* openScreen(FCScenario* scenario)
{
    FCOasys* host = scenario->m_host;
    FCWindowRequest request(host);
    request.create(screenName, FCOasys::layerViewportTypeId, "", 1, FCRect(0, 0, stageWidth, stageHeight), nullptr,
        0, 0);
    FCVWin* made = request.m_created;
    // The type is compared before the static_cast below, which checks nothing itself.
    if (made == nullptr || made->getTypeId() != FCOasys::layerViewportTypeId)
        return nullptr;
    auto* screen = static_cast<FCLayerViewport*>(made);
    // The pointer shows over the screen, and over its output window when it is scaled.
    screen->setCursorName(pointerFile);
    // Published last, so that whoever reads the pointer from the launch information finds a screen
    // that already has its pointer set.
    shared::store(host->getLaunchInfo()->m_mainLayerViewport, screen);
    return screen;
}

void handOverScreen(FCScenario* scenario)
{
    SendMessageA(scenario->m_host->getLaunchInfo()->m_mainWindow, desertWindowState, desertWindowStateGuard, 0);
}

// Goes through every number from 1 to 7, so layers 2 and 3, which have no named constant, are
// cleared too. The stage is composed afterwards, since removing the layers is followed by no other
// drawing here.
void clearScene(FCLayerViewport& stage)
{
    for (int layer = pictureLayer; layer <= textLayer; ++layer)
        stage.unregisterLayer(layer, 0);
    stage.compose(1);
}

void closeScreen(FCScenario* scenario)
{
    // The shared pointer is withdrawn before the window goes, so that nobody picks up a screen
    // that is being removed.
    shared::store(scenario->m_host->getLaunchInfo()->m_mainLayerViewport, static_cast<FCLayerViewport*>(nullptr));
    scenario->removeWindow(screenName);
}

// The file's own size decides the layer's size, so the picture is loaded first. The layer is
// opaque and without a key, and it has to be registered before its content can be assigned.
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

// Like showPicture for an 8-bit picture with a key index, but it does not show the layer: the
// caller does that, with whatever transition it wants.
void placePicture8(FCLayerViewport& stage, int layer, const char* file, int x, int y, int key)
{
    FCVSurface picture;
    picture.load(FCString(file), 0, 0);
    // A bitmap's height can carry a sign for its row order; the layer needs the plain size.
    const int width = picture.width(), height = std::abs(picture.height());
    stage.registerLayer(layer, width, height, 0, 0, width, height, x, y, width, height, 0, 0, key,
        FCLayerSurface::levelOpaque, -1, 0);
    FCLayerSurface& placed = stage.m_layers[layer];
    placed.m_content.assign(picture);
    // The layer keeps a palette of its own, taken from the content, so this must follow the
    // assignment.
    placed.m_palette.fillFrom(placed.m_content);
}

// Makes an 8-bit layer as large as the stage, filled with index 0, which is also its key. Until
// glyphs are written, the layers behind show through everywhere.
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

// Ties the print area to a layer that must already be registered with 8-bit content, as
// openTextLayer does. The area keeps pointers to the layer and its surface, so the layer has to
// stay registered for as long as the area prints.
void setUpLayerText(FCPrintArea& area, FCScenario* scenario, FCLayerViewport& stage, int layer, int x, int y,
    int width, int height, int size)
{
    FCLayerSurface& target = stage.m_layers[layer];
    area.m_targetLayer = &target;
    area.m_targetSurface = target.m_content.surface8();
    area.m_background = 0;
    area.m_glyphMode = 1;
    // Glyph pixels therefore use the indices from 0x10 to 0x1F; textShown relies on this base to
    // tell text from background.
    area.m_paletteBase = 0x10;   // colour pair 1
    area.m_textColours[1] = colorRef(textColour);   // a COLORREF: 0x00BBGGRR
    area.setFont(size, FW_NORMAL, 0, -1, -1, nullptr);
    // A quarter of the size is left between lines: size 32 gives a step of 40, so a text area 80
    // high holds two lines.
    area.m_lineStep = size + size / 4;
    area.setArea(x, y, width, height);
    area.home();
    area.m_noBreak = noBreakCharacters;
    area.m_hitret.m_data.m_host = scenario->m_host;
    area.m_hitret.m_data.m_window = &stage;
    area.m_hitret.m_procedure = showPageThenWait;
    area.m_waitParameter = clickWaitTenths();
}

void showPage(FCHitretDataContainer* data)
{
    if (data->m_window != nullptr && data->m_window->getTypeId() == FCOasys::layerViewportTypeId)
        static_cast<FCLayerViewport*>(data->m_window)->compose(1);
}

// Printing changes only the text layer. Composing first puts the finished page on the screen
// before the player is asked to click.
int showPageThenWait(FCHitretDataContainer* data)
{
    showPage(data);
    return FCHitret::defaultProc(data);
}

// Returns true only when the sound ended within ten seconds; a missing device or a longer sound
// gives false. The order is load, attach the listener, play: attached after the start, it could
// miss the end of a very short sound.
bool playToEnd(FCScenario* scenario, int channel, const char* file)
{
    FCWaveDevice& device = scenario->m_waveDevice;
    if (!device.m_devicePresent)
        return false;
    SoundEnd end;
    device.load(channel, file, FCWaveChannel::callerFlag, 0, -1, 20, nullptr, 0, 0, 0, 0);
    {
        FCCriticalSectionLock lock(device.m_listLock);
        device.m_channels[channel].m_finishListener = &end;
    }
    device.play(channel, true);
    const bool ended = WaitForSingleObject(end.m_ended, 10000) == WAIT_OBJECT_0;
    FCCriticalSectionLock lock(device.m_listLock);
    // The listener lives on this function's stack, so the channel must forget it before the
    // return, also after a timeout. The lock is released before the listener is destroyed, as it
    // was declared later.
    device.m_channels[channel].m_finishListener = nullptr;
    return ended;
}

bool speak(FCScenario* scenario, const char* voiceFile)
{
    const int voiceChannel = 0;
    return playToEnd(scenario, voiceChannel, voiceFile);
}

// Tells what happened as text: "muted", "played 3" for sound 3, or "silent" when there is no
// table, the slot is unused or the sound did not play to its end.
std::string playSystemSound(FCScenario* scenario, int slot)
{
    int id = -1;
    {
        // The engine's dialog changes the table under the scenario's lock.
        FCCriticalSectionLock lock(scenario->m_lock);
        const SystemSeTable* table = shared::load(scenario->m_host->getLaunchInfo()->m_systemSeTable);
        if (table == nullptr || !table->isUsed(slot))
            return "silent";
        const SystemSeSlot& chosen = table->m_slots[slot];
        if ((chosen.m_flags & SystemSeTable::flagMuted) != 0)
            return "muted";
        // Only the number leaves the locked block, so the scenario's lock is not held during
        // playback, which may take seconds.
        id = chosen.m_soundId;
    }
    char file[16];
    // The remainder keeps the name to two digits and within the buffer: 3 gives "se03.wav", and
    // 103 would give the same file.
    std::snprintf(file, sizeof file, "se%02d.wav", id % 100);
    return playToEnd(scenario, seChannel, file) ? "played " + std::to_string(id) : "silent";
}

void openSoundSettings(FCScenario* scenario)
{
    SendMessageA(scenario->m_host->m_hostWindow.getHandle(), FCDesertClient::msgSoundEffectSettings, 0, 0);
}

// Runs from the area's left edge to past the end of the text, one text size high. With the area at
// 44, the print position at (300, 488) and size 32, it spans 44 to 306 plus the mark's side, and
// 488 to 520.
FCRect markPlaceAfterText(const FCPrintArea& area, int textSize)
{
    const int gap = 6;
    return FCRect(area.m_area.left(), area.m_position.m_y, area.m_position.m_x + gap + FCHitret::markSide,
        area.m_position.m_y + textSize);
}

int waitClick(FCPrintArea& area, FCVWin& window, int textSize)
{
    return area.m_hitret.wait(markPlaceAfterText(area, textSize), &window, clickWaitTenths());
}

// Starts something, waits up to ten seconds for input or the game's exit, and stops it on either
// outcome. Returns the input code, or inputTimedOut when the start failed or the time ran out.
int runToItsClick(FCOasys* host, const std::function<bool()>& start, const std::function<void()>& stop)
{
    // Input is armed before the start, so that one arriving at once is not lost. The exit event
    // comes first because the wait reports the lowest index when both are set.
    HANDLE waits[2] = {host->m_exitEvent.handle(), host->armInput(FCOasys::inputModeEnterEscape)};
    const DWORD woken = start() ? WaitForMultipleObjects(2, waits, FALSE, 10000) : WAIT_TIMEOUT;
    int input = FCOasys::inputTimedOut;
    if (woken == WAIT_OBJECT_0 + 1) {
        input = shared::load(host->m_inputCode);
    } else {
        // No input was taken, so the arming is withdrawn here rather than left to catch a later
        // click.
        shared::store(host->m_inputArmed, 0);
        host->m_inputEvent.set();
    }
    stop();
    // Thrown only after the stop, because the caller's objects, which the running animation uses,
    // are destroyed as the exception passes.
    if (woken == WAIT_OBJECT_0)
        throw ExitScenarioException();
    return input;
}

// Rolls the ball along a lane window and returns the input that ended the wait. If the lane cannot
// be made, it returns inputTimedOut and leaves lastFrame unchanged. Without a background the lane
// is plain sky.
int rollBall(FCScenario* scenario, const char* name, const char* parent, const FCRect& rect, int& lastFrame,
    const FCVSurface* background)
{
    using namespace sampleart;
    FCWindowRequest request(scenario->m_host);
    request.create(name, FCOasys::viewportTypeId, parent, 1, rect, "", 0, 0);
    FCViewport* lane = static_cast<FCViewport*>(request.m_created);
    if (lane == nullptr || lane->getTypeId() != FCOasys::viewportTypeId)
        return FCOasys::inputTimedOut;
    setPlaceColours(lane->m_surface, Time::day);
    if (background != nullptr) {
        lane->m_surface.setPalette(background);
        // The lane's position in its parent is also the source position, so the lane shows the
        // very piece of background it covers. The background must therefore share the parent's
        // coordinates.
        background->blt(&lane->m_surface, 0, 0, rect.left(), rect.top(), rect.width(), rect.height(),
            FCVSurface::keyNone);
    } else {
        lane->m_surface.fill(static_cast<unsigned>(paletteIndex(sky, 0)), nullptr);
    }
    FCAnimationFrameSet frames;
    for (int frame = 0; frame < ballFrames; ++frame) {
        FCVSurface ball(ballSize, ballSize, ballKey);
        // The frames take the lane's palette, so that their indices mean the same colours there.
        ball.setPalette(&lane->m_surface);
        for (int y = 0; y < ballSize; ++y) {
            for (int x = 0; x < ballSize; ++x)
                *ball.pixelAddress(x, y) = static_cast<BYTE>(ballIndex(frame, x, y));
        }
        frames.setFrame(frame, ball, ballKey);
    }
    // Six pixels a step, the four frames over and over until the ball reaches the far end.
    const int steps = (rect.width() - ballSize) / 6 / ballFrames;
    // The ball starts at the left edge with the free height split evenly above and below it; the
    // bracketed round of frames is repeated as counted.
    const std::string path =
        "a(0," + std::to_string((rect.height() - ballSize) / 2) + "){6,0}" + std::to_string(steps) + "[abcd]";
    FCAnimationScript script(path.c_str(), 1);
    FCAnimationContainer sprite(&frames, &script, 0, 0);
    FCAnimationArea area(lane, &lane->m_surface, FCRect(0, 0, rect.width(), rect.height()));
    area.m_notifyAtEnd = 1;
    // Borrowed, since the sprite, its script and its frames are locals. They are declared before
    // the area and so outlive it.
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
    // Set between load and play, so the music is at its level from the first note.
    device.m_channels[titleMusicChannel].setVolume(titleMusicVolume, titleMusicVolume);
    device.play(titleMusicChannel, true);
}

void stopMusic(FCScenario* scenario)
{
    if (scenario->m_waveDevice.m_devicePresent)
        scenario->m_waveDevice.stop(titleMusicChannel);
}

// The piece plays for as long as this object lives. It drives the scenario's one MIDI player, so
// two such objects at a time would disturb each other. The file name and loop flag are set before
// the play message, which carries neither.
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

// Gives both the colour in the composed surface and the one painted in the window, so a difference
// between composing and showing can be seen.
std::string pixelsAt(FCLayerViewport& stage, int x, int y)
{
    return "composed " + composedAt(stage, x, y) + " shown " + shownAt(stage, x, y);
}

// The surface stores blue, green, red. The spot must lie inside the surface, as nothing here
// checks it.
std::string composedAt(const FCLayerViewport& stage, int x, int y)
{
    const BYTE* pixel = stage.m_surface.pixelAddress(x, y);
    return hexColour(pixel[2], pixel[1], pixel[0]);
}

std::string shownAt(FCLayerViewport& stage, int x, int y)
{
    HWND shown = stage.outputHwnd();
    if (shown == stage.getHandle())
        return pixelOf(shown, x, y);
    RECT output = {};
    GetClientRect(shown, &output);
    // Scales the spot to the output window, multiplying first so that the integer division loses
    // little: on a stage 800 wide shown 1200 wide, x 100 becomes 150.
    return pixelOf(shown, x * output.right / stage.m_surface.width(), y * output.bottom / stage.m_surface.height());
}

std::string shownSize(FCLayerViewport& stage)
{
    RECT shown = {};
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    GetClientRect(stage.outputHwnd(), &shown);
    return std::to_string(shown.right) + "x" + std::to_string(shown.bottom);
}

// Searches the printed glyphs for telling spots and reports the ink's bounds, then each spot with
// its colours, or "none" where none was found.
std::string textShown(FCLayerViewport& stage, const FCPrintArea& area)
{
    const FCVSurface& glyphs = *area.m_targetSurface;
    const int base = area.m_paletteBase;
    auto coverage = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= glyphs.width() || y >= glyphs.height())
            return 0;
        const int code = glyphs.getPixel(x, y);
        // Maps the sixteen text indices to a coverage from 1 to 16, and all others to 0: with base
        // 0x10, index 0x10 gives 1 and 0x1F gives 16.
        return code >= base && code < base + 16 ? code - base + 1 : 0;
    };
    const bool shadow = (area.m_flags & FCPrintArea::flagShadow) != 0;
    const int shadowX = shadow ? area.m_shadowX : 0, shadowY = shadow ? area.m_shadowY : 0;
    // A shadow at a point comes from the glyph pixel one shadow offset back, which is also why the
    // scan below runs past the area by that offset.
    auto shadowAt = [&](int x, int y) { return shadow ? coverage(x - shadowX, y - shadowY) : 0; };
    const FCRect& text = area.m_area;
    FCRect ink;
    StageSpot solid = {-1, -1}, last = {-1, -1}, rim = {-1, -1}, cast = {-1, -1};
    for (int y = text.top(); y < text.bottom() + shadowY; ++y) {
        for (int x = text.left(); x < text.right() + shadowX; ++x) {
            const int c = coverage(x, y);
            if (c > 0)
                ink.unite(x, y, 1, 1);
            // Fully covered pixels with no shadow beneath show the pure text colour. The scan goes
            // row by row, so "solid" is the first such pixel and "last" the final one.
            if (c == 16 && shadowAt(x, y) == 0) {
                if (solid.x < 0)
                    solid = {x, y};
                last = {x, y};
            }
            // Partly covered edge pixels, where text and picture blend; shadowed ones are left
            // out, as the shadow would mix in.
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
    // The rectangle's right and bottom lie one past the ink, hence the subtraction.
    std::string line = " ink " + std::to_string(ink.left()) + " " + std::to_string(ink.top()) + " "
        + std::to_string(ink.right() - 1) + " " + std::to_string(ink.bottom() - 1) + spot("solid", solid)
        + spot("last", last) + spot("rim", rim);
    return shadow ? line + spot("shadow", cast) : line;
}

} // namespace sample
