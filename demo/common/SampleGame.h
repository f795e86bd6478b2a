#pragma once
// What the sample game's DLLs share: the scenario's name and sizes, the register numbers,
// and the trace of the entries that ran ("trace.txt" in the user folder), one line each.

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

// Integer registers.
const int regRunCount = 0;         // runs of the prologue, saved with the game
// String registers.
const int strChapter = 0;          // the chapter the player reached
const int strFamilyName = 1;       // the player's family name, from the name entry
const int strGivenName = 2;        // the player's given name
// System registers.
const int sysPrologueSeen = 0;     // how often the prologue was shown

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

// The chapter's line of text, printed in glyphs into layer 2 (8-bit, glyph codes, keyed on
// its background) at 32 pixels in white; it begins with a full square, whose middle is
// read back, and the chapter then waits for the click with the click mark.
const int textLayer = 2;
const int textX = 40, textY = 480, textSize = 32;
const char* const textLine = "■ようこそ、サンプルゲームへ。";
const int textSpotX = textX + textSize / 2, textSpotY = textY + textSize / 2;
const uint32_t textColour = 0xFFFFFF;   // 0x00RRGGBB

// The places the chapter reads back from the stage, and what they show (0x00RRGGBB).
struct StageSpot {
    int x, y;
};
const StageSpot stageSpots[] = {{10, 10}, {400, 300}, {305, 205}, {400, 215}, {790, 590}};
inline uint32_t stagePixel(int x, int y)
{
    RGBQUAD colour = skyColour(skyBandAt(y));
    const int sx = x - spriteX, sy = y - spriteY;
    if (sx >= 0 && sy >= 0 && sx < spriteSize && sy < spriteSize && spriteIndexAt(sx, sy) != spriteKey)
        colour = spriteColour(spriteIndexAt(sx, sy));
    return uint32_t(colour.rgbRed) << 16 | uint32_t(colour.rgbGreen) << 8 | colour.rgbBlue;
}

// The user folder with its separator, kept by the resident DLL for everyone.
inline const FCString& userFolder(FCScenario* scenario)
{
    return scenario->m_keptStrings[0];
}

inline void trace(FCScenario* scenario, const char* line)
{
    FCString path = userFolder(scenario);
    path.append("trace.txt");
    HANDLE file = CreateFileA(path.text(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    WriteFile(file, "\r\n", 2, &written, nullptr);
    CloseHandle(file);
}

} // namespace sample
