// The test harness gives waveOut one device whose output lands in a file
// ($GAME_WAVE_SINK): a written block must appear there byte for byte.

#include "support/TestPaths.h"

#include "core/Win32.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// Plays one block through the default wave device, waits until it is handed back, closes the
// device and searches the sink file for its exact bytes. Samples and header must stay put while
// the device holds them.
TEST(WaveOutSink, WrittenBlockLandsInTheSinkFile)
{
    const char* sink = std::getenv("GAME_WAVE_SINK");
    ASSERT_NE(sink, nullptr) << "run through scripts/test";
    ASSERT_GE(waveOutGetNumDevs(), 1u);

    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 44100 * 4;
    HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT device = nullptr;
    ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT),
        MMSYSERR_NOERROR);

    // 2048 frames (8192 bytes) of a pattern that silence or conversion would not produce.
    std::vector<short> samples(4096);
    // Values stay within -15000 to 14999, so the cast loses nothing: sample 1 is -7081, and sample
    // 4 wraps (31676 % 30000 = 1676) to -13324.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>((i * 7919) % 30000 - 15000);
    WAVEHDR header = {};
    header.lpData = reinterpret_cast<char*>(samples.data());
    header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof(short));
    ASSERT_EQ(waveOutPrepareHeader(device, &header, sizeof header), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(device, &header, sizeof header), MMSYSERR_NOERROR);
    // Opening the device signals the event too, so a wake alone proves nothing and the flag is
    // tested on each pass, for about ten seconds at most.
    for (int i = 0; i < 100 && !(header.dwFlags & WHDR_DONE); ++i)
        WaitForSingleObject(done, 100);
    EXPECT_TRUE(header.dwFlags & WHDR_DONE);
    // Reset hands back a block still queued after a timeout; unpreparing one in the queue would
    // fail.
    waveOutReset(device);
    waveOutUnprepareHeader(device, &header, sizeof header);
    waveOutClose(device);
    CloseHandle(done);

    std::string written = testsupport::readFileBytes(testsupport::unixToWindowsPath(sink));
    std::string expected(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(short));
    EXPECT_NE(written.find(expected), std::string::npos)
        << "the sink holds " << written.size() << " bytes without the block";
}
