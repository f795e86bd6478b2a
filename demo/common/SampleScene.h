#pragma once
// What the sample game's scenes do alike: the screen they share, pictures in its layers,
// lines of text printed by the text engine into a glyph layer, their voices waited for to
// the end, click waits with the click mark after the text that time out as ZEKO.ini asks,
// the system sound effects, waits for what clicks the game on at its end, the title music,
// and pixels read back.

#include "demo/common/SampleGame.h"

#include "engine/text/FCPrintArea.h"

#include <functional>
#include <string>

class FCLayerViewport;
class FCVWin;

namespace sample {

// A click wait's time-out in tenths of a second: key "autoclick" of section "sample" in the
// game's ZEKO.ini, so that the game goes on by itself; 0 or no key waits for the player.
int clickWaitTenths();

// The screen every scene draws on, made by the first one to ask: the frame's main view,
// which a scaled window shows scaled, with the game's pointer over it. Null when the window
// thread could not make it.
FCLayerViewport* openScreen(FCScenario* scenario);
// Hands the screen to the frame as the start-up window state does (it shows the screen
// scaled when the window configuration asks for it); once, when the game starts.
void handOverScreen(FCScenario* scenario);
// Takes every layer a scene showed off the screen. What a scenario DLL makes of the layers'
// pictures must be gone before the DLL is: the chain frees it when it moves on to another.
void clearScene(FCLayerViewport& stage);
// Takes the screen from the frame and removes it, at the game's end.
void closeScreen(FCScenario* scenario);

// A 32-bit layer at (x, y) with a picture file: an MCG, a PNG with its alpha, or a GYU with
// its alpha plane; shown at once.
void showPicture(FCLayerViewport& stage, int layer, const char* file, int x, int y);
// An 8-bit layer at (x, y) with an 8-bit picture file and its colour table, keyed on an
// index (FCLayerSurface::keyNone for none); registered, not yet shown.
void placePicture8(FCLayerViewport& stage, int layer, const char* file, int x, int y, int key);

// Registers an 8-bit layer over the whole stage for glyphs, keyed on its background, and
// shows it.
void openTextLayer(FCLayerViewport& stage, int layer);

// Sets an area up to print glyphs of the given size in the text colour into the glyph
// layer, keeping the no-break characters from beginning its lines, waiting under the click
// mark in the stage with the page shown first.
void setUpLayerText(FCPrintArea& area, FCScenario* scenario, FCLayerViewport& stage, int layer, int x, int y,
    int width, int height, int size);

// Plays a sound on a channel and waits for its end (10 s at most). False without a sound
// device or when it did not end in time.
bool playToEnd(FCScenario* scenario, int channel, const char* file);
// Speaks a voice on channel 0, as the text engine plays voices.
bool speak(FCScenario* scenario, const char* voiceFile);

// The system sound effect of a slot, as the player set it in the engine's dialog: played to
// its end unless muted. "played ID", "muted" or "silent" (no table, no sound device).
std::string playSystemSound(FCScenario* scenario, int slot);
// Opens the engine's sound-effect settings over the game and waits until the player closes
// them.
void openSoundSettings(FCScenario* scenario);

// Composes the layer viewport a click wait shows, so that the page the wait is for shows.
void showPage(FCHitretDataContainer* data);
// The sample's click wait: the page shown first, then the engine's wait under the click mark.
// A page that fills its area waits in the print, before the print returns and the scene
// composes.
int showPageThenWait(FCHitretDataContainer* data);

// Where the click mark of an area waits: right after the text it printed last, on that
// text's line (FCHitret puts the mark in the bottom-right corner of this rectangle).
FCRect markPlaceAfterText(const FCPrintArea& area, int textSize);
// The click wait of an area under the click mark after its text in the window: its input
// code, 258 when the time ran out.
int waitClick(FCPrintArea& area, FCVWin& window, int textSize);

// Starts what clicks the game on at its end (a movie, an animation) with the input wait
// armed first, so that its end is taken however soon it comes; waits for that click, 10 s at
// most, unless start answers false; then stops it. The click's input code, or 258;
// ExitScenarioException when the game closes.
int runToItsClick(FCOasys* host, const std::function<bool()>& start, const std::function<void()>& stop);

// A ball of four frames rolling right along its script to the end in an 8-bit viewport of
// its own (name, at rect in the scenario window parent), whose area clicks the game on at the
// end; the viewport is then removed. It rolls over the part of the background that the rect
// covers (an 8-bit picture of the view's size with the place's colour table), or over the
// place's darkest sky without one. The click's input code (258 when it did not come), and
// the last frame the script handed out in lastFrame, which stays -1 without a viewport.
int rollBall(FCScenario* scenario, const char* name, const char* parent, const FCRect& rect, int& lastFrame,
    const FCVSurface* background = nullptr);

// Starts and stops the looping title music.
void startMusic(FCScenario* scenario, const char* file);
void stopMusic(FCScenario* scenario);
// Plays a Standard MIDI file, looping, on the MIDI mapper while it lives; without a MIDI
// output device it stays silent.
class MidiPiece {
public:
    MidiPiece(FCScenario* scenario, const char* file);
    ~MidiPiece();
    MidiPiece(const MidiPiece&) = delete;
    MidiPiece& operator=(const MidiPiece&) = delete;

private:
    FCMidi& m_midi;   // borrowed from the scenario object
};

// One pixel as composed in a layer viewport's view and as the screen shows it:
// "composed RRGGBB shown RRGGBB".
std::string pixelsAt(FCLayerViewport& stage, int x, int y);
// As composed in the view: "RRGGBB".
std::string composedAt(const FCLayerViewport& stage, int x, int y);
// As the screen shows it: "RRGGBB", read from the window, or from its scaled output window
// at the place the point is scaled to.
std::string shownAt(FCLayerViewport& stage, int x, int y);
// The size the screen is shown at: "WxH", the view's own unless it is scaled.
std::string shownSize(FCLayerViewport& stage);
// What an area's glyphs show, read from the coverage of its glyph layer's codes (the ramp
// from the area's palette base) and from the stage: " ink L T R B", the box of their ink;
// " solid X Y composed RRGGBB shown RRGGBB", the first pixel, row by row, of full coverage
// with no shadow under it; " last X Y ...", the last such pixel; " rim X Y composed RRGGBB
// shown RRGGBB", the first pixel of a glyph's soft rim (coverage 2 to 15) with no shadow
// under it; and when the area casts a shadow, " shadow X Y composed RRGGBB shown RRGGBB",
// the first pixel without ink whose shadow is of full coverage.
std::string textShown(FCLayerViewport& stage, const FCPrintArea& area);

} // namespace sample
