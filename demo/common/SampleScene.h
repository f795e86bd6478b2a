#pragma once
// What the sample game's scenes do alike: pictures in layers of a stage, lines of text
// printed by the text engine into a glyph layer, their voices waited for to the end, click
// waits with the click mark that time out as ZEKO.ini asks, waits for what clicks the game
// on at its end, the title music, and pixels read back.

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

// A 32-bit layer at (x, y) with a picture file: an MCG, a PNG with its alpha, or a GYU with
// its alpha plane; shown at once.
void showPicture(FCLayerViewport& stage, int layer, const char* file, int x, int y);

// Registers an 8-bit layer over the whole stage for glyphs, keyed on its background, and
// shows it.
void openTextLayer(FCLayerViewport& stage, int layer);

// Sets an area up to print glyphs of the given size in the text colour into the glyph
// layer, waiting under the click mark in the stage.
void setUpLayerText(FCPrintArea& area, FCScenario* scenario, FCLayerViewport& stage, int layer, int x, int y,
    int width, int height, int size);

// Speaks a voice on channel 0, as the text engine plays voices, and waits for its end
// (10 s at most). False without a sound device or when it did not end in time.
bool speak(FCScenario* scenario, const char* voiceFile);

// The click wait of an area under the click mark in the window: its input code, 258 when
// the time ran out.
int waitClick(FCPrintArea& area, FCVWin& window);

// Starts what clicks the game on at its end (a movie, an animation) with the input wait
// armed first, so that its end is taken however soon it comes; waits for that click, 10 s at
// most, unless start answers false; then stops it. The click's input code, or 258;
// ExitScenarioException when the game closes.
int runToItsClick(FCOasys* host, const std::function<bool()>& start, const std::function<void()>& stop);

// A ball of four frames rolling right along its script to the end in an 8-bit viewport of
// its own (name, at rect in the scenario window parent), whose area clicks the game on at the
// end; the viewport is then removed. The click's input code (258 when it did not come), and
// the last frame the script handed out in lastFrame, which stays -1 without a viewport.
int rollBall(FCScenario* scenario, const char* name, const char* parent, const FCRect& rect, int& lastFrame);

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

// One pixel as composed in a layer viewport's view and as its window shows it:
// "composed RRGGBB shown RRGGBB".
std::string pixelsAt(FCLayerViewport& stage, int x, int y);
// As composed in the view: "RRGGBB".
std::string composedAt(const FCLayerViewport& stage, int x, int y);
// As its window shows it: "RRGGBB".
std::string shownAt(FCVWin& window, int x, int y);
// What an area's glyphs show, read from the coverage of its glyph layer's codes (the ramp
// from the area's palette base) and from the stage: " ink L T R B", the box of their ink;
// " rim X Y composed RRGGBB shown RRGGBB", the first pixel, row by row, of a glyph's soft rim
// (coverage 2 to 15) with no shadow under it; and when the area casts a shadow, " shadow X Y
// composed RRGGBB shown RRGGBB", the first pixel without ink whose shadow is of full coverage.
std::string textShown(FCLayerViewport& stage, const FCPrintArea& area);
// The colour of an 8-bit picture's pixel by its palette: "RRGGBB".
std::string colourAt(const FCVSurface& picture, int x, int y);

} // namespace sample
