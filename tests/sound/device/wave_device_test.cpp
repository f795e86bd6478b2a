// The wave device with its own worker over the harness's waveOut sink: what it mixes is
// read back from the sink sample for sample. Each test waits for the channels' end notice,
// a fade's end or the first block mixed, never for a time.

#include "support/DialogDriver.h"
#include "support/ForeignSender.h"
#include "support/SoundTestFiles.h"
#include "support/TestPaths.h"

#include "sound/device/FCWaveDecoder_MP3.h"
#include "sound/device/FCWaveDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

std::string fixture(const std::string& name)
{
    return testsupport::fixturePath("audio\\" + name);
}

// Sets an event when a channel has ended.
class FinishSignal : public FCWaveNotify {
public:
    FinishSignal() : m_finished(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~FinishSignal() override { CloseHandle(m_finished); }
    void onStop(bool byRequest) override { m_byRequest = byRequest; }
    void onFinish(int cookie) override
    {
        m_cookie = cookie;
        SetEvent(m_finished);
    }
    bool wait() const { return WaitForSingleObject(m_finished, 20000) == WAIT_OBJECT_0; }

    HANDLE m_finished;
    int m_cookie = 0;
    bool m_byRequest = true;
};

std::string sinkPath()
{
    const char* sink = std::getenv("GAME_WAVE_SINK");
    return sink != nullptr ? testsupport::unixToWindowsPath(sink) : std::string();
}

// What reached the sink since `from` bytes (all of it when the sink was started anew).
std::vector<int16_t> sinkSamples(size_t from)
{
    std::string bytes = testsupport::readFileBytes(sinkPath());
    if (bytes.size() < from)
        from = 0;
    std::vector<int16_t> samples((bytes.size() - from) / 2);
    std::memcpy(samples.data(), bytes.data() + from, samples.size() * 2);
    return samples;
}

// True when the needle's sounding frames come among the haystack's, in order and together.
bool holds(const std::vector<int16_t>& haystack, const std::vector<int16_t>& needle)
{
    const std::vector<int16_t> sounding = soundtest::soundingFrames(haystack);
    const std::vector<int16_t> sought = soundtest::soundingFrames(needle);
    return std::search(sounding.begin(), sounding.end(), sought.begin(), sought.end()) != sounding.end();
}

// The same with every sample within tolerance of the needle's, the first frames exactly.
bool holdsNearly(const std::vector<int16_t>& haystack, const std::vector<int16_t>& needle, int tolerance)
{
    const std::vector<int16_t> sounding = soundtest::soundingFrames(haystack);
    const std::vector<int16_t> sought = soundtest::soundingFrames(needle);
    const size_t exactly = std::min<size_t>(sought.size(), 64);
    auto start = std::search(sounding.begin(), sounding.end(), sought.begin(), sought.begin() + exactly);
    if (static_cast<size_t>(sounding.end() - start) < sought.size())
        return false;
    return std::equal(sought.begin(), sought.end(), start,
        [tolerance](int16_t a, int16_t b) { return std::abs(a - b) <= tolerance; });
}

// waveOut plays in real time and a closed stream drops what it had queued: the test waits
// (within a limit) until the sink has taken what it looks for.
template<class Enough> std::vector<int16_t> sinkOnceItHas(size_t from, Enough enough)
{
    std::vector<int16_t> sink = sinkSamples(from);
    for (int tries = 0; tries < 300 && !enough(sink); ++tries) {
        Sleep(50);
        sink = sinkSamples(from);
    }
    return sink;
}

std::vector<int16_t> sinkOnceItHolds(size_t from, const std::vector<int16_t>& needle)
{
    return sinkOnceItHas(from, [&needle](const std::vector<int16_t>& sink) { return holds(sink, needle); });
}

// Notes when the channel's first block with sound was mixed.
class SoundHeard : public FCWaveNotify {
public:
    SoundHeard() : m_first(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~SoundHeard() override { CloseHandle(m_first); }
    void onSoundBlock(int) override
    {
        if (m_firstTick != 0)
            return;
        m_firstTick = GetTickCount() | 1;
        SetEvent(m_first);
    }
    bool wait() const { return WaitForSingleObject(m_first, 30000) == WAIT_OBJECT_0; }

    HANDLE m_first;
    DWORD m_firstTick = 0;   // written by the worker before the event is set
};

// The sound a channel plays of an MP3 file: its decoder's blocks, a block it flags silent
// as silence.
std::vector<int16_t> mp3Sound(const std::string& path)
{
    FCWaveDecoder_MP3 decoder;
    EXPECT_TRUE(decoder.open(path.c_str(), -1)) << path;
    std::vector<int16_t> sound;
    FCWaveBuffer block(0, 8192);
    while (decoder.decode(&block)) {
        if (block.isSilent())
            sound.resize(sound.size() + block.sampleCount(), 0);
        else
            sound.insert(sound.end(), block.samples(), block.samples() + block.sampleCount());
    }
    return sound;
}

std::vector<int16_t> rawSound(const std::string& name, int channels, int bits, int rate, size_t frames)
{
    std::vector<int16_t> samples =
        soundtest::engineSamples(testsupport::readFileBytes(fixture(name + ".raw")), channels, bits, rate);
    samples.resize(2 * frames);
    return samples;
}

class WaveDevice : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(sinkPath().empty()) << "run through scripts/test";
        m_device = std::make_unique<FCWaveDevice>();
        ASSERT_TRUE(m_device->m_devicePresent);
        ASSERT_TRUE(shared::load(m_device->m_threadRunning));
        // The sink starts anew when the stream opens; what the stream primed is silence.
        m_sinkStart = testsupport::readFileBytes(sinkPath()).size();
    }

    // Loaded to be recognised by its contents.
    void load(int channel, const std::string& name, FinishSignal* signal)
    {
        m_device->load(channel, fixture(name).c_str(), 0, 0, -1, 20, nullptr, 0, 0, 0, 0);
        m_device->m_channels[channel].m_listener = signal;
        m_device->m_channels[channel].m_finishListener = signal;
        m_device->m_channels[channel].m_finishCookie = 100 + channel;
    }

    // Loads a sound that loops without end and plays it.
    void loop(int channel, const std::string& name)
    {
        m_device->load(channel, fixture(name).c_str(), FCWaveChannel::loopFlag, 0, -1, 20, nullptr, 0, 0, 0, 0);
        m_device->play(channel, false);
    }
    // A fade as scenario code asks for it: the worker's message, waited for.
    void fade(unsigned channel, unsigned left, unsigned right, unsigned ms)
    {
        m_device->m_ackEvent.reset();
        ASSERT_TRUE(m_device->m_thread.postMessage(FCWaveDevice::msgFade, channel | ms << 16, left << 16 | right));
        ASSERT_EQ(m_device->m_ackEvent.wait(20000), static_cast<DWORD>(WAIT_OBJECT_0));
    }

    size_t m_sinkStart = 0;
    std::unique_ptr<FCWaveDevice> m_device;
};

TEST_F(WaveDevice, OneChannelAtUnityReachesTheSinkBitForBit)
{
    FinishSignal finished;
    load(0, "pcm16_stereo_44100.wav", &finished);
    m_device->play(0, false);
    ASSERT_TRUE(finished.wait());
    EXPECT_EQ(finished.m_cookie, 100);
    EXPECT_FALSE(finished.m_byRequest);   // it ran out
    EXPECT_EQ(m_device->m_active.count(), 0);
    std::vector<int16_t> sound = rawSound("pcm16_stereo_44100", 2, 16, 44100, 2600);
    std::vector<int16_t> sink = sinkOnceItHolds(m_sinkStart, sound);
    EXPECT_TRUE(holds(sink, sound)) << sink.size() << " samples in the sink";
}

TEST_F(WaveDevice, AnotherProgramNeitherRefillsBlocksNorEndsTheWorker)
{
    // Addresses outside this program's memory, a block of its memory that is not the
    // device's, and the device's own blocks, which only the callback's notices name; and
    // the worker's end, which only the device's own stop asks for.
    using testsupport::ForeignMessage;
    testsupport::ForeignAddresses foreign;
    std::vector<char> bytes(8192, 0x33);
    WAVEHDR standIn = {};
    standIn.lpData = bytes.data();
    standIn.dwBufferLength = static_cast<DWORD>(bytes.size());
    standIn.dwFlags = WHDR_DONE;
    std::vector<DWORD_PTR> blocks = foreign.unwritable();
    blocks.push_back(foreign.pointing());
    blocks.push_back(reinterpret_cast<DWORD_PTR>(&standIn));
    for (WAVEHDR& own : m_device->m_headers)
        blocks.push_back(reinterpret_cast<DWORD_PTR>(&own));
    std::vector<ForeignMessage> messages;
    for (DWORD_PTR block : blocks)
        messages.push_back({ForeignMessage::thread, m_device->m_thread.threadId(), FCWaveDevice::msgBufferDone, block, 0});
    messages.push_back({ForeignMessage::thread, m_device->m_thread.threadId(), FCWaveDevice::msgClose, 0, 0});
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess(messages));
    // A fade the worker acknowledges comes after them in its queue.
    m_device->m_ackEvent.reset();
    m_device->m_thread.postMessage(FCWaveDevice::msgFade, FCWaveDevice::channelCount - 1, 0);
    ASSERT_EQ(m_device->m_ackEvent.wait(10000), WAIT_OBJECT_0);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x33), 8192);
    EXPECT_TRUE(m_device->m_thread.isRunning());

    // The stream plays on, block after block in order.
    FinishSignal finished;
    load(0, "pcm16_stereo_44100.wav", &finished);
    m_device->play(0, false);
    ASSERT_TRUE(finished.wait());
    std::vector<int16_t> sound = rawSound("pcm16_stereo_44100", 2, 16, 44100, 2600);
    EXPECT_TRUE(holds(sinkOnceItHolds(m_sinkStart, sound), sound));
}

TEST_F(WaveDevice, ASoundThatCannotBePlayedEndsAtOnceForTheListenerAttachedAfterItsBox)
{
    // The guide's pattern: load, attach the listener, play, wait for the end.
    {
        testsupport::DialogDriver ok(testsupport::DialogDriver::press(IDOK));
        m_device->load(9, (testsupport::scratchDir() + "\\gone.wav").c_str(), FCWaveChannel::callerFlag, 0, -1, 20,
            nullptr, 0, 0, 0, 0);
        EXPECT_TRUE(ok.sawDialog());
    }
    FinishSignal finished;
    {
        FCCriticalSectionLock lock(m_device->m_listLock);
        m_device->m_channels[9].m_finishListener = &finished;
        m_device->m_channels[9].m_finishCookie = 109;
    }
    m_device->play(9, true);
    EXPECT_EQ(WaitForSingleObject(finished.m_finished, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(finished.m_cookie, 109);
    EXPECT_EQ(m_device->m_active.count(), 0);
}

TEST_F(WaveDevice, TwoLoudChannelsSaturateInTheSink)
{
    FinishSignal first, second;
    load(1, "pcm16_stereo_44100.wav", &first);
    load(2, "pcm16_mono_44100.wav", &second);
    {
        // Both start in the same output block.
        FCCriticalSectionLock lock(m_device->m_listLock);
        m_device->play(1, false);
        m_device->play(2, false);
    }
    ASSERT_TRUE(first.wait() && second.wait());
    std::vector<int16_t> a = rawSound("pcm16_stereo_44100", 2, 16, 44100, 2600);
    std::vector<int16_t> b = rawSound("pcm16_mono_44100", 1, 16, 44100, 2600);
    std::vector<int16_t> sum(a.size());
    int clamped = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int s = a[i] + b[i];
        clamped += s > 32767 || s < -32768;
        sum[i] = static_cast<int16_t>(std::min(32767, std::max(-32768, s)));
    }
    ASSERT_GT(clamped, 100);
    EXPECT_TRUE(holds(sinkOnceItHolds(m_sinkStart, sum), sum));
}

TEST_F(WaveDevice, AFadeAskedOfTheWorkerEndsAtTheCurvesGainsAndTheSinkHearsThem)
{
    loop(22, "pcm16_stereo_44100.wav");
    fade(22, 128, 64, 300);   // four steps of 100 ms
    const FCWaveChannel& channel = m_device->m_channels[22];
    ASSERT_EQ(WaitForSingleObject(channel.m_event.handle(), 20000), static_cast<DWORD>(WAIT_OBJECT_0));
    const int left = FCWaveChannel::volumeAt(128), right = FCWaveChannel::volumeAt(64);
    EXPECT_EQ(channel.m_fadeStepsDone, 4);
    EXPECT_EQ(channel.m_leftGain, left);
    EXPECT_EQ(channel.m_rightGain, right);
    EXPECT_EQ(channel.m_timerId, 0u);
    std::vector<int16_t> faded = rawSound("pcm16_stereo_44100", 2, 16, 44100, 2600);
    for (size_t i = 0; i < faded.size(); ++i)
        faded[i] = static_cast<int16_t>(faded[i] * (i % 2 == 0 ? left : right) >> 8);
    EXPECT_TRUE(holds(sinkOnceItHolds(m_sinkStart, faded), faded));
    m_device->stop(22);
}

TEST_F(WaveDevice, EachTimerOfTheWorkerReachesTheChannelThatSetIt)
{
    // Two fades at once, of three steps and of seven.
    loop(20, "pcm16_stereo_44100.wav");
    loop(21, "pcm16_mono_44100.wav");
    fade(20, 0, 256, 250);
    fade(21, 256, 0, 650);
    const struct {
        int channel;
        int steps;
        int left, right;
    } fades[] = {{20, 3, 0, 256}, {21, 7, 256, 0}};
    for (const auto& f : fades) {
        const FCWaveChannel& channel = m_device->m_channels[f.channel];
        ASSERT_EQ(WaitForSingleObject(channel.m_event.handle(), 20000), static_cast<DWORD>(WAIT_OBJECT_0)) << f.channel;
        EXPECT_EQ(channel.m_fadeStepsDone, f.steps) << f.channel;
        EXPECT_EQ(channel.m_leftGain, f.left) << f.channel;
        EXPECT_EQ(channel.m_rightGain, f.right) << f.channel;
    }
    m_device->stop(-1);
}

TEST_F(WaveDevice, ADelayedStartWaitsForItsTimerOnTheWorkerAndThenPlays)
{
    // Replay with count 4: the first start after (4 mod 10) + 1 = 5 s.
    SoundHeard heard;
    m_device->load(23, fixture("pcm16_stereo_44100.wav").c_str(), FCWaveChannel::replayFlag, 4, -1, 20, nullptr, 0, 0,
        0, 0);
    m_device->m_channels[23].m_listener = &heard;
    const DWORD asked = GetTickCount();
    m_device->play(23, false);
    // The worker had set the timer when the play returned; the channel waits, listed.
    const FCWaveChannel& channel = m_device->m_channels[23];
    EXPECT_NE(channel.m_timerId, 0u);
    EXPECT_TRUE(channel.m_flags & FCWaveChannel::drainedFlag);
    {
        FCCriticalSectionLock lock(m_device->m_listLock);
        EXPECT_EQ(m_device->m_active.count(), 1);
    }
    ASSERT_TRUE(heard.wait());
    // A loaded machine can only make it later.
    EXPECT_GE(heard.m_firstTick - asked, 4900u);
    std::vector<int16_t> sound = rawSound("pcm16_stereo_44100", 2, 16, 44100, 2600);
    EXPECT_TRUE(holds(sinkOnceItHolds(m_sinkStart, sound), sound));
    m_device->stop(23);
}

TEST_F(WaveDevice, TwoMp3ChannelsDecodeAtOnceEachFromItsOwnState)
{
    // 3 s each, more than the 2 s a load decodes ahead: the worker decodes the rest of both
    // as they play. The first sounds on the left, the second on the right.
    const std::string first = fixture("tone_22050_mono.mp3"), second = fixture("tone_48000_stereo.mp3");
    // Both recognised by their contents, at rates other than the engine's.
    FinishSignal firstEnded, secondEnded;
    load(24, "tone_22050_mono.mp3", &firstEnded);
    load(25, "tone_48000_stereo.mp3", &secondEnded);
    m_device->m_channels[24].setVolume(256, 0);
    m_device->m_channels[25].setVolume(0, 256);
    {
        // Both start in the same output block.
        FCCriticalSectionLock lock(m_device->m_listLock);
        m_device->play(24, false);
        m_device->play(25, false);
    }
    ASSERT_TRUE(firstEnded.wait() && secondEnded.wait());
    const std::vector<int16_t> left = mp3Sound(first), right = mp3Sound(second);
    ASSERT_GT(left.size(), 2u * 2 * 44100);
    std::vector<int16_t> both(std::max(left.size(), right.size()), 0);
    for (size_t i = 0; i + 1 < both.size(); i += 2) {
        both[i] = i < left.size() ? left[i] : 0;
        both[i + 1] = i + 1 < right.size() ? right[i + 1] : 0;
    }
    // The worker's thread rounds the library's arithmetic a little otherwise than this one
    // (its floating-point precision): what it decoded may differ by a unit or two.
    const auto heard = [&both](const std::vector<int16_t>& sink) { return holdsNearly(sink, both, 2); };
    EXPECT_TRUE(heard(sinkOnceItHas(m_sinkStart, heard)));
}

TEST_F(WaveDevice, MuteKeepsTheStreamSilentWhileChannelsAdvance)
{
    FinishSignal finished;
    shared::store(m_device->m_mute, true);
    load(3, "pcm16_stereo_44100.wav", &finished);
    m_device->play(3, false);
    ASSERT_TRUE(finished.wait());
    // Beyond the eight queued blocks and the sound's own two.
    std::vector<int16_t> sink = sinkOnceItHas(m_sinkStart, [](const std::vector<int16_t>& s) { return s.size() > 12 * 4096; });
    EXPECT_GT(sink.size(), 12u * 4096);
    EXPECT_TRUE(std::all_of(sink.begin(), sink.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(WaveDevice, AChannelLoadedAgainWhileListedIsListedOnce)
{
    FinishSignal finished;
    m_device->load(4, fixture("pcm16_stereo_44100.wav").c_str(), FCWaveChannel::loopFlag, 0, -1, 20, nullptr, 0, 0,
        0, 0);
    m_device->play(4, false);
    m_device->load(4, fixture("pcm16_stereo_44100.wav").c_str(), FCWaveChannel::loopFlag, 0, -1, 20, nullptr, 0, 0,
        0, 0);
    m_device->m_channels[4].m_finishListener = &finished;
    m_device->play(4, false);
    {
        FCCriticalSectionLock lock(m_device->m_listLock);
        EXPECT_EQ(m_device->m_active.count(), 1);
    }
    m_device->stop(4);
    ASSERT_TRUE(finished.wait());
    EXPECT_TRUE(finished.m_byRequest);
    EXPECT_EQ(m_device->m_active.count(), 0);
}

TEST_F(WaveDevice, ChannelIndexesOutsideTheSlotsAreIgnoredAndANegativeStopStopsAll)
{
    for (int outside : {-1, 64, 1000}) {
        m_device->load(outside, fixture("pcm16_stereo_44100.wav").c_str(), 0, 0, -1, 20, nullptr, 0, 0, 0, 0);
        m_device->play(outside, false);
        m_device->stop(outside == -1 ? 64 : outside);
    }
    EXPECT_EQ(m_device->m_active.count(), 0);
    // The fade message's 16-bit channel field above 63 is ignored too.
    for (unsigned channel : {64u, 0xFFFFu}) {
        m_device->m_ackEvent.reset();
        ASSERT_TRUE(m_device->m_thread.postMessage(FCWaveDevice::msgFade, channel | 100u << 16, 0x00800080));
        EXPECT_EQ(m_device->m_ackEvent.wait(20000), static_cast<DWORD>(WAIT_OBJECT_0));
    }
    FinishSignal first, second;
    for (int channel : {10, 11}) {
        m_device->load(channel, fixture("pcm16_stereo_44100.wav").c_str(), FCWaveChannel::loopFlag, 0, -1, 20,
            nullptr, 0, 0, 0, 0);
        m_device->m_channels[channel].m_finishListener = channel == 10 ? &first : &second;
        m_device->play(channel, false);
    }
    m_device->stop(-1);
    EXPECT_TRUE(first.wait() && second.wait());
    EXPECT_EQ(m_device->m_active.count(), 0);
}

TEST_F(WaveDevice, RecordingCopiesWrittenBlocksIntoFreeRecords)
{
    // More records than the blocks queued ahead and the sound's own: some hold the sound.
    const int recordCount = 12;
    std::vector<FCWaveRecData*> records;
    for (int i = 0; i < recordCount; ++i) {
        records.push_back(new FCWaveRecData(FCHeap::malloc(8192, 0)));
        FCCriticalSectionLock lock(m_device->m_recordLock);
        m_device->m_freeRecords.addTail(records.back(), FCOwnership::borrowed);
    }
    FinishSignal finished;
    load(6, "pcm16_stereo_44100.wav", &finished);
    shared::store(m_device->m_recording, true);
    m_device->play(6, false);
    ASSERT_TRUE(finished.wait());
    auto recorded = [this] {
        FCCriticalSectionLock lock(m_device->m_recordLock);
        return m_device->m_recorded.count();
    };
    for (int tries = 0; tries < 300 && recorded() < recordCount; ++tries)
        Sleep(50);
    EXPECT_EQ(recorded(), recordCount);
    EXPECT_EQ(m_device->m_freeRecords.count(), 0);
    // Every recorded block was written to the sink, in order.
    std::vector<int16_t> all;
    for (FCWaveRecData* record : records) {
        const int16_t* block = static_cast<const int16_t*>(record->m_block);
        all.insert(all.end(), block, block + 4096);
    }
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](int16_t s) { return s != 0; }));
    EXPECT_TRUE(holds(sinkOnceItHolds(m_sinkStart, all), all));
    m_device.reset();
    for (FCWaveRecData* record : records)
        delete record;
}

TEST_F(WaveDevice, WhatAFreedDllMadeIsLetGoWhileTheEnginesOwnChannelsPlayOn)
{
    HMODULE module = LoadLibraryA((testsupport::exeDir() + "\\sound_loading_module.dll").c_str());
    ASSERT_NE(module, nullptr);
    using LoadAndPlay = void(__cdecl*)(FCWaveDevice*, int, const char*);
    auto loadAndPlay = reinterpret_cast<LoadAndPlay>(reinterpret_cast<void*>(GetProcAddress(module, "loadAndPlay")));
    ASSERT_NE(loadAndPlay, nullptr);
    const std::string sound = fixture("pcm16_stereo_44100.wav");
    loadAndPlay(m_device.get(), 7, sound.c_str());
    m_device->load(8, sound.c_str(), FCWaveChannel::loopFlag, 0, -1, 20, nullptr, 0, 0, 0, 0);
    m_device->play(8, false);

    m_device->releaseModule(module);
    FreeLibrary(module);
    EXPECT_EQ(m_device->m_channels[7].m_decoder, nullptr);
    EXPECT_FALSE(m_device->m_channels[7].m_flags & FCWaveChannel::playingFlag);
    {
        FCCriticalSectionLock lock(m_device->m_listLock);
        ASSERT_EQ(m_device->m_active.count(), 1);
        EXPECT_EQ(m_device->m_active.head()->m_element, &m_device->m_channels[8]);
    }
    // The engine's channel goes on sounding; the device ends without touching the DLL.
    std::vector<int16_t> loop = rawSound("pcm16_stereo_44100", 2, 16, 44100, 2600);
    EXPECT_TRUE(holds(sinkOnceItHolds(m_sinkStart, loop), loop));
    m_device.reset();
}

} // namespace
