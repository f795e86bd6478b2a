#pragma once
// The scenes of one soak loop, each a part of what a visual novel does, and what they share:
// the loop's stage (a layer viewport over the whole view) and a trace of what each did,
// written as one line a loop. Every scene leaves nothing behind: the windows it asked for
// are destroyed, its sounds stopped, its threads ended.

#include "soak/common/SoakGame.h"

#include <string>

class FCLayerViewport;
class FCOasys;

namespace soak {

// The scenes' bits of the settings' mask (key "scenes"), which runs some of them alone when
// a growth is to be traced to its scene; soak-check expects every scene.
enum SceneBit : int {
    sceneWindows = 0x1,
    scenePictures = 0x2,
    sceneEffects = 0x4,
    sceneText = 0x8,
    sceneSprite = 0x10,
    sceneMovies = 0x20,
    sceneInput = 0x40,
    sceneSounds = 0x80,
    sceneScaled = 0x100,
};

struct Loop {
    FCScenario* scenario;
    FCOasys* host;
    int number;          // 1 for the first loop
    std::string trace;   // " scene what ..." pieces

    void note(const std::string& piece) { trace += " " + piece; }
    // The milliseconds since startTick, in brackets.
    void noteTime(DWORD startTick) { trace += " [" + std::to_string(GetTickCount() - startTick) + "]"; }
    // The loop's own choice among n variants, so that over n loops each one runs.
    int variant(int n) const { return number % n; }
};

// Windows of every kind made and destroyed: 8-bit and 32-bit viewports, framed, bare and
// draggable popups, and a layer viewport of their own.
void runWindows(Loop& loop);
// The stage, the main layer viewport, shown scaled in the output window that the main frame
// makes for it when its window configuration scales (the game's ZEKO.ini sets DPMODE=1: a
// window that may be resized, scaled by the software filter), at a size the loop chooses.
void showScaled(Loop& loop, FCLayerViewport& stage);
// The same at a client size of width x height; "scaled MODE WIDTHxHEIGHT" as the output
// window shows it.
std::string showScaledAt(FCOasys* host, FCLayerViewport& stage, int width, int height);
// Pictures of every format loaded into 8-bit and 32-bit layers with overlays and a
// background, composed, and released.
void runPictures(Loop& loop, FCLayerViewport& stage);
// One effect of every family: reveals, fades, slides, splits and flips.
void runEffects(Loop& loop, FCLayerViewport& stage);
// Print areas filled to their click waits, answered, and cleared; a line with its voice.
void runText(Loop& loop, FCLayerViewport& stage);
// A sprite that runs its script to the end and clicks the game on.
void runSprite(Loop& loop);
// A voice of every sound format to its end, effects on many channels at once, the looping
// music started, faded and stopped, a MIDI file played.
void runSounds(Loop& loop);
// A movie on the client window to its end, and an AVI view in the stage to its end.
void runMovies(Loop& loop);
// The name-entry screen and the text-input box, each answered.
void runInput(Loop& loop, FCLayerViewport& stage);
// The full load for seconds, its figures in load.txt (SoakFullLoad.cpp).
void runFullLoad(FCScenario* scenario, int seconds);
// Registers of both kinds rewritten, the system registers written to their file.
void runRegisters(Loop& loop);

} // namespace soak
