#pragma once
// What the soak game's DLLs share: the scenario's name and sizes, its registers, the files it
// ships, the settings it reads from its ZEKO.ini and the files it writes in the user folder.
// The game loops through everything a visual novel does for as long as its settings say,
// its two scenario DLLs taking turns, and samples the process's counters between loops.

#include "demo/common/SampleGame.h"

#define SOAK_EXPORT extern "C" __declspec(dllexport)

namespace soak {

const char* const scenarioName = "soak";
const int integerRegisters = 64;
const int stringRegisters = 16;
const int systemRegisters = 8;

// Integer registers, saved with the game.
const int regLoops = 0;         // loops begun
const int regLastInput = 1;     // the input code that ended the last loop's last wait
const int regFirstChecked = 8;  // 8 .. 8 + checkedRegisters - 1: loops x index, rewritten each loop
const int checkedRegisters = 32;
// String registers, saved with the game.
const int strLoopText = 0;      // "loop N", rewritten each loop
const int strPlayerName = 1;    // from the name-entry screen
const int strCalledName = 2;    // from the text-input box
// System registers, written to their file each loop.
const int sysLoops = 0;

// The two scenario DLLs, the same scenes in each, alternate loop by loop.
const char* const scenarioDlls[2] = {"soak1.dll", "soak2.dll"};
const char* const loopEntry = "loop";
const char* const fullLoadEntry = "fullload";

// The view.
const int viewWidth = 800;
const int viewHeight = 600;

// What ships beside the program, made at build time: the pictures for 32-bit layers (every
// format), those for 8-bit layers, the voices (every sound format), the music, the MIDI
// file and the movie.
const char* const pictureFiles[] = {"picture.mcg", "picture-raw.gyu", "picture-ring.gyu", "picture-lzss2.gyu",
    "picture-alpha.gyu", "picture24.bmp", "picture8.bmp", "picture.png", "picture.jpg"};
const char* const pictureFiles8[] = {"picture8.bmp", "picture8.mcg", "picture8.gyu"};
const char* const voiceFiles[] = {"voice-pcm.wav", "voice-adpcm.wav", "voice.mp3", "voice.ogg", "voice-pcm.v",
    "voice-adpcm.v", "voice-ogg.v"};
const char* const musicFile = "music.v";
const char* const midiFile = "theme.mid";
const char* const movieFile = "movie.avi";

// The settings, section "soak" of the game's ZEKO.ini.
const char* const settingsSection = "soak";
const char* const keySeconds = "seconds";             // how long to loop; 0: one loop
const char* const keyLoops = "loops";                 // how many loops, when not 0: then seconds does not count
const char* const keySampleSeconds = "sampleSeconds"; // between samples of the counters
const char* const keyLoadSeconds = "loadSeconds";     // the full load's length; 0: no full load
const char* const keyDirectShow = "directShow";       // 1: each loop plays a movie through DirectShow too
const char* const keyScenes = "scenes";               // a mask of the scenes that run (SoakScenes.h); all by default
int setting(const char* key, int fallback);

// Files in the user folder.
const char* const samplesFile = "samples.txt";   // the counters, one line a loop boundary sampled
const char* const traceFile = "trace.txt";       // what each loop did, one line a loop
const char* const loadFile = "load.txt";         // the full load's figures
const char* const saveFile = "save.dat";         // the registers, rewritten each loop (sample::writeSaveData)

// The user folder with its separator is kept by the resident DLL for everyone, as the
// sample's is (sample::userFolder); sample::appendLine writes a line to a file of it.

// What the resident DLL answers the scenes at a loop boundary (its export "SOAK_BOUNDARY").
const char* const boundaryExport = "SOAK_BOUNDARY";
enum BoundaryAnswer : int { goOn = 0, timeIsUp = 1 };

} // namespace soak
