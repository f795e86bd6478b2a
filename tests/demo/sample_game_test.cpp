// The sample game end to end: game.exe runs twice in a folder of its own holding ZEKO.ini,
// the runtime and the game's files, and a user folder; the second time its window may be
// resized, as the player set it up, and shows its screen scaled. Its chain must run the
// entries in order; at the points its trace marks, the title screen must show the place at
// dusk, the heroine blended through her alpha plane and the title's glyphs with their shadow,
// composed from the picture's layer up, the first chapter the place by day, the heroine's
// keyed picture and her line over the message window, the pictures each time of day and the
// heroine slid in, and the choice its two panels over the place, each colour exactly as the
// blend rules give it from the game's pictures, and the glyphs' ink where the system's own
// metrics of the game's font place it, and the first page of her next line while its click
// wait runs, each line broken before the characters that may not begin one; the window's
// half-size preset must show the title scaled to half. The click waits end on the test's
// clicks on the click mark, which shows right after the text it waits under (a full page's
// in the message window's corner); a right click on the title opens the sound-effect
// settings, whose choices the game saves and reads again; the choice ends on the test's
// click on the second panel, under the game's own pointer, and the names the test types on
// the name-entry screen and into the text-input box reach the game. The voices and the music
// must reach the sound device at their level and length, the ending's movie must play to its
// end and click the game on, the game must end by itself, and what the first run saved (the
// save data and the system registers) must be read by the second.

#include "demo/common/SampleGame.h"

#include "engine/text/FCHitret.h"

#include "resources/resource.h"

#include "support/GameProcess.h"
#include "support/StoredForms.h"
#include "support/SystemGlyphs.h"
#include "support/TestPaths.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::int32Bytes;
using testsupport::storedString;
using sampleart::Time;

const DWORD gameTimeLimitMs = 60000;

// The string register file form: the tag "FCStrReg" as a string, the count, the texts, each
// in its serial form.
std::string stringRegisterForm(const std::vector<std::string>& texts)
{
    std::string form = storedString("FCStrReg") + int32Bytes(int(texts.size()));
    for (const std::string& text : texts)
        form += storedString(text.c_str());
    return form;
}

// The register file form: the tag "FCReg" as a string, the count, the values.
std::string registerForm(int count, const std::vector<int>& first)
{
    std::string values;
    for (int value : first)
        values += int32Bytes(value);
    return storedString("FCReg") + int32Bytes(count) + values + std::string(4 * (count - first.size()), '\0');
}

void writeFile(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// A fresh game folder of that name as the game ships. Its ZEKO.ini is the sample's without
// "autoclick": every wait lasts until the test clicks, so that no time-out can take a click's
// place.
std::string assembleGame(const char* name)
{
    std::string folder = testsupport::scratchDir() + "\\" + name;
    testsupport::GameProcess::copyProgram("game.exe", folder);
    for (const char* file : sample::shippedFiles)
        CopyFileA((testsupport::exeDir() + "\\" + file).c_str(), (folder + "\\" + file).c_str(), FALSE);
    CreateDirectoryA((folder + "\\userdata").c_str(), nullptr);
    for (const char* sub : {"\\res", "\\res\\name"})
        CreateDirectoryA((folder + sub).c_str(), nullptr);
    for (int i = 0; i < 5; ++i) {
        const std::string picture = "\\res\\name\\na00" + std::to_string(i) + ".mcg";
        CopyFileA((testsupport::exeDir() + picture).c_str(), (folder + picture).c_str(), FALSE);
    }
    writeFile(folder + "\\ZEKO.ini",
        "[setting]\r\nCLASS=sample\r\nTITLE=sample\r\nW_VIEW=800\r\nH_VIEW=600\r\nUSER_FOLDER=userdata\r\nQUIET=1\r\n"
        "[release]\r\nscenario=scene01.dll\r\nentry=prologue\r\n"
        "[option]\r\nIMECtrl=3\r\n");
    return folder;
}

// The per-user settings with the window configuration of monitor 1 replaced by one the
// player set up in the window settings: resizable, keeping the aspect, balance scaling.
void makeWindowResizable(const std::string& configPath)
{
    std::istringstream lines(testsupport::readFileBytes(configPath));
    std::string kept, line;
    while (std::getline(lines, line)) {
        if (line.rfind("wincnf", 0) != 0 && line.rfind("defwin", 0) != 0)
            kept += line + "\n";
    }
    writeFile(configPath, kept + "defwin=1\r\nwincnf1=0,132227,1,0,0,0,0,0\r\n");
}

// The names the player types on the name-entry screen, field by field, and what the player
// would be called, typed into the text-input box.
const char* const playerNames[4] = {"鈴木", "すずき", "花子", "はなこ"};
const int nameFieldLefts[4] = {95, 199, 421, 525};
const char* const calledName = "ハナ";

// Answers an edit control the game shows, once for each control: a field of the name-entry
// screen gets its part of the name, the text-input box the name to be called by, and each
// then Enter, which moves on to the next field, accepts in the last, and accepts the box.
void answerEdit(HWND edit, HWND& answered)
{
    if (edit == answered)
        return;
    char parentClass[32] = {};
    GetClassNameA(GetParent(edit), parentClass, sizeof parentClass);
    const char* text = nullptr;
    if (lstrcmpA(parentClass, "FCChildWindow") == 0) {
        text = calledName;
    } else {
        RECT place;
        GetWindowRect(edit, &place);
        MapWindowPoints(nullptr, GetParent(edit), reinterpret_cast<POINT*>(&place), 2);
        for (int field = 0; field < 4; ++field)
            text = place.left == nameFieldLefts[field] ? playerNames[field] : text;
    }
    if (text == nullptr)
        return;
    answered = edit;
    SetWindowTextA(edit, text);
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
}

SIZE clientSize(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The window that takes the screen's mouse input: the screen, or the output window it is
// shown scaled in, which lies over it.
HWND screenInput(HWND screen)
{
    if (screen == nullptr || IsWindowEnabled(screen))
        return screen;
    for (HWND sibling = GetWindow(screen, GW_HWNDFIRST); sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(sibling, name, sizeof name);
        if (sibling != screen && IsWindowVisible(sibling) && lstrcmpA(name, "FCChildWindow") == 0)
            return sibling;
    }
    return screen;
}

// A click mark's place in its window: left, top, right, bottom.
using MarkPlace = std::array<long, 4>;

MarkPlace markPlace(HWND mark)
{
    RECT place = {};
    GetWindowRect(mark, &place);
    MapWindowPoints(nullptr, GetParent(mark), reinterpret_cast<POINT*>(&place), 2);
    return {place.left, place.top, place.right, place.bottom};
}

// Where the click mark shows after a line of text of that size printed at (x, y): its square
// ends the text's line, a little after the text.
MarkPlace markAfter(const char* text, int x, int y, int size)
{
    testsupport::PrintAreaFontDC font(size, FW_NORMAL);
    SIZE extent = {};
    GetTextExtentPoint32A(font.dc(), text, lstrlenA(text), &extent);
    const FCRect mark = FCHitret::markRect(FCRect(x, y, x + extent.cx + 6 + FCHitret::markSide, y + size));
    return {mark.left(), mark.top(), mark.right(), mark.bottom()};
}

// What the test does with one run of the game. The first run mutes every sound effect in
// the settings; the second sets the window to half its size before the settings open and
// back to its size after.
struct RunScript {
    bool muteAll;
    bool halfSize;
};

const char* const soundSettingsTitle = "システム効果音の設定";
const int muteAllButton = 1118, closeButton = 2;

// Sends a system command to the game's frame and waits until its screen is shown at the size.
bool showScreenAt(HWND frame, HWND screen, int command, SIZE size)
{
    PostMessageA(frame, WM_SYSCOMMAND, WPARAM(command), 0);
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(50)) {
        const SIZE shown = clientSize(screenInput(screen));
        if (shown.cx == size.cx && shown.cy == size.cy)
            return true;
    }
    return false;
}

// The exit code of one run, or STILL_ACTIVE when it did not end in time (it is then ended),
// and the places of the click marks it showed, in their order.
// Whenever the game shows its click mark, the view under it is clicked (on the title first
// right-clicked until the sound-effect settings show, which are then driven and closed),
// whenever the choice waits, its second panel, and the name entry's fields and the
// text-input box are typed into: a click that comes before the wait is armed is lost, so it
// is given again until the mark goes.
DWORD runGame(const std::string& folder, const RunScript& script, std::vector<MarkPlace>& marks)
{
    testsupport::GameProcess game(folder + "\\game.exe", "", folder);
    if (!game.started())
        return 0xDEAD;
    const std::string tracePath = folder + "\\userdata\\trace.txt";
    const size_t traceBefore = testsupport::readFileBytes(tracePath).size();
    const DWORD start = GetTickCount();
    const sample::StageSpot second = sample::choicePanelCentre(sample::choiceSecond);
    HWND answered = nullptr;
    bool settingsDone = false, halved = false;
    while (!game.waitForExit(100) && GetTickCount() - start < gameTimeLimitMs) {
        const std::string trace = testsupport::readFileBytes(tracePath).substr(traceBefore);
        HWND frame = game.waitForWindow("sample.wndclass", nullptr, 0);
        HWND screen = game.visibleChild("FCViewport24");
        if (HWND settings = settingsDone ? nullptr : game.waitForWindow("#32770", soundSettingsTitle, 0)) {
            if (script.muteAll)
                testsupport::pressButton(settings, muteAllButton);
            testsupport::pressButton(settings, closeButton);
            settingsDone = true;
            if (halved)
                halved = !showScreenAt(frame, screen, IDM_SIZE_X1, {sample::stageWidth, sample::stageHeight});
        } else if (HWND mark = game.visibleChild("SysAnimate32")) {
            const MarkPlace place = markPlace(mark);
            if (marks.empty() || marks.back() != place)
                marks.push_back(place);
            if (!settingsDone && script.halfSize && !halved)
                halved = showScreenAt(frame, screen, IDM_SIZE_HALF, {sample::stageWidth / 2, sample::stageHeight / 2});
            const UINT press = settingsDone ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
            PostMessageA(GetParent(mark), press, press == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(10, 10));
        } else if (trace.find("epilogue choice") != std::string::npos && trace.find("epilogue voice") == std::string::npos) {
            HWND input = screenInput(screen);
            const SIZE shown = clientSize(input);
            const LPARAM at = MAKELPARAM(second.x * shown.cx / sample::stageWidth, second.y * shown.cy / sample::stageHeight);
            PostMessageA(input, WM_MOUSEMOVE, 0, at);
            PostMessageA(input, WM_LBUTTONDOWN, MK_LBUTTON, at);
        }
        if (HWND edit = game.visibleChild("Edit"))
            answerEdit(edit, answered);
    }
    return game.exitCode();
}

std::string hex(uint32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06x", unsigned(colour));
    return text;
}

uint32_t placeAt(Time time, int x, int y)
{
    return sampleart::rgbWord(sampleart::placeColour(time, x, y, sample::stageWidth, sample::stageHeight));
}

// The first chapter's stage read back at its spots, composed in the view and shown by the
// window: the place and the heroine's keyed picture over it.
std::string stageLine()
{
    std::string spots;
    for (const sample::StageSpot& spot : sample::stageSpots)
        spots += " " + hex(sample::stagePixel(spot.x, spot.y));
    return "chapter1 stage composed" + spots + " shown" + spots;
}

int channelOf(uint32_t colour, int shift)
{
    return int(colour >> shift & 0xFF);
}

// The front over the back at a weight of 16 (shift 4) or of 256 (shift 8), each channel
// rounded down.
uint32_t blended(uint32_t front, uint32_t back, int weight, int shift)
{
    uint32_t colour = 0;
    for (int channel : {0, 8, 16}) {
        const int value = (channelOf(front, channel) * weight + channelOf(back, channel) * ((1 << shift) - weight)) >> shift;
        colour |= uint32_t(value) << channel;
    }
    return colour;
}

// The front over the back through an alpha byte: nothing at 0, else the weight a + 1 of 256.
uint32_t throughAlpha(uint32_t front, uint32_t back, int alpha)
{
    return alpha == 0 ? back : blended(front, back, alpha + 1, 8);
}

// A 17-level alpha plane's level as the byte it is loaded as.
int alphaByte(int level)
{
    return level >= 16 ? 255 : 16 * level;
}

// The pictures' spot after each effect, and the heroine's dress after she slid in.
std::string picturesLine()
{
    const sample::StageSpot& at = sample::picturesSpot;
    const uint32_t dress = sampleart::rgbWord(sampleart::heroinePalette(sampleart::heroineIndex(120, 300)));
    return "pictures fade " + hex(placeAt(Time::dusk, at.x, at.y)) + " wipe " + hex(placeAt(Time::night, at.x, at.y))
        + " dissolve " + hex(placeAt(Time::day, at.x, at.y)) + " flip " + hex(placeAt(Time::dusk, at.x, at.y))
        + " slide " + hex(dress);
}

// The choice's panels at their centres, at their level over the place at dusk, composed and
// shown, and the game's pointer over them.
std::string choiceLine()
{
    std::string line = "epilogue choice";
    for (int answer : {sample::choiceFirst, sample::choiceSecond}) {
        const sample::StageSpot centre = sample::choicePanelCentre(answer);
        const std::string colour = hex(blended(sampleart::rgbWord(sample::choicePanelColour),
            placeAt(Time::dusk, centre.x, centre.y), sample::choicePanelLevel, 4));
        line += " composed " + colour + " shown " + colour;
    }
    return line + " pointer " + sample::pointerFile + " own";
}

// The lines of a run's trace that tell what the screen showed in colours, checked by what
// the game's pictures and the system's glyphs must give.
struct ShownLines {
    std::string title;      // "prologue title ..."
    std::string settings;   // "prologue settings ..."
    std::string text;       // "chapter1 text ..."
    std::string page;       // "chapter1 page ..."
};

// What a run writes: what the prologue brought from the last run, the lines of colours as
// given, what the sound effect of the settings did, and the naming's first line.
std::string runTrace(int run, const std::string& brought, const ShownLines& shown, const std::string& naming)
{
    return "INIT_ENTRY\r\nprologue run " + std::to_string(run) + " " + brought + "\r\n" + shown.title
        + "\r\nprologue input 27\r\n" + shown.settings + "\r\nprologue input 13\r\nprologue start se muted"
        + "\r\nchapter1 after プロローグ\r\n" + stageLine() + "\r\n" + shown.text
        + "\r\nchapter1 voice ended\r\nchapter1 text input 13\r\n" + shown.page + "\r\nchapter1 long input 13\r\n"
        + picturesLine()
        + "\r\npictures ball input 13 at frame 3"
          "\r\nnaming " + naming + "\r\nnaming called ハナ answer 1\r\nnaming input 13\r\n"
        + choiceLine() + "\r\nepilogue voice ended answer 2 山へ行く se muted\r\nepilogue farewell ended input 13"
          "\r\nending movie 0 input 13\r\nEXIT_ENTRY\r\n";
}

// The trace's line that begins with the head, whole (empty when there is none).
std::string lineOf(const std::string& trace, const std::string& head)
{
    const size_t start = trace.find(head);
    return start == std::string::npos ? std::string() : trace.substr(start, trace.find("\r\n", start) - start);
}

// The words of a line after the first one that equals the word, as many as asked for and
// there are.
std::vector<std::string> wordsAfter(const std::string& line, const std::string& word, size_t count)
{
    std::istringstream words(line);
    std::vector<std::string> after;
    std::string next;
    while (words >> next && next != word) {
    }
    while (after.size() < count && words >> next)
        after.push_back(next);
    return after;
}

uint32_t colourOf(const std::string& word)
{
    return uint32_t(std::strtoul(word.c_str(), nullptr, 16));
}

// The spots' colours of a line, before the words that tell more: for each spot,
// "composed RRGGBB shown RRGGBB", the other words passed over.
std::vector<uint32_t> spotColours(const std::string& line, const std::string& more)
{
    std::istringstream words(line.substr(0, line.find(" " + more + " ")));
    std::vector<uint32_t> colours;
    std::string word;
    while (words >> word) {
        if (word.size() == 6 && word.find_first_not_of("0123456789abcdef") == std::string::npos)
            colours.push_back(colourOf(word));
    }
    return colours;
}

// Composed and shown alike at every spot.
void expectShownAsComposed(const std::vector<uint32_t>& colours)
{
    for (size_t i = 0; i + 1 < colours.size(); i += 2)
        EXPECT_EQ(hex(colours[i]), hex(colours[i + 1])) << "spot " << i / 2 << " shown as composed";
}

// A spot that a line of glyphs tells of: "NAME X Y composed RRGGBB shown RRGGBB".
struct TextSpot {
    int x = -1, y = -1;
    uint32_t colour = 0;
};

TextSpot textSpot(const std::string& line, const char* name)
{
    const std::vector<std::string> words = wordsAfter(line, name, 6);
    TextSpot spot;
    if (words.size() != 6 || words[0] == "none") {
        ADD_FAILURE() << "no " << name << " in " << line;
        return spot;
    }
    spot.x = std::atoi(words[0].c_str());
    spot.y = std::atoi(words[1].c_str());
    spot.colour = colourOf(words[3]);
    EXPECT_EQ(words[3], words[5]) << name << " shown as composed";
    return spot;
}

// The box of ink a line of glyphs tells of: "ink L T R B" (empty when it tells none).
testsupport::InkBox inkOf(const std::string& line)
{
    const std::vector<std::string> ink = wordsAfter(line, "ink", 4);
    if (ink.size() != 4u)
        return {};
    return {std::atoi(ink[0].c_str()), std::atoi(ink[1].c_str()), std::atoi(ink[2].c_str()), std::atoi(ink[3].c_str())};
}

// What a line of glyphs in the text colour printed at (x, y) showed, against the system's
// metrics for them: the box of their ink; a pixel of full coverage in the text colour; a
// pixel of a glyph's soft rim, with no shadow under it, blended at its coverage over what
// lies under the text; with a shadow offset, a pixel without ink over the shadow's full
// coverage, in the shadow's colour.
void expectGlyphs(const std::string& line, const char* text, int x, int y, int size,
    uint32_t (*under)(int x, int y), int shadowOffset = 0)
{
    testsupport::PrintAreaFontDC font(size, FW_NORMAL);
    const testsupport::LineCoverage glyphs(font.dc(), text, x, y, sample::stageWidth, sample::stageHeight);
    EXPECT_EQ(inkOf(line), glyphs.ink()) << "the ink of " << text;

    const TextSpot solid = textSpot(line, "solid");
    EXPECT_EQ(glyphs.at(solid.x, solid.y), 16) << "full coverage at " << solid.x << ", " << solid.y;
    EXPECT_EQ(hex(solid.colour), hex(sample::textColour)) << "the glyphs' colour";
    const TextSpot rim = textSpot(line, "rim");
    const int coverage = glyphs.at(rim.x, rim.y);
    EXPECT_TRUE(coverage >= 2 && coverage <= 15) << "the rim at " << rim.x << ", " << rim.y << " of coverage " << coverage;
    if (shadowOffset > 0) {
        EXPECT_EQ(glyphs.at(rim.x - shadowOffset, rim.y - shadowOffset), 0) << "no shadow under the rim";
    }
    EXPECT_EQ(hex(rim.colour), hex(blended(sample::textColour, under(rim.x, rim.y), coverage, 4))) << "the rim";
    if (shadowOffset == 0)
        return;
    const TextSpot shadow = textSpot(line, "shadow");
    EXPECT_EQ(glyphs.at(shadow.x, shadow.y), 0) << "no ink at the shadow's " << shadow.x << ", " << shadow.y;
    EXPECT_EQ(glyphs.at(shadow.x - shadowOffset, shadow.y - shadowOffset), 16) << "the shadow's full coverage";
    EXPECT_EQ(hex(shadow.colour), hex(sample::titleShadowColour)) << "the shadow";
}

// Under the title: the place at dusk, and the heroine through her alpha plane.
uint32_t underTitle(int x, int y)
{
    using namespace sampleart;
    const uint32_t place = placeAt(Time::dusk, x, y);
    const int hx = x - sample::heroineX, hy = y - sample::heroineY;
    if (hx < 0 || hy < 0 || hx >= heroineWidth || hy >= heroineHeight)
        return place;
    return throughAlpha(rgbWord(heroineColour(hx, hy)), place, alphaByte(heroineLevel(hx, hy)));
}

// Under the first chapter's line: the message window through its alpha over the stage.
uint32_t underLine(int x, int y)
{
    using namespace sampleart;
    const int wx = x - sample::windowX, wy = y - sample::windowY;
    const uint32_t stage = sample::stagePixel(x, y);
    if (wx < 0 || wy < 0 || wx >= windowWidth || wy >= windowHeight)
        return stage;
    return throughAlpha(rgbWord(windowColour(wx, wy)), stage, windowAlpha(wx, wy));
}

// How far apart two colours are: the largest difference of a channel.
int apart(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(channelOf(a, shift) - channelOf(b, shift)));
    return most;
}

// The screen's layer 0, under every picture: the host fills it with index 0 of its grey
// colour table.
const uint32_t screenGround = 0x000000;

// The title screen at its spots, each composed and shown alike: the place at dusk, the
// heroine's head outline half over it, her dress, the house's wall; and its glyphs with
// their shadow. The screen is composed from the picture's layer up, as its spots show: the
// layer of the text, which covers the screen too, was there before the place was shown,
// and the ground under the place, which the screen showed before, differs at every spot.
void expectTitle(const std::string& line)
{
    using namespace sampleart;
    const std::vector<uint32_t> colours = spotColours(line, "ink");
    const size_t spots = sizeof sample::titleSpots / sizeof sample::titleSpots[0];
    ASSERT_EQ(colours.size(), 2 * spots) << line;
    expectShownAsComposed(colours);
    for (size_t i = 0; i < spots; ++i) {
        const sample::StageSpot& spot = sample::titleSpots[i];
        EXPECT_EQ(hex(colours[2 * i]), hex(underTitle(spot.x, spot.y))) << "title spot " << i;
        EXPECT_GT(apart(underTitle(spot.x, spot.y), screenGround), 48)
            << "title spot " << i << " tells the ground from the place";
    }
    EXPECT_EQ(heroineLevel(heroineEdgeX, heroineEdgeY), 8) << "the heroine's edge is half her";
    expectGlyphs(line, sample::titleText, sample::titleX, sample::titleY, sample::titleSize, underTitle,
        sample::titleShadowOffset);
}

// The title as the screen shows it when the settings open: at the view's size, as composed;
// at half of it, scaled: each spot lies in an area of one colour, which every scaler keeps
// exactly, and an unscaled screen would show something else there.
void expectSettings(const std::string& line, bool halfSize)
{
    const std::vector<std::string> size = wordsAfter(line, "settings", 1);
    ASSERT_EQ(size.size(), 1u) << line;
    const std::vector<uint32_t> colours = spotColours(line, "se");
    const size_t spots = sizeof sample::settingsSpots / sizeof sample::settingsSpots[0];
    ASSERT_EQ(colours.size(), 2 * spots) << line;
    for (size_t i = 0; i < spots; ++i) {
        const sample::StageSpot& spot = sample::settingsSpots[i];
        EXPECT_EQ(hex(colours[2 * i]), hex(underTitle(spot.x, spot.y))) << "composed at spot " << i;
    }
    if (!halfSize) {
        EXPECT_EQ(size[0], "800x600");
        expectShownAsComposed(colours);
        return;
    }
    EXPECT_EQ(size[0], "400x300");
    for (size_t i = 0; i < spots; ++i) {
        const sample::StageSpot& spot = sample::settingsSpots[i];
        const uint32_t composed = underTitle(spot.x, spot.y);
        EXPECT_EQ(hex(colours[2 * i + 1]), hex(composed)) << "spot " << i << " scaled to half";
        EXPECT_GT(apart(underTitle(spot.x / 2, spot.y / 2), composed), 24) << "spot " << i << " unscaled would show";
    }
}

// The first chapter's line, composed and shown alike: the message window's pane over the
// place at its alpha, and its glyphs.
void expectText(const std::string& line)
{
    using namespace sampleart;
    const std::vector<uint32_t> colours = spotColours(line, "ink");
    ASSERT_EQ(colours.size(), 2u) << line;
    expectShownAsComposed(colours);
    const sample::StageSpot& pane = sample::windowSpot;
    EXPECT_EQ(windowAlpha(pane.x - sample::windowX, pane.y - sample::windowY), windowPaneAlpha);
    EXPECT_EQ(hex(colours[0]), hex(underLine(pane.x, pane.y))) << "the message window's pane";
    expectGlyphs(line, sample::textLine, sample::textX, sample::textY, sample::textSize, underLine);
}

// The lines of the first page of her long line, each broken before characters that may not
// begin a line: "。" takes "す" down with it, "、" takes "て".
const char* const longLinePage[2] = {"「ここは海と山のあいだにある、小さな港町で", "す。朝になると、港には白い漁船がたくさん来"};
const char* const longLineEnd = "よ。」";   // the second page's last line
const int lineStep = sample::textSize + sample::textSize / 4;   // as the sample's areas step

// The long line's first page as the screen showed it while the page's click wait ran: its
// two lines' ink where the system's metrics place them, and its second line's last pixel of
// full coverage in the text colour, shown as composed.
void expectPage(const std::string& line)
{
    testsupport::PrintAreaFontDC font(sample::textSize, FW_NORMAL);
    // Twenty-two characters fit a line and twenty-three do not: without the rule the first
    // line would end with "す".
    auto extent = [&](const std::string& text) {
        SIZE size = {};
        GetTextExtentPoint32A(font.dc(), text.c_str(), int(text.size()), &size);
        return int(size.cx);
    };
    const std::string first = std::string(longLinePage[0]) + "す";
    ASSERT_LE(extent(first), sample::textWidth);
    ASSERT_GT(extent(first + "。"), sample::textWidth);
    const testsupport::LineCoverage upper(font.dc(), longLinePage[0], sample::textX, sample::textY, sample::stageWidth,
        sample::stageHeight);
    const testsupport::LineCoverage lower(font.dc(), longLinePage[1], sample::textX, sample::textY + lineStep,
        sample::stageWidth, sample::stageHeight);
    testsupport::InkBox expected = upper.ink();
    expected.add(lower.ink());
    EXPECT_EQ(inkOf(line), expected) << "the ink of the first page";
    // The last pixel of full coverage lies on the second line, where the line before showed
    // nothing.
    const TextSpot last = textSpot(line, "last");
    EXPECT_EQ(lower.at(last.x, last.y), 16) << last.x << ", " << last.y;
    EXPECT_EQ(hex(last.colour), hex(sample::textColour)) << "the page shows while its wait runs";
}

// A run's lines of colours, each checked.
ShownLines shownLines(const std::string& trace, bool halfSize)
{
    ShownLines lines{lineOf(trace, "prologue title"), lineOf(trace, "prologue settings"),
        lineOf(trace, "chapter1 text window"), lineOf(trace, "chapter1 page")};
    expectTitle(lines.title);
    expectSettings(lines.settings, halfSize);
    expectText(lines.text);
    expectPage(lines.page);
    return lines;
}

// Where the click marks showed: after the title's line, after the chapter's line (the
// title's twice, before and after the settings), then those of the long line.
void expectMarks(const std::vector<MarkPlace>& marks)
{
    ASSERT_GE(marks.size(), 4u);
    EXPECT_EQ(marks[0], markAfter(sample::hintText, sample::hintX, sample::hintY, sample::hintSize));
    EXPECT_EQ(marks[1], markAfter(sample::textLine, sample::textX, sample::textY, sample::textSize));
    // The long line's first page waits in the message window's corner, its end after its text.
    const FCRect corner = FCHitret::markRect(
        FCRect(sample::textX, sample::textY, sample::textX + sample::textWidth, sample::textY + sample::textHeight));
    EXPECT_EQ(marks[2], (MarkPlace{corner.left(), corner.top(), corner.right(), corner.bottom()}));
    EXPECT_EQ(marks[3], markAfter(longLineEnd, sample::textX, sample::textY + lineStep, sample::textSize));
}

std::vector<int16_t> samplesOf(const std::string& raw)
{
    std::vector<int16_t> samples(raw.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<unsigned char>(raw[2 * i]) | static_cast<unsigned char>(raw[2 * i + 1]) << 8);
    return samples;
}

// Mono samples as the engine plays them at 44.1 kHz stereo: each on both sides, at 22050 Hz
// each twice more, in blocks of 2048 frames of which the decoder plays those with every
// sample within the quiet level as silence.
std::string asPlayed(const std::vector<int16_t>& mono, int repeats, int quiet)
{
    std::vector<int16_t> out;
    for (int16_t s : mono)
        out.insert(out.end(), size_t(repeats), s);
    const size_t blockSamples = 2 * 2048;
    for (size_t block = 0; block < out.size(); block += blockSamples) {
        const size_t end = std::min(out.size(), block + blockSamples);
        bool silent = true;
        for (size_t i = block; i < end && silent; ++i)
            silent = std::abs(out[i]) <= quiet;
        if (silent)
            std::fill(out.begin() + long(block), out.begin() + long(end), int16_t(0));
    }
    return std::string(reinterpret_cast<const char*>(out.data()), out.size() * 2);
}

double rms(const std::vector<int16_t>& samples, size_t from, size_t count, size_t step)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < from + count && i < samples.size(); i += step, ++n)
        sum += double(samples[i]) * samples[i];
    return n == 0 ? 0 : std::sqrt(sum / double(n));
}

// The first frame from which on any channel is louder than the level, or npos.
size_t firstLoud(const std::vector<int16_t>& samples, int channels, size_t fromFrame, int level)
{
    for (size_t i = fromFrame * channels; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > level)
            return i / channels;
    }
    return std::string::npos;
}

// The save data a run writes at its end: the integer registers with the run count and the
// answer, then the string registers with the chapter reached, the player's name and the
// answer's text.
void expectWholeSave(const std::string& save, int runs)
{
    EXPECT_EQ(save.substr(0, 22), registerForm(64, {runs, 2}).substr(0, 22));
    EXPECT_NE(save.find(int32Bytes(9) + std::string("FCStrReg", 9) + int32Bytes(16) + int32Bytes(7)
                  + std::string("第一章", 7) + int32Bytes(5) + std::string("鈴木", 5) + int32Bytes(5)
                  + std::string("花子", 5) + int32Bytes(9) + std::string("山へ行く", 9)),
        std::string::npos);
}

TEST(SampleGame, RunsItsChainToTheEndTwiceKeepingWhatItSaved)
{
    std::string folder = assembleGame("sample");
    std::string user = folder + "\\userdata\\";

    std::vector<MarkPlace> marks;
    ASSERT_EQ(runGame(folder, {true, false}, marks), 0u);
    expectMarks(marks);
    const std::string first = testsupport::readFileBytes(user + "trace.txt");
    EXPECT_EQ(first, runTrace(1, "seen 0 answer 0", shownLines(first, false), "name 鈴木 すずき 花子 はなこ"));
    EXPECT_NE(lineOf(first, "prologue settings").find(" se played 1"), std::string::npos)
        << "the settings' own sound before they open";
    EXPECT_EQ(testsupport::readFileBytes(user + "sample.system.dat"), registerForm(8, {1}));
    // The settings kept every effect muted, each with its first sound.
    const std::string config = testsupport::readFileBytes(user + "config.zdk");
    EXPECT_NE(config.find("systemSE=5,1,1;30,1,2;31,1,3"), std::string::npos) << config;

    // The sound of the first run: its sink holds the title music, then the first chapter's
    // line, then the question, then the farewell, mixed at 44.1 kHz stereo.
    const char* sink = std::getenv("GAME_WAVE_SINK");
    ASSERT_NE(sink, nullptr);
    const std::string played = testsupport::readFileBytes(testsupport::unixToWindowsPath(sink));
    const std::string bin = testsupport::exeDir() + "\\";
    // The PCM and IMA ADPCM voices sample for sample, the ADPCM as sox decodes it; the PCM
    // decoder takes blocks within 8 of zero for silence, the ADPCM decoder those within 32.
    const std::string line = asPlayed(samplesOf(testsupport::readFileBytes(bin + "voice01.raw")), 4, 8);
    const std::string question = asPlayed(samplesOf(testsupport::readFileBytes(bin + "voice02.raw")), 4, 32);
    ASSERT_GT(line.size(), 4u * 44100) << "the line is a second of sound or more";
    ASSERT_GT(question.size(), 4u * 44100);
    const size_t lineAt = played.find(line);
    ASSERT_NE(lineAt, std::string::npos) << played.size() << " bytes reached the sink";
    const size_t questionAt = played.find(question, lineAt + line.size());
    ASSERT_NE(questionAt, std::string::npos) << "the question after the line";

    const std::vector<int16_t> stereo = samplesOf(played);
    // The music sounded before the line (from the Vorbis stream in its "v" file): at least a
    // fifth of a second of it, well above silence.
    const size_t musicFrame = firstLoud(stereo, 2, 0, 256);
    ASSERT_LT(musicFrame, lineAt / 4);
    EXPECT_GT(rms(stereo, 2 * musicFrame, 2 * 8820, 1), 500.0) << "the music's level";
    // The farewell (MP3) after the question: as loud as mpg123 makes it and as long, within
    // a quarter, and silence after it.
    const std::vector<int16_t> farewell = samplesOf(testsupport::readFileBytes(bin + "voice03.raw"));
    ASSERT_GT(farewell.size(), 22050u);
    const size_t farewellFrame = firstLoud(stereo, 2, (questionAt + question.size()) / 4, 256);
    ASSERT_NE(farewellFrame, std::string::npos) << "the farewell reached the sink";
    const size_t farewellStart = firstLoud(farewell, 1, 0, 256);
    const size_t voiced = farewell.size() - farewellStart;
    const double expectedLevel = rms(farewell, farewellStart, voiced, 1);
    EXPECT_NEAR(rms(stereo, 2 * farewellFrame, 2 * voiced, 2), expectedLevel, expectedLevel / 4) << "its level";
    const size_t after = 2 * (farewellFrame + voiced + voiced / 4);
    EXPECT_LT(rms(stereo, after, 2 * 22050, 1), 64.0) << "the farewell is no longer than it is";

    // The ending's movie sounded through a stream of its own, the run's second opening of the
    // sound device beside the wave device's.
    std::string movieSound = testsupport::readFileBytes(testsupport::unixToWindowsPath(std::string(sink) + ".0001"));
    EXPECT_NE(movieSound.find_first_not_of('\0'), std::string::npos) << movieSound.size() << " bytes of movie sound";

    // The second run reads back the run count and the answer from the save data, the
    // prologue's count from the system registers and the muted effects from the settings;
    // the player has made the window resizable, and halves it on the title.
    makeWindowResizable(user + "config.zdk");
    std::vector<MarkPlace> scaledMarks;
    ASSERT_EQ(runGame(folder, {false, true}, scaledMarks), 0u);
    const std::string both = testsupport::readFileBytes(user + "trace.txt");
    EXPECT_EQ(both, first + runTrace(2, "seen 1 answer 2 山へ行く", shownLines(both.substr(first.size()), true),
                        "known 鈴木 花子"));
    EXPECT_NE(lineOf(both.substr(first.size()), "prologue settings").find(" se muted"), std::string::npos);
    EXPECT_EQ(testsupport::readFileBytes(user + "sample.system.dat"), registerForm(8, {2}));
    expectWholeSave(testsupport::readFileBytes(user + "save.dat"), 2);
    for (const char* temporary : {"save.dat.tmp", "sample.system.dat.tmp"})
        EXPECT_TRUE(testsupport::readFileBytes(user + temporary).empty()) << temporary;
}

// A save cut off at half its length, as a crash or a full disk leaves it, is no save: the game
// goes on as on its first run, asking the name again, keeps the damaged file beside the new
// one, and writes a whole save at its end.
TEST(SampleGame, AHalfSaveIsKeptAsideAndTheGameGoesOnAsOnItsFirstRun)
{
    std::string folder = assembleGame("damaged");
    std::string user = folder + "\\userdata\\";
    std::vector<std::string> texts(16);
    texts[sample::strChapter] = "第一章";
    texts[sample::strFamilyName] = "山田";
    texts[sample::strGivenName] = "太郎";
    const std::string whole = registerForm(64, {5, 1}) + stringRegisterForm(texts);
    const std::string half = whole.substr(0, whole.size() / 2);
    writeFile(user + "save.dat", half);

    std::vector<MarkPlace> marks;
    ASSERT_EQ(runGame(folder, {true, false}, marks), 0u);
    const std::string trace = testsupport::readFileBytes(user + "trace.txt");
    EXPECT_EQ(trace, "save data damaged: kept as save.dat.bad, starting anew\r\n"
                         + runTrace(1, "seen 0 answer 0", shownLines(trace, false), "name 鈴木 すずき 花子 はなこ"));
    EXPECT_EQ(testsupport::readFileBytes(user + "save.dat.bad"), half);
    expectWholeSave(testsupport::readFileBytes(user + "save.dat"), 1);
}

// A save that another program holds as the game starts may be whole: the player's Cancel in
// the file layer's box ends the game with its report, as any Cancel there does, and the file
// stays where it is, neither kept aside as damaged nor written over at the end.
TEST(SampleGame, ASaveThePlayerGaveUpOpeningStaysAsItWas)
{
    std::string folder = assembleGame("held");
    std::string user = folder + "\\userdata\\";
    std::vector<std::string> texts(16);
    texts[sample::strChapter] = "第一章";
    const std::string whole = registerForm(64, {5, 1}) + stringRegisterForm(texts);
    writeFile(user + "save.dat", whole);
    HANDLE other = CreateFileA((user + "save.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);

    testsupport::GameProcess game(folder + "\\game.exe", "", folder);
    HWND box = game.waitForWindow("#32770", "FCFile - open", 20000);
    EXPECT_NE(box, nullptr);
    if (box != nullptr)
        testsupport::pressButton(box, IDCANCEL);
    CloseHandle(other);
    HWND report = game.waitForWindow("#32770", "cannot open", 10000);
    EXPECT_NE(report, nullptr);
    if (report != nullptr)
        testsupport::pressButton(report, IDOK);
    EXPECT_TRUE(game.waitForExit(20000));
    EXPECT_EQ(testsupport::readFileBytes(user + "trace.txt"), "EXCEPTION_ENTRY\r\nEXIT_ENTRY\r\n");
    EXPECT_EQ(testsupport::readFileBytes(user + "save.dat"), whole);
    EXPECT_EQ(GetFileAttributesA((user + "save.dat.bad").c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
