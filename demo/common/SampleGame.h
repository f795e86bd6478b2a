#pragma once
// What the sample game's DLLs share: the scenario's name and sizes, the register numbers,
// where its scenes put things, the files it ships, and the trace of the entries that ran
// ("trace.txt" in the user folder), one line each.

#include "demo/common/SampleArt.h"

#include "engine/scenario/FCScenario.h"

#include "core/Win32.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#define SAMPLE_EXPORT extern "C" __declspec(dllexport)

namespace sample {

const char* const scenarioName = "sample";
const int integerRegisters = 64;
const int stringRegisters = 16;
const int systemRegisters = 8;

// A place on a stage that a scene reads back.
struct StageSpot {
    int x, y;
};

// Integer registers, saved with the game.
const int regRunCount = 0;         // runs of the prologue
const int regAnswer = 1;           // the choice last made: 1 or 2, 0 before the first
// String registers, saved with the game.
const int strChapter = 0;          // the chapter the player reached
const int strFamilyName = 1;       // the player's family name, from the name entry
const int strGivenName = 2;        // the player's given name
const int strAnswer = 3;           // the text of the choice last made
// System registers.
const int sysPrologueSeen = 0;     // how often the prologue was shown

// What the game folder holds beside the program and ZEKO.ini, all made at build time.
const char* const shippedFiles[] = {"resident.dll", "scene01.dll", "scene02.dll", "title.mcg", "heroine.gyu",
    "music.v", "theme.mid", "window.png", "voice01.wav", "voice02.wav", "voice03.mp3", "movie01.avi"};

// The title screen, a layer viewport over the whole view: the dusk picture (MCG) in layer
// 1, the heroine (GYU with an alpha plane) in layer 2, the title in layer 3, which casts a
// shadow of its glyphs down and to the right.
const int titlePictureLayer = 1, titleHeroineLayer = 2, titleTextLayer = 3;
const int titleX = 60, titleY = 80, titleSize = 56, titleHeight = 2 * titleSize;
const char* const titleText = "◆サンプルゲーム";
const uint32_t titleShadowColour = 0x301428;   // 0x00RRGGBB
const int titleShadowOffset = 3;
const int heroineX = 520, heroineY = 200;
const int titleMusicChannel = 1;
const int titleMusicVolume = 160;   // of 256
// The spots read back: the picture, the heroine's head blended half through her alpha
// plane, her dress, and the middle of the title's first glyph.
const StageSpot titleSpots[] = {{100, 300}, {heroineX + sampleart::heroineEdgeX, heroineY + sampleart::heroineEdgeY},
    {heroineX + 120, heroineY + 300}, {titleX + titleSize / 2, titleY + titleSize / 2}};

// The first chapter's stage, a layer viewport over the whole view: a sky of bands in layer
// 0 and, in layer 1, a sprite whose index 0 is its colour key: a red diamond in a white rim.
const int stageWidth = 800;
const int stageHeight = 600;
const int skyBands = 64;
const int spriteX = 300, spriteY = 200, spriteSize = 200;
const int spriteKey = 0, spriteRed = 1, spriteWhite = 2;

inline RGBQUAD skyColour(int band)
{
    return RGBQUAD{BYTE(200 - band), BYTE(80 + 2 * band), BYTE(40 + 3 * band), 0};
}
inline int skyBandAt(int y)
{
    return y * skyBands / stageHeight;
}
inline int spriteIndexAt(int x, int y)
{
    const int distance = std::abs(x - spriteSize / 2) + std::abs(y - spriteSize / 2);
    return distance <= 80 ? spriteRed : distance <= 90 ? spriteWhite : spriteKey;
}
inline RGBQUAD spriteColour(int index)
{
    return index == spriteRed ? RGBQUAD{0x20, 0x20, 0xE0, 0} : RGBQUAD{0xFF, 0xFF, 0xFF, 0};
}

// The chapter's line of text, printed in glyphs into layer 3 (8-bit, glyph codes, keyed on
// its background) at 32 pixels in the text colour over the message window (a PNG with its
// alpha) in layer 2; the line begins with a full square, whose middle is read back with a
// spot of the window's pane, and the chapter then waits for the click with the click mark.
const int windowLayer = 2, windowX = 20, windowY = 470;
const StageSpot windowSpot = {600, 560};
const int textLayer = 3;
const int textX = 40, textY = 480, textSize = 32, textHeight = 80;
const char* const textLine = "■ようこそ、サンプルゲームへ。";
const int textSpotX = textX + textSize / 2, textSpotY = textY + textSize / 2;
const uint32_t textColour = 0xFFF8E0;   // 0x00RRGGBB: a warm white

// A colour of 0x00RRGGBB as GDI's COLORREF.
inline COLORREF colorRef(uint32_t colour)
{
    return RGB(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
}

// The places the chapter reads back from the stage, and what they show (0x00RRGGBB).
const StageSpot stageSpots[] = {{10, 10}, {400, 300}, {305, 205}, {400, 215}, {790, 590}};
inline uint32_t stagePixel(int x, int y)
{
    RGBQUAD colour = skyColour(skyBandAt(y));
    const int sx = x - spriteX, sy = y - spriteY;
    if (sx >= 0 && sy >= 0 && sx < spriteSize && sy < spriteSize && spriteIndexAt(sx, sy) != spriteKey)
        colour = spriteColour(spriteIndexAt(sx, sy));
    return uint32_t(colour.rgbRed) << 16 | uint32_t(colour.rgbGreen) << 8 | colour.rgbBlue;
}

// The choice, an 8-bit viewport over the whole view with a click map over its two boxes:
// the map's region image is drawn as the boxes, its indexes 1 and 2 being the boxes'
// colours, and a click on a box answers it. Waited for as long as a click wait; the answer
// made last time (or the first) is taken when the time runs out.
const int choiceBackground = 0, choiceFirst = 1, choiceSecond = 2;
inline RGBQUAD choiceColour(int index)
{
    return index == choiceFirst ? RGBQUAD{0x80, 0x70, 0x20, 0} : index == choiceSecond ? RGBQUAD{0x60, 0x30, 0x90, 0}
                                                                                       : RGBQUAD{0x30, 0x18, 0x10, 0};
}
const int choiceMapX = 100, choiceMapY = 240, choiceMapWidth = 600, choiceMapHeight = 200;
const int choiceBoxHeight = 80;   // the first box at the map's top, the second at its bottom
const char* const choiceQuestion = "どちらへ行きますか。";
const char* const choiceAnswers[2] = {"海へ行く", "山へ行く"};
const char* const farewell = "また会いましょう。";
const int choiceTextSize = 32;
inline StageSpot choiceBoxCentre(int answer)
{
    const int top = answer == choiceFirst ? choiceMapY : choiceMapY + choiceMapHeight - choiceBoxHeight;
    return StageSpot{choiceMapX + choiceMapWidth / 2, top + choiceBoxHeight / 2};
}

// The user folder with its separator, kept by the resident DLL for everyone.
inline const FCString& userFolder(FCScenario* scenario)
{
    return scenario->m_keptStrings[0];
}

// Appends the line and a line break to a file of the user folder.
inline void appendLine(FCScenario* scenario, const char* fileName, const char* line)
{
    FCString path = userFolder(scenario);
    path.append(fileName);
    HANDLE file = CreateFileA(path.text(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    WriteFile(file, "\r\n", 2, &written, nullptr);
    CloseHandle(file);
}

inline void trace(FCScenario* scenario, const char* line)
{
    appendLine(scenario, "trace.txt", line);
}

} // namespace sample
