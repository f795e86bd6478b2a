// The sample game end to end: game.exe runs twice in a folder of its own holding ZEKO.ini,
// the runtime and the game's files, and a user folder. Its chain must run the entries in
// order; at the points its trace marks, the title screen must show its picture, the heroine
// blended through her alpha plane and the title's glyphs with their shadow, composed from the
// picture's layer up, the first chapter its sky, keyed sprite and line of text over the
// message window, and the choice its two boxes, each colour exactly as the blend rules give
// it from the game's pictures, and the glyphs' ink where the system's own metrics of the
// game's font place it; the click waits end on the test's
// clicks on the click mark, the choice on its click on the second box, and the names the
// test types on the name-entry screen and into the text-input box reach the game. The
// voices and the music must reach the sound device at their level and length, the ending's
// movie must play to its end and click the game on, the game must end by itself, and what
// the first run saved (the save data and the system registers) must be read by the second.

#include "demo/common/SampleGame.h"

#include "engine/text/FCHitret.h"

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

const DWORD gameTimeLimitMs = 60000;

// The register file form: the tag "FCReg" as a string, the count, the values.
std::string registerForm(int count, const std::vector<int>& first)
{
    std::string values;
    for (int value : first)
        values += int32Bytes(value);
    return storedString("FCReg") + int32Bytes(count) + values + std::string(4 * (count - first.size()), '\0');
}

// A fresh game folder as the game ships. Its ZEKO.ini is the sample's without "autoclick":
// every wait lasts until the test clicks, so that no time-out can take a click's place.
std::string assembleGame()
{
    std::string folder = testsupport::scratchDir() + "\\sample";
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
    const char settings[] =
        "[setting]\r\nCLASS=sample\r\nTITLE=sample\r\nW_VIEW=800\r\nH_VIEW=600\r\nUSER_FOLDER=userdata\r\nQUIET=1\r\n"
        "[release]\r\nscenario=scene01.dll\r\nentry=prologue\r\n"
        "[option]\r\nIMECtrl=3\r\n";
    HANDLE file = CreateFileA((folder + "\\ZEKO.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, settings, sizeof settings - 1, &written, nullptr);
    CloseHandle(file);
    return folder;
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

// The game's visible 8-bit viewport over the whole view that the scenario host's window
// thread made: the choice (the name-entry screen is such a viewport too, but of the main
// thread, which runs the top-level window).
struct ChoiceSearch {
    DWORD process;
    DWORD mainThread;
    HWND found;
};

BOOL CALLBACK findChoiceIn(HWND window, LPARAM search)
{
    auto& s = *reinterpret_cast<ChoiceSearch*>(search);
    char name[32] = {};
    RECT client = {};
    GetClassNameA(window, name, sizeof name);
    if (!IsWindowVisible(window) || std::string(name) != "FCViewport" || !GetClientRect(window, &client)
        || client.right != sample::stageWidth || client.bottom != sample::stageHeight
        || GetWindowThreadProcessId(window, nullptr) == s.mainThread)
        return TRUE;
    s.found = window;
    return FALSE;
}

BOOL CALLBACK findChoice(HWND top, LPARAM search)
{
    auto& s = *reinterpret_cast<ChoiceSearch*>(search);
    DWORD process = 0;
    s.mainThread = GetWindowThreadProcessId(top, &process);
    if (process == s.process)
        EnumChildWindows(top, findChoiceIn, search);
    return s.found == nullptr;
}

HWND visibleChoice(const testsupport::GameProcess& game)
{
    ChoiceSearch search = {game.id(), 0, nullptr};
    EnumWindows(findChoice, reinterpret_cast<LPARAM>(&search));
    return search.found;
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

// Where the click mark of a print area at (x, y) of that size shows.
MarkPlace markOfArea(int x, int y, int width, int height)
{
    const FCRect mark = FCHitret::markRect(FCRect().setXYWH(x, y, width, height));
    return {mark.left(), mark.top(), mark.right(), mark.bottom()};
}

// The exit code of one run, or STILL_ACTIVE when it did not end in time (it is then ended),
// and the places of the click marks it showed, in their order.
// Whenever the game shows its click mark, the view under it is clicked, whenever the
// choice shows, its second box, and the name entry's fields and the text-input box are
// typed into: a click that comes before the wait is armed is lost, so it is given again
// until the mark goes.
DWORD runGame(const std::string& folder, std::vector<MarkPlace>& marks)
{
    testsupport::GameProcess game(folder + "\\game.exe", "", folder);
    if (!game.started())
        return 0xDEAD;
    const DWORD start = GetTickCount();
    const sample::StageSpot second = sample::choiceBoxCentre(sample::choiceSecond);
    HWND answered = nullptr;
    while (!game.waitForExit(100) && GetTickCount() - start < gameTimeLimitMs) {
        if (HWND mark = game.visibleChild("SysAnimate32")) {
            const MarkPlace place = markPlace(mark);
            if (marks.empty() || marks.back() != place)
                marks.push_back(place);
            PostMessageA(GetParent(mark), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        }
        else if (HWND choice = visibleChoice(game))
            PostMessageA(choice, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.x, second.y));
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

// The first chapter's stage read back at its spots, composed in the view and shown by the
// window: the sky, the sprite's red and white, and the sky again where the sprite is keyed.
std::string stageLine()
{
    std::string spots;
    for (const sample::StageSpot& spot : sample::stageSpots)
        spots += " " + hex(sample::stagePixel(spot.x, spot.y));
    return "chapter1 stage composed" + spots + " shown" + spots;
}

std::string choiceLine()
{
    auto colour = [](int index) {
        const RGBQUAD c = sample::choiceColour(index);
        return hex(uint32_t(c.rgbRed) << 16 | uint32_t(c.rgbGreen) << 8 | c.rgbBlue);
    };
    return "epilogue choice " + colour(sample::choiceFirst) + " " + colour(sample::choiceSecond);
}

// The lines of a run's trace that tell what the screen showed in colours, checked by what
// the game's pictures and the system's glyphs must give.
struct ShownLines {
    std::string title;   // "prologue title ..."
    std::string text;    // "chapter1 text ..."
};

// What a run writes: what the prologue brought from the last run, the lines of colours as
// given, and the naming's first line given.
std::string runTrace(int run, const std::string& brought, const ShownLines& shown, const std::string& naming)
{
    return "INIT_ENTRY\r\nprologue run " + std::to_string(run) + " " + brought + "\r\n" + shown.title
        + "\r\nprologue input 13\r\nchapter1 after プロローグ\r\n" + stageLine() + "\r\n" + shown.text
        + "\r\nchapter1 voice ended\r\nchapter1 text input 13"
          "\r\npictures wipe 0000c0 fade 00a000 dissolve c00000 slide f0dc00 flip 00a000"
          "\r\npictures sprite input 13 at frame 3"
          "\r\nnaming " + naming + "\r\nnaming called ハナ answer 1\r\nnaming input 13\r\n"
        + choiceLine() + "\r\nepilogue voice ended answer 2 山へ行く\r\nepilogue farewell ended input 13"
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

// Composed and shown alike at every spot.
void expectShownAsComposed(const std::vector<uint32_t>& colours)
{
    for (size_t i = 0; i + 1 < colours.size(); i += 2)
        EXPECT_EQ(colours[i], colours[i + 1]) << "spot " << i / 2 << " shown as composed";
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

// What a line of glyphs in the text colour printed at (x, y) showed, against the system's metrics for
// them: the box of their ink; a pixel of a glyph's soft rim, with no shadow under it, blended
// at its coverage over what lies under the text; with a shadow offset, a pixel without ink
// over the shadow's full coverage, in the shadow's colour.
void expectGlyphs(const std::string& line, const char* text, int x, int y, int size,
    uint32_t (*under)(int x, int y), int shadowOffset = 0)
{
    testsupport::PrintAreaFontDC font(size, FW_NORMAL);
    const testsupport::LineCoverage glyphs(font.dc(), text, x, y, sample::stageWidth, sample::stageHeight);
    const std::vector<std::string> ink = wordsAfter(line, "ink", 4);
    ASSERT_EQ(ink.size(), 4u) << line;
    const testsupport::InkBox shown = {std::atoi(ink[0].c_str()), std::atoi(ink[1].c_str()), std::atoi(ink[2].c_str()),
        std::atoi(ink[3].c_str())};
    EXPECT_EQ(shown, glyphs.ink()) << "the ink of " << text;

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

uint32_t underTitle(int x, int y)
{
    return sampleart::rgbWord(sampleart::titleColour(x, y));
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

// The title screen at its spots, each composed and shown alike: the dusk picture, the
// heroine's head outline half over it, her dress, and glyphs in the text colour; composed from the
// picture's layer up; and its glyphs with their shadow.
void expectTitle(const std::string& line)
{
    using namespace sampleart;
    const std::vector<uint32_t> colours = spotColours(line, "start");
    const size_t spots = sizeof sample::titleSpots / sizeof sample::titleSpots[0];
    ASSERT_EQ(colours.size(), 2 * spots) << line;
    expectShownAsComposed(colours);
    const sample::StageSpot& picture = sample::titleSpots[0];
    const sample::StageSpot& edge = sample::titleSpots[1];
    EXPECT_EQ(colours[0], rgbWord(titleColour(picture.x, picture.y)));
    const int edgeLevel = heroineLevel(heroineEdgeX, heroineEdgeY);
    EXPECT_EQ(edgeLevel, 8);
    EXPECT_EQ(hex(colours[2]), hex(throughAlpha(rgbWord(heroineColour(heroineEdgeX, heroineEdgeY)),
                                   rgbWord(titleColour(edge.x, edge.y)), alphaByte(edgeLevel))))
        << "the heroine's edge";
    EXPECT_EQ(colours[4], rgbWord(dress));
    EXPECT_EQ(colours[6], sample::textColour);
    EXPECT_EQ(wordsAfter(line, "start", 1), std::vector<std::string>{std::to_string(sample::titlePictureLayer)})
        << "the topmost layer that hides all below it";
    expectGlyphs(line, sample::titleText, sample::titleX, sample::titleY, sample::titleSize, underTitle,
        sample::titleShadowOffset);
}

// The first chapter's line, composed and shown alike: a glyph in the text colour, the message window's
// pane over the sky at its alpha, and its glyphs.
void expectText(const std::string& line)
{
    using namespace sampleart;
    const std::vector<uint32_t> colours = spotColours(line, "ink");
    ASSERT_EQ(colours.size(), 4u) << line;
    expectShownAsComposed(colours);
    EXPECT_EQ(colours[0], sample::textColour);
    const sample::StageSpot& pane = sample::windowSpot;
    EXPECT_EQ(windowAlpha(pane.x - sample::windowX, pane.y - sample::windowY), windowPaneAlpha);
    EXPECT_EQ(hex(colours[2]), hex(underLine(pane.x, pane.y))) << "the message window's pane";
    expectGlyphs(line, sample::textLine, sample::textX, sample::textY, sample::textSize, underLine);
}

// A run's lines of colours, each checked.
ShownLines shownLines(const std::string& trace)
{
    ShownLines lines{lineOf(trace, "prologue title"), lineOf(trace, "chapter1 text composed")};
    expectTitle(lines.title);
    expectText(lines.text);
    return lines;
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

TEST(SampleGame, RunsItsChainToTheEndTwiceKeepingWhatItSaved)
{
    std::string folder = assembleGame();
    std::string user = folder + "\\userdata\\";

    std::vector<MarkPlace> marks;
    ASSERT_EQ(runGame(folder, marks), 0u);
    // The click mark showed in the bottom-right corner of the title's text and then of the
    // first chapter's line.
    ASSERT_GE(marks.size(), 2u);
    EXPECT_EQ(marks[0], markOfArea(sample::titleX, sample::titleY, sample::stageWidth - 2 * sample::titleX,
        sample::titleHeight));
    EXPECT_EQ(marks[1], markOfArea(sample::textX, sample::textY, sample::stageWidth - 2 * sample::textX,
        sample::textHeight));
    const std::string first = testsupport::readFileBytes(user + "trace.txt");
    EXPECT_EQ(first, runTrace(1, "seen 0 answer 0", shownLines(first), "name 鈴木 すずき 花子 はなこ"));
    EXPECT_EQ(testsupport::readFileBytes(user + "sample.system.dat"), registerForm(8, {1}));
    EXPECT_FALSE(testsupport::readFileBytes(user + "config.zdk").empty());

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

    // The second run reads back the run count and the answer from the save data and the
    // prologue's count from the system registers.
    ASSERT_EQ(runGame(folder, marks), 0u);
    const std::string both = testsupport::readFileBytes(user + "trace.txt");
    EXPECT_EQ(both, first + runTrace(2, "seen 1 answer 2 山へ行く", shownLines(both.substr(first.size())), "known 鈴木 花子"));
    EXPECT_EQ(testsupport::readFileBytes(user + "sample.system.dat"), registerForm(8, {2}));
    // The save data: the integer registers with the run count and the answer, then the
    // string registers with the chapter reached, the player's name and the answer's text.
    std::string save = testsupport::readFileBytes(user + "save.dat");
    EXPECT_EQ(save.substr(0, 22), registerForm(64, {2, 2}).substr(0, 22));
    EXPECT_NE(save.find(int32Bytes(9) + std::string("FCStrReg", 9) + int32Bytes(16) + int32Bytes(7)
                  + std::string("第一章", 7) + int32Bytes(5) + std::string("鈴木", 5) + int32Bytes(5)
                  + std::string("花子", 5) + int32Bytes(9) + std::string("山へ行く", 9)),
        std::string::npos);
    for (const char* temporary : {"save.dat.tmp", "sample.system.dat.tmp"})
        EXPECT_TRUE(testsupport::readFileBytes(user + temporary).empty()) << temporary;
}

} // namespace
