#pragma once
// What the sample game's DLLs share: the scenario's name and sizes, the register numbers,
// its screen and where its scenes put things on it, the files it ships, its system sound
// effects, and the trace of the entries that ran ("trace.txt" in the user folder), one line
// each.

#include "demo/common/SampleArt.h"

#include "engine/scenario/FCScenario.h"

#include "core/values/FCRect.h"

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

// A place on the screen that a scene reads back.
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
const char* const shippedFiles[] = {"resident.dll", "scene01.dll", "scene02.dll", "day.mcg", "dusk.mcg", "night.mcg",
    "heroine.gyu", "heroine8.mcg", "window.png", "pointer.cur", "music.v", "theme.mid", "voice01.wav", "voice02.wav",
    "voice03.mp3", "se01.wav", "se02.wav", "se03.wav", "movie01.avi"};

// The screen: one layer viewport over the whole view for every scene, the frame's main view
// (which a scaled window shows scaled), with the game's own pointer.
const char* const screenName = "screen";
const char* const pointerFile = "pointer.cur";
const int stageWidth = 800;
const int stageHeight = 600;
// Its layers, from the back: the place, the heroine, the choice's panels, the message
// window, the text.
const int pictureLayer = 1, heroineLayer = 4, panelLayer = 5, windowLayer = 6, textLayer = 7;

// The colours of the text, 0x00RRGGBB: a warm white.
const uint32_t textColour = 0xFFF8E0;
// The characters that may not begin a line: closing brackets and quotes, the ideographic
// comma and full stop and the other marks that close a phrase, the iteration and
// prolonged-sound marks, the small kana, and the half-width forms of them that Shift-JIS has.
const char* const noBreakCharacters = "）］｝」』】〕〉》’”、。，．・：；？！゛゜ヽヾゝゞ々ー"
                                      "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
                                      ")]},.:;?!｡｣､･ｰﾞﾟｧｨｩｪｫｬｭｮｯ";
// A colour of 0x00RRGGBB as GDI's COLORREF.
inline COLORREF colorRef(uint32_t colour)
{
    return RGB(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
}

// The title screen: the place at dusk (MCG), the heroine (GYU with an alpha plane) before
// it, the title, which casts a shadow of its glyphs down and to the right, and below it the
// line that tells what the buttons do, after which the click mark waits.
const int titleX = 60, titleY = 80, titleSize = 56, titleHeight = 2 * titleSize;
const char* const titleText = "◆サンプルゲーム";
const uint32_t titleShadowColour = 0x301428;   // 0x00RRGGBB
const int titleShadowOffset = 3;
const int hintX = 60, hintY = 530, hintSize = 24;
const char* const hintText = "クリックではじまります　右クリックで効果音の設定";
const int heroineX = 520, heroineY = 200;
const int titleMusicChannel = 1;
const int titleMusicVolume = 160;   // of 256
// The spots read back: the sky, the heroine's head blended half through her alpha plane, her
// dress, and the house's lit wall.
const StageSpot titleSpots[] = {{100, 300}, {heroineX + sampleart::heroineEdgeX, heroineY + sampleart::heroineEdgeY},
    {heroineX + 150, heroineY + 330}, {470, 400}};
// The spots read back when the settings open, on a screen that may be scaled: each in the
// middle of an area of one colour wider than any scaler reaches, so that it shows exactly
// at any size: the lit cloud, the house's lit wall, the heroine's face and her dress.
const StageSpot settingsSpots[] = {
    {420, 60}, {480, 400}, {heroineX + 140, heroineY + 130}, {heroineX + 60, heroineY + 250}};

// The first chapter: the place by day, the heroine's 8-bit picture keyed on its index 0
// wiped in from the left, and her line over the message window (a PNG with its alpha).
const int heroine8X = 260, heroine8Y = 170;
const int windowX = 20, windowY = 470;
const int textX = 44, textY = 488, textSize = 32, textWidth = stageWidth - 2 * textX, textHeight = 80;
const char* const textLine = "「ようこそ、サンプルゲームへ。」";
// Her next line fills the message window and goes on on a page of its own. Twenty-two
// characters fit a line, and each of its first three lines breaks before characters that may
// not begin a line: before "。" (with the "す" before it), before "、" (with "て") and
// before "。」" (with "よ").
const char* const longLine = "「ここは海と山のあいだにある、小さな港町です。朝になると、"
                              "港には白い漁船がたくさん来て、夕方には、みんな沖へ帰っていくのですよ。」";
// The places the chapter reads back from the stage: the sky, the house, her hair, her dress,
// the place where she is keyed out beside her head, and the meadow.
const StageSpot stageSpots[] = {{40, 40}, {690, 330}, {heroine8X + 120, heroine8Y + 50},
    {heroine8X + 120, heroine8Y + 260}, {heroine8X + 10, heroine8Y + 10}, {100, 440}};
const StageSpot windowSpot = {600, 560};
// What the stage shows at a spot (0x00RRGGBB): the heroine where her picture is not its key,
// else the place by day.
inline uint32_t stagePixel(int x, int y)
{
    using namespace sampleart;
    const int hx = x - heroine8X, hy = y - heroine8Y;
    if (hx >= 0 && hy >= 0 && hx < heroineWidth && hy < heroineHeight && heroineIndex(hx, hy) != 0)
        return rgbWord(heroinePalette(heroineIndex(hx, hy)));
    return rgbWord(placeColour(Time::day, x, y, stageWidth, stageHeight));
}

// The pictures: the place by day, at dusk and by night, each over the one before through
// a reveal or a fade in its own 8-bit layer, then brought into the last layer by a slide and
// a flip; then the ball rolls over the meadow. The spot read back after each.
const StageSpot picturesSpot = {560, 90};
const FCRect ballLane(40, 516, 520, 556);   // on the screen, clear of the heroine; the ball rolls along its middle

// The naming: the place by day with the message window, the question in it, and the
// text-input box below the question.
const char* const namingQuestion = "あなたのことを、なんとお呼びしましょうか。";
const FCRect nameBox(textX, textY + 44, textX + 320, textY + 76);
const int nameBoxFontHeight = 24;

// The choice: the question in the message window with its voice, over two panels on the
// place at dusk, answered by a click on a panel, which lights up under the pointer; waited
// for as long as a click wait, the answer made last time (or the first) taken when the time
// runs out. The panels are an 8-bit layer at a level of 12 of 16: the place shows through.
const int choiceFirst = 1, choiceSecond = 2;
const int choicePanelX = 120, choicePanelWidth = 560, choicePanelHeight = 72;
const int choicePanelTops[2] = {170, 290};
const int choicePanelLevel = 12;
const sampleart::Rgb choicePanelColour{0x20, 0x28, 0x60}, choicePanelLit{0x60, 0x48, 0xA0},
    choicePanelRim{0xFF, 0xF0, 0xD0};
const int choicePanelRimWidth = 2;
const char* const choiceQuestion = "どちらへ行きますか。";
const char* const choiceAnswers[2] = {"海へ行く", "山へ行く"};
const char* const farewell = "また会いましょう。";
const int choiceTextSize = 32;
inline FCRect choicePanel(int answer)
{
    return FCRect().setXYWH(choicePanelX, choicePanelTops[answer - 1], choicePanelWidth, choicePanelHeight);
}
inline StageSpot choicePanelCentre(int answer)
{
    const FCRect panel = choicePanel(answer);
    return StageSpot{panel.left() + panel.width() / 2 + 180, panel.top() + panel.height() / 2};
}

// The system sound effects (the engine's dialog lets the player mute each and choose among
// its candidates): opening the settings, starting the game, deciding a choice.
const int seSettingsSlot = 5, seStartSlot = 30, seChoiceSlot = 31;
const int seChannel = 2;
const char* const seStartName = "ゲームを始める";
const char* const seChoiceName = "選択肢を決める";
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
