// A program run with GAME_SOUND=paced, as scripts/demo runs a game, sounds through a device
// that plays at real speed, as a player hears it, and its sink ($GAME_WAVE_SINK) is the
// recording of what that device played, written as the clock goes.

#include "support/TestPaths.h"

#include "core/Win32.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int blockFrames = 2048;
const int blocks = 43;   // two seconds

// Block `index` of a 440 Hz tone in the engine's format.
std::string toneBlock(int index)
{
    std::vector<int16_t> samples(2 * blockFrames);
    for (int i = 0; i < blockFrames; ++i) {
        const double t = double(index * blockFrames + i) / 44100;
        samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(std::lround(8000 * std::sin(2 * M_PI * 440 * t)));
    }
    return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
}

} // namespace

TEST(PacedSound, TwoSecondsTakeTwoSecondsAndAreRecorded)
{
    const char* sink = std::getenv("GAME_WAVE_SINK");
    ASSERT_NE(sink, nullptr) << "run through scripts/test";
    const std::string recording = testsupport::unixToWindowsPath(sink);
    const DWORD recordedFrom = GetTickCount();
    const size_t recordedBefore = testsupport::readFileBytes(recording).size();
    ASSERT_GE(waveOutGetNumDevs(), 1u);

    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
    HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT device = nullptr;
    ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT),
        MMSYSERR_NOERROR);
    // Eight headers going round, as the wave device keeps them.
    std::vector<std::string> tone;
    for (int i = 0; i < blocks; ++i)
        tone.push_back(toneBlock(i));
    WAVEHDR headers[8] = {};
    const DWORD startedAt = GetTickCount();
    int written = 0, returned = 0;
    while (returned < blocks && GetTickCount() - startedAt < 30000) {
        for (WAVEHDR& header : headers) {
            if (header.lpData != nullptr && (header.dwFlags & WHDR_DONE) != 0) {
                waveOutUnprepareHeader(device, &header, sizeof header);
                header = {};
                ++returned;
            }
            if (header.lpData == nullptr && written < blocks) {
                header.lpData = &tone[size_t(written++)][0];
                header.dwBufferLength = DWORD(tone.front().size());
                waveOutPrepareHeader(device, &header, sizeof header);
                waveOutWrite(device, &header, sizeof header);
            }
        }
        WaitForSingleObject(done, 100);
    }
    const DWORD playedMs = GetTickCount() - startedAt;
    waveOutClose(device);
    CloseHandle(done);
    ASSERT_EQ(returned, blocks);
    // Its two seconds cannot be played sooner (a sink that takes blocks as they come
    // returns them in a fraction of that).
    EXPECT_GE(playedMs, 1900u);

    // The recording went on as the clock did, and holds what was played: a block of the tone
    // sample for sample wherever the device kept up (a loaded machine may break a few with
    // silence, never all).
    const std::string played = testsupport::readFileBytes(recording);
    const double recordedSeconds = double(played.size() - recordedBefore) / 176400;
    const double elapsedSeconds = double(GetTickCount() - recordedFrom) / 1000;
    EXPECT_NEAR(recordedSeconds, elapsedSeconds, 0.5 + elapsedSeconds / 10);
    int recordedBlocks = 0;
    for (const std::string& block : tone)
        recordedBlocks += played.find(block, recordedBefore) != std::string::npos;
    EXPECT_GT(recordedBlocks, 0) << "of " << blocks << " blocks";
}
