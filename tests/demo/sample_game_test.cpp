// The sample game end to end: game.exe runs twice in a folder of its own holding ZEKO.ini,
// the runtime and the game's DLLs, its voice and movie, and a user folder. Its chain must
// run the entries in order, the interlude's movie must play to its end and click the game
// on, the first chapter's layer viewport must compose and show its sky and keyed sprite and
// its line of text, whose click wait the test's click on the view ends, the names the test
// types on the name-entry screen and into the text-input box must reach the game, it must end
// by itself and exit cleanly, and what the first run saved (the save data and
// the system registers) must be read by the second.

#include "demo/common/SampleGame.h"

#include "support/GameProcess.h"
#include "support/StoredForms.h"
#include "support/TestPaths.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testsupport::int32Bytes;
using testsupport::storedString;

const DWORD gameTimeLimitMs = 60000;

// The register file form: the tag "FCReg" as a string, the count, the values.
std::string registerForm(int count, int first)
{
    return storedString("FCReg") + int32Bytes(count) + int32Bytes(first) + std::string(4 * (count - 1), '\0');
}

// A fresh game folder as the game ships: program, runtime, game DLLs, settings, user folder.
std::string assembleGame()
{
    std::string folder = testsupport::scratchDir() + "\\sample";
    testsupport::GameProcess::copyProgram("game.exe", folder);
    for (const char* dll : {"resident.dll", "scene01.dll", "scene02.dll", "voice01.wav", "movie01.avi"})
        CopyFileA((testsupport::exeDir() + "\\" + dll).c_str(), (folder + "\\" + dll).c_str(), FALSE);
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

// The exit code of one run, or STILL_ACTIVE when it did not end in time (it is then ended).
// Whenever the game shows its click mark, the view under it is clicked: a click that comes
// before the wait is armed is lost, so it is given again until the mark goes.
DWORD runGame(const std::string& folder)
{
    testsupport::GameProcess game(folder + "\\game.exe", "", folder);
    if (!game.started())
        return 0xDEAD;
    const DWORD start = GetTickCount();
    HWND answered = nullptr;
    while (!game.waitForExit(100) && GetTickCount() - start < gameTimeLimitMs) {
        if (HWND mark = game.visibleChild("SysAnimate32"))
            PostMessageA(GetParent(mark), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        if (HWND edit = game.visibleChild("Edit"))
            answerEdit(edit, answered);
    }
    return game.exitCode();
}

// 16-bit mono samples at 22050 Hz as the engine plays them: each twice, on both sides.
std::vector<int16_t> engineVoice(const std::string& raw)
{
    std::vector<int16_t> samples;
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        int16_t s = static_cast<int16_t>(static_cast<unsigned char>(raw[i]) | static_cast<unsigned char>(raw[i + 1]) << 8);
        samples.insert(samples.end(), 4, s);
    }
    return samples;
}

// The first chapter's stage read back at its spots, composed in the view and shown by the
// window: the sky, the sprite's red and white, and the sky again where the sprite is keyed.
std::string stageLine()
{
    std::string spots;
    for (const sample::StageSpot& spot : sample::stageSpots) {
        char text[16];
        std::snprintf(text, sizeof text, " %06x", unsigned(sample::stagePixel(spot.x, spot.y)));
        spots += text;
    }
    return "chapter1 stage composed" + spots + " shown" + spots;
}

// The middle of the square that begins the chapter's line: the text colour, composed and shown.
std::string textLine()
{
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06x", unsigned(sample::textColour));
    return std::string("chapter1 text composed ") + colour + " shown " + colour;
}

std::string runTrace(int run)
{
    return "INIT_ENTRY\r\nprologue run " + std::to_string(run)
        + "\r\nprologue voice ended\r\nprologue input 258\r\ninterlude movie 0 input 13\r\nchapter1 after プロローグ"
          "\r\n" + stageLine() + "\r\n" + textLine() + "\r\nchapter1 text input 13"
          "\r\npictures wipe 0000c0 fade 00a000 dissolve c00000 slide f0dc00 flip 00a000"
          "\r\npictures sprite input 13 at frame 3"
          "\r\nnaming name 鈴木 すずき 花子 はなこ\r\nnaming called ハナ answer 1\r\nnaming input 13"
          "\r\nepilogue\r\nEXIT_ENTRY\r\n";
}

TEST(SampleGame, RunsItsChainToTheEndTwiceKeepingWhatItSaved)
{
    std::string folder = assembleGame();
    std::string user = folder + "\\userdata\\";

    ASSERT_EQ(runGame(folder), 0u);
    EXPECT_EQ(testsupport::readFileBytes(user + "trace.txt"), runTrace(1));
    EXPECT_EQ(testsupport::readFileBytes(user + "sample.system.dat"), registerForm(8, 1));
    EXPECT_FALSE(testsupport::readFileBytes(user + "config.zdk").empty());

    ASSERT_EQ(runGame(folder), 0u);
    EXPECT_EQ(testsupport::readFileBytes(user + "trace.txt"), runTrace(1) + runTrace(2));
    EXPECT_EQ(testsupport::readFileBytes(user + "sample.system.dat"), registerForm(8, 2));
    // The save data: the integer registers with the run count, then the string registers
    // with the chapter reached.
    std::string save = testsupport::readFileBytes(user + "save.dat");
    EXPECT_EQ(save.substr(0, 18), registerForm(64, 2).substr(0, 18));
    EXPECT_NE(save.find(int32Bytes(9) + std::string("FCStrReg", 9) + int32Bytes(16) + int32Bytes(7) + std::string("第一章", 7)),
        std::string::npos);
    for (const char* temporary : {"save.dat.tmp", "sample.system.dat.tmp"})
        EXPECT_TRUE(testsupport::readFileBytes(user + temporary).empty()) << temporary;

    // The prologue's line was spoken: the voice reached the sound device whole, 22050 Hz
    // mono as 44.1 kHz stereo, sample for sample.
    std::vector<int16_t> voice = engineVoice(testsupport::readFileBytes(testsupport::exeDir() + "\\voice01.raw"));
    ASSERT_GT(voice.size(), 44100u);
    const char* sink = std::getenv("GAME_WAVE_SINK");
    ASSERT_NE(sink, nullptr);
    std::string played = testsupport::readFileBytes(testsupport::unixToWindowsPath(sink));
    std::string expected(reinterpret_cast<const char*>(voice.data()), voice.size() * 2);
    EXPECT_NE(played.find(expected), std::string::npos) << played.size() << " bytes reached the sink";

    // The interlude's movie sounded through a stream of its own, the run's second opening of
    // the sound device beside the wave device's.
    std::string movieSound = testsupport::readFileBytes(testsupport::unixToWindowsPath(std::string(sink) + ".0001"));
    EXPECT_NE(movieSound.find_first_not_of('\0'), std::string::npos) << movieSound.size() << " bytes of movie sound";
}

} // namespace
