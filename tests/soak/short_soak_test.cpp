// The soak game's short run: game.exe runs the soak game (build/soak-game) for a few loops,
// every loop every scene, and samples its counters at every loop boundary. After the first
// loops (the warm-up, in which the caches, Wine's own and the fonts fill), no counter may
// rise: the least-squares line through the later samples rises by no more than a counter's
// noise between loops. The game must end by itself with its trace, its save data and its
// system registers whole and holding the last loop. scripts/soak runs the same game for half
// an hour and judges the slopes per hour.

#include "soak/check/SoakRun.h"
#include "soak/common/SoakGame.h"

#include "support/GameProcess.h"
#include "support/TestPaths.h"

#include "core/Win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int loops = 6;
const int warmupLoops = 3;
const double allowedPercent = 2;
const DWORD gameTimeLimitMs = 300000;

void copyFolder(const std::string& from, const std::string& to)
{
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((from + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            copyFolder(from + "\\" + name, to + "\\" + name);
        else
            CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// The game as it is built, its own section of ZEKO.ini (the last) told to run the loops and
// sample at every boundary; with no loops, the run's time (none) is up at the first boundary.
std::string assembleGame(const char* name, int loopCount)
{
    const std::string folder = testsupport::scratchDir() + "\\" + name;
    copyFolder(testsupport::exeDir() + "\\..\\soak-game", folder);
    std::string settings = testsupport::readFileBytes(folder + "\\ZEKO.ini");
    settings = settings.substr(0, settings.find("[soak]"));
    settings += "[soak]\r\nloops=" + std::to_string(loopCount) + "\r\nsampleSeconds=0\r\nloadSeconds=0\r\n";
    DeleteFileA((folder + "\\ZEKO.ini").c_str());
    testsupport::writeFileBytes(folder + "\\ZEKO.ini", settings);
    return folder;
}

// The minutes at which the warm-up's last loop had ended.
double warmupMinutes(const std::vector<soakrun::Sample>& samples)
{
    for (const soakrun::Sample& sample : samples) {
        if (sample.loop >= warmupLoops)
            return sample.minutes;
    }
    return samples.back().minutes;
}

TEST(ShortSoak, LoopsThroughEveryScenePlayingAgainstItselfWithNothingGrowing)
{
    const std::string folder = assembleGame("soak", loops);
    const std::string user = folder + "\\userdata\\";
    {
        testsupport::GameProcess game(folder + "\\game.exe", "", folder);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.waitForExit(gameTimeLimitMs)) << testsupport::readFileBytes(user + soak::traceFile);
        EXPECT_EQ(game.exitCode(), 0u);
    }

    int looped = 0;
    for (const std::string& fault : soakrun::checkRunFiles(user, looped))
        ADD_FAILURE() << fault;
    EXPECT_EQ(looped, loops);

    std::vector<soakrun::Sample> samples;
    std::string reason;
    ASSERT_TRUE(soakrun::readSamples(user + soak::samplesFile, samples, reason)) << reason;
    ASSERT_EQ(samples.size(), size_t(loops + 1)) << "a sample at every boundary";
    for (const std::string& rising : soakrun::countersRising(samples, warmupMinutes(samples), allowedPercent))
        ADD_FAILURE() << rising << "\n" << soakrun::sampleTable(samples);
}

// As scripts/soak --minutes 0 runs it, before the full load: the first boundary ends the run,
// and its files are judged whole though no loop ran.
TEST(ShortSoak, ARunThatEndsAtItsFirstBoundaryLeavesWholeFiles)
{
    const std::string folder = assembleGame("first-boundary", 0);
    const std::string user = folder + "\\userdata\\";
    {
        testsupport::GameProcess game(folder + "\\game.exe", "", folder);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.waitForExit(gameTimeLimitMs)) << testsupport::readFileBytes(user + soak::traceFile);
        EXPECT_EQ(game.exitCode(), 0u);
    }
    int looped = -1;
    for (const std::string& fault : soakrun::checkRunFiles(user, looped))
        ADD_FAILURE() << fault;
    EXPECT_EQ(looped, 0);
}

} // namespace
