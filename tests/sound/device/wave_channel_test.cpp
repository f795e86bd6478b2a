// One wave channel without the device, the test thread playing the worker's part: loops,
// replays and fades driven through the timer handler, reopening, the effects' echo, the
// recognition of sound files and the boxes for files that cannot be played.

#include "support/DialogDriver.h"
#include "support/SoundTestFiles.h"
#include "support/TestPaths.h"

#include "sound/device/FCWaveChannel.h"
#include "sound/device/FCWaveDecoder.h"
#include "sound/decoders/SoundTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string fixture(const std::string& name)
{
    return testsupport::fixturePath("audio\\" + name);
}

// Two blocks of 16-bit stereo at 44.1 kHz, the second short.
const std::string twoBlocks = "pcm16_stereo_44100.wav";

void load(FCWaveChannel& channel, const std::string& path, unsigned flags, int count)
{
    channel.open(5, path.c_str(), flags, count, -1, 20, -1, nullptr, 0, 0, 0, 0);
}

// Mixes until the channel ends or waits, refilling as the worker would; the blocks mixed.
int mixUntilItStops(FCWaveChannel& channel, int limit, int* answer = nullptr)
{
    std::vector<int32_t> accumulator(4096);
    for (int blocks = 0; blocks < limit; ++blocks) {
        int result = channel.mixTo(accumulator.data());
        if (result != FCWaveChannel::mixAdded) {
            if (answer != nullptr)
                *answer = result;
            return blocks;
        }
        channel.fill(FCWaveChannel::unlimited);
    }
    return limit;
}

// The first block that the channel mixes, as 16-bit samples at unity.
std::vector<int16_t> firstMixedBlock(FCWaveChannel& channel)
{
    std::vector<int32_t> accumulator(4096);
    EXPECT_EQ(channel.mixTo(accumulator.data()), FCWaveChannel::mixAdded);
    return std::vector<int16_t>(accumulator.begin(), accumulator.end());
}

TEST(WaveChannel, LoopCountPlaysTheSoundCountPlusOneTimesAndZeroForever)
{
    const struct {
        int count;
        int blocks;
    } loops[] = {{1, 4}, {2, 6}, {0, 200}};
    for (const auto& loop : loops) {
        FCWaveChannel channel;
        load(channel, fixture(twoBlocks), FCWaveChannel::loopFlag, loop.count);
        ASSERT_EQ(channel.start(), 1);
        int answer = -1;
        EXPECT_EQ(mixUntilItStops(channel, 200, &answer), loop.blocks) << loop.count;
        if (loop.blocks < 200) {
            EXPECT_EQ(answer, FCWaveChannel::mixEnded);
        }
        EXPECT_EQ(channel.start(), 0) << "already playing";
        channel.stop(true);
    }
}

TEST(WaveChannel, ReplayWaitsForItsTimerBeforeEveryPlay)
{
    FCWaveChannel channel;
    load(channel, fixture(twoBlocks), FCWaveChannel::replayFlag, 35);
    EXPECT_EQ(channel.start(), -6);   // the first start after (35 mod 10) + 1 seconds
    channel.setDelayTimer(6);
    ASSERT_NE(channel.m_timerId, 0u);
    int answer = -1;
    EXPECT_EQ(mixUntilItStops(channel, 10, &answer), 0);
    EXPECT_EQ(answer, FCWaveChannel::mixWaiting);

    for (int play = 0; play < 3; ++play) {
        UINT_PTR timer = channel.m_timerId;
        ASSERT_NE(timer, 0u) << play;
        EXPECT_FALSE(channel.onTimer(timer + 1000));
        EXPECT_TRUE(channel.onTimer(timer));
        EXPECT_EQ(channel.m_timerId, 0u);
        // Two blocks, then the replay timer of 35 s is started and the channel waits.
        EXPECT_EQ(mixUntilItStops(channel, 10, &answer), 2) << play;
        EXPECT_EQ(answer, FCWaveChannel::mixWaiting);
        EXPECT_TRUE(channel.m_flags & FCWaveChannel::drainedFlag);
    }
    channel.stop(true);
    EXPECT_EQ(channel.m_timerId, 0u);
}

TEST(WaveChannel, ReplayWithCountZeroStartsAfterASecondThenLoopsWithoutPause)
{
    FCWaveChannel channel;
    load(channel, fixture(twoBlocks), FCWaveChannel::replayFlag, 0);
    EXPECT_EQ(channel.start(), -1);
    channel.setDelayTimer(1);
    ASSERT_TRUE(channel.onTimer(channel.m_timerId));
    EXPECT_EQ(mixUntilItStops(channel, 50), 50);
    EXPECT_TRUE(channel.m_flags & FCWaveChannel::loopFlag);
    EXPECT_FALSE(channel.m_flags & FCWaveChannel::replayFlag);
    channel.stop(true);
}

TEST(WaveChannel, FadesMoveTheGainsInHundredMillisecondSteps)
{
    FCWaveChannel channel;
    load(channel, fixture(twoBlocks), 0, 0);
    channel.fade(0, 256, 250);   // 3 steps
    ASSERT_NE(channel.m_timerId, 0u);
    EXPECT_EQ(channel.m_event.wait(0), static_cast<DWORD>(WAIT_TIMEOUT));
    const int left[] = {171, 86, 0};
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(channel.onTimer(channel.m_timerId)) << step;
        EXPECT_EQ(channel.m_leftGain, left[step]) << step;
        EXPECT_EQ(channel.m_rightGain, 256) << step;
    }
    EXPECT_EQ(channel.m_timerId, 0u);
    EXPECT_EQ(channel.m_event.wait(0), static_cast<DWORD>(WAIT_OBJECT_0));

    channel.fade(128, 64, 0);   // one step, straight to the curve's values
    EXPECT_TRUE(channel.onTimer(channel.m_timerId));
    EXPECT_EQ(channel.m_leftGain, FCWaveChannel::volumeAt(128));
    EXPECT_EQ(channel.m_rightGain, FCWaveChannel::volumeAt(64));
    EXPECT_EQ(channel.m_timerId, 0u);

    channel.setVolume(-1, 0);
    EXPECT_EQ(channel.m_leftGain, FCWaveChannel::volumeAt(128));
    EXPECT_EQ(channel.m_rightGain, 0);
}

TEST(WaveChannel, AStopOnAnotherThreadForgetsTheTimerForTheWorkerToKill)
{
    FCWaveChannel channel;
    load(channel, fixture(twoBlocks), FCWaveChannel::replayFlag, 3);
    channel.start();
    channel.setDelayTimer(4);
    UINT_PTR timer = channel.m_timerId;
    ASSERT_NE(timer, 0u);
    std::thread([&channel] { channel.stop(true); }).join();
    EXPECT_EQ(channel.m_timerId, 0u);
    EXPECT_FALSE(channel.onTimer(timer));
    // The timer still belongs to this thread, which must kill it.
    EXPECT_TRUE(KillTimer(nullptr, timer));
}

TEST(WaveChannel, AReopenedChannelNeverPlaysBlocksOfTheSoundBefore)
{
    const std::vector<int16_t> second =
        soundtest::engineSamples(testsupport::readFileBytes(fixture("pcm16_mono_22050.raw")), 1, 16, 22050);
    for (unsigned flags : {0u, unsigned(FCWaveChannel::wholeDecodeFlag)}) {
        FCWaveChannel channel;
        load(channel, fixture(twoBlocks), flags, 0);
        ASSERT_EQ(channel.m_filled.count(), 2) << flags;
        load(channel, fixture("pcm16_mono_22050.wav"), flags, 0);
        ASSERT_EQ(channel.start(), 1);
        std::vector<int16_t> first = firstMixedBlock(channel);
        EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin())) << flags;
        channel.stop(true);
    }
}

// What each channel's listener hears of its mixed blocks, by cookie.
class BlocksHeard : public FCWaveNotify {
public:
    std::vector<std::string> heard;
    void onSilentBlock(int cookie) override { heard.push_back("silent " + std::to_string(cookie)); }
    void onSoundBlock(int cookie) override { heard.push_back("sound " + std::to_string(cookie)); }
};

// Two channels mixed in one pass answer, add and notify as each mixed alone: both heard,
// one silenced by its gains, one that has run out while the other loops.
TEST(WaveChannel, TwoChannelsMixedInOnePassAnswerAddAndNotifyAsEachAlone)
{
    struct Case {
        int volume[2][2];          // left and right of each channel
        unsigned flags[2];
        int blocks;                // mixed before the checked one
        bool firstListens;         // a listener on the first channel as well as the second
        bool paired;
        int answers[2];
        std::vector<std::string> heard;
    };
    // A first channel that would tell its listener or end is not paired: what it tells or
    // stops may change the second before that is added.
    const Case cases[] = {
        {{{200, 256}, {90, 255}}, {0, 0}, 0, false, true, {FCWaveChannel::mixAdded, FCWaveChannel::mixAdded},
            {"sound 2"}},
        {{{256, 256}, {0, 0}}, {0, 0}, 0, false, true, {FCWaveChannel::mixAdded, FCWaveChannel::mixAdded}, {"silent 2"}},
        {{{256, 256}, {130, 60}}, {FCWaveChannel::loopFlag, 0}, 2, false, true,
            {FCWaveChannel::mixAdded, FCWaveChannel::mixEnded}, {}},
        {{{200, 256}, {90, 255}}, {0, 0}, 0, true, false, {-1, -1}, {}},
        {{{256, 256}, {130, 60}}, {0, FCWaveChannel::loopFlag}, 2, false, false, {-1, -1}, {}},
    };
    for (const Case& c : cases) {
        FCWaveChannel alone[2], paired[2];
        BlocksHeard listener;
        std::vector<int32_t> expected(4096, 3), mixed(4096, 3);
        for (int k = 0; k < 2; ++k) {
            for (FCWaveChannel* channel : {&alone[k], &paired[k]}) {
                load(*channel, fixture(twoBlocks), c.flags[k], 0);
                channel->setVolume(c.volume[k][0], c.volume[k][1]);
                ASSERT_EQ(channel->start(), 1);
                for (int b = 0; b < c.blocks; ++b) {
                    channel->mixTo(std::vector<int32_t>(4096).data());
                    channel->fill(FCWaveChannel::unlimited);
                }
            }
            if (k == 1 || c.firstListens) {
                paired[k].m_listener = &listener;
                paired[k].m_listenerCookie = k + 1;
            }
        }
        int answers[2] = {-1, -1};
        const int filledBefore[2] = {paired[0].m_filled.count(), paired[1].m_filled.count()};
        EXPECT_EQ(FCWaveChannel::mixPairTo(paired[0], paired[1], mixed.data(), nullptr, nullptr, answers), c.paired);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(answers[k], c.answers[k]) << c.volume[0][0] << " " << k;
            if (c.paired) {
                EXPECT_EQ(alone[k].mixTo(expected.data()), c.answers[k]);
                EXPECT_EQ(paired[k].m_filled.count(), alone[k].m_filled.count());
            } else {
                EXPECT_EQ(paired[k].m_filled.count(), filledBefore[k]);
            }
        }
        EXPECT_EQ(mixed, expected) << c.volume[0][0];
        EXPECT_EQ(listener.heard, c.heard) << c.volume[0][0];
    }
}

TEST(WaveChannel, StartOffsetSkipsTheFirstOutputAndSmallOffsetsAreIgnored)
{
    FCWaveChannel plain, skipped, ignored;
    load(plain, fixture("tone440.mp3"), 0, 0);
    skipped.open(5, fixture("tone440.mp3").c_str(), 0, 0, -1, 20, -1, nullptr, 0, 0, 0, 8192);
    ignored.open(5, fixture("tone440.mp3").c_str(), 0, 0, -1, 20, -1, nullptr, 0, 0, 0, 16);
    plain.start();
    skipped.start();
    ignored.start();
    std::vector<int16_t> a = firstMixedBlock(plain), b = firstMixedBlock(plain);
    EXPECT_EQ(firstMixedBlock(skipped), b);   // 8192 bytes are one block
    EXPECT_EQ(firstMixedBlock(ignored), a);
}

// A 16-bit stereo 44.1 kHz WAVE of whole blocks, every sample of block i equal to 1000 + i.
std::string numberedBlocksFile(int blocks)
{
    std::string data;
    for (int i = 0; i < blocks; ++i) {
        for (int sample = 0; sample < 4096; ++sample)
            data += soundtest::u16(static_cast<unsigned>(1000 + i));
    }
    const std::string path = testsupport::scratchDir() + "\\numbered" + std::to_string(blocks) + ".wav";
    testsupport::writeFileBytes(path, soundtest::waveFile(1, 2, 44100, 4, 16, data, unsigned(data.size())));
    return path;
}

// The number of the block that the channel mixes next (its first sample less 1000).
int nextBlockNumber(FCWaveChannel& channel)
{
    std::vector<int32_t> accumulator(4096);
    if (channel.mixTo(accumulator.data()) != FCWaveChannel::mixAdded)
        return -1;
    return accumulator[0] - 1000;
}

TEST(WaveChannel, AStartOffsetSkipsAsManyOutputBytesOfAWaveAsOfAnyOtherSoundDecodedWholeOrNot)
{
    const std::string path = numberedBlocksFile(40);
    const struct {
        int offset;
        int firstBlock;
    } offsets[] = {
        {16, 0},
        {2 * 8192, 2},
        {8192 + 100, 1},              // WAVE sounds skip whole blocks
        {0x40000 + 100, 32},          // one piece of that whole size
        {0x40000 + 2 * 8192 + 4096, 34},
    };
    for (unsigned flags : {0u, unsigned(FCWaveChannel::wholeDecodeFlag)}) {
        for (const auto& skip : offsets) {
            FCWaveChannel channel;
            channel.open(5, path.c_str(), flags, 0, -1, 20, -1, nullptr, 0, 0, 0, skip.offset);
            ASSERT_EQ(channel.start(), 1);
            EXPECT_EQ(nextBlockNumber(channel), skip.firstBlock) << skip.offset << " with flags " << flags;
        }
    }
}

TEST(WaveChannel, AWholeDecodedSoundRewoundPlaysFromItsStartAgain)
{
    FCWaveChannel channel;
    load(channel, numberedBlocksFile(3), FCWaveChannel::wholeDecodeFlag, 0);
    ASSERT_EQ(channel.start(), 1);
    EXPECT_EQ(nextBlockNumber(channel), 0);
    EXPECT_EQ(nextBlockNumber(channel), 1);
    channel.rewind();
    for (int expected : {0, 1, 2})
        EXPECT_EQ(nextBlockNumber(channel), expected);
    std::vector<int32_t> accumulator(4096);
    EXPECT_EQ(channel.mixTo(accumulator.data()), FCWaveChannel::mixEnded);
    channel.stop(true);
}

TEST(WaveChannel, AWholeDecodedSoundDecodesItOnceAndThenLoopsAndReplaysByItsFlags)
{
    const std::string path = numberedBlocksFile(3);
    const struct {
        unsigned flags;
        int count;
        std::vector<int> blocks;   // the numbers of the blocks mixed until the channel ends or waits
    } cases[] = {
        {0, 0, {0, 1, 2}},
        {FCWaveChannel::loopFlag, 1, {0, 1, 2, 0, 1, 2}},
        {FCWaveChannel::loopFlag, 2, {0, 1, 2, 0, 1, 2, 0, 1, 2}},
        {FCWaveChannel::replayFlag, 0, {}},   // waits for its first start
    };
    for (const auto& c : cases) {
        FCWaveChannel channel;
        load(channel, path, FCWaveChannel::wholeDecodeFlag | c.flags, c.count);
        EXPECT_EQ(channel.m_filled.count(), 3) << c.flags;
        channel.start();
        std::vector<int> blocks;
        for (int n; blocks.size() < 20 && (n = nextBlockNumber(channel)) >= 0;) {
            blocks.push_back(n);
            channel.fill(FCWaveChannel::unlimited);   // the worker's decoding ahead
        }
        EXPECT_EQ(blocks, c.blocks) << c.flags << " " << c.count;
        channel.stop(true);
    }
}

TEST(WaveChannel, EchoAddsHalvedTapsFromTheHistory)
{
    FCWaveChannel channel;
    channel.m_flags = FCWaveChannel::echoFlag;
    channel.m_echoDelay = 100;
    channel.m_echoLevel = 128;
    channel.m_echoTaps = 1;
    FCWaveBuffer impulse(0, 8192), after(0, 8192);
    impulse.clear();
    after.clear();
    impulse.samples()[0] = 10000;
    impulse.setSilent(false);
    after.setSilent(false);
    channel.applyEffects(&impulse);
    EXPECT_EQ(impulse.samples()[0], 10000);
    EXPECT_EQ(impulse.samples()[200], 5000);   // frame 100, left: the first tap at half level
    channel.applyEffects(&after);
    EXPECT_EQ(after.samples()[200], 2500);     // frame 2148 after the impulse: the second tap
    int nonZero = 0;
    for (int i = 0; i < after.sampleCount(); ++i)
        nonZero += after.samples()[i] != 0;
    EXPECT_EQ(nonZero, 1);
}

TEST(WaveChannel, RecognitionByExtensionThenContents)
{
    const std::string folder = testsupport::scratchDir();
    auto file = [&folder](const std::string& name, const std::string& bytes) {
        std::string path = folder + "\\" + name;
        testsupport::writeFileBytes(path, bytes);
        return path;
    };
    const struct {
        std::string path;
        int type;
    } cases[] = {
        {folder + "\\missing.v", 5},
        {file("voice.V", "RIFF"), 5},
        {file("music.Ogg", "junk"), 4},
        {fixture("pcm8_mono_11025.wav"), 0},
        {fixture("ima_stereo_44100.wav"), 1},
        {fixture("tone440.mp3"), 2},
        {file("movie.wma", std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8)), 3},
        {file("oggish.snd", "OggS\0\x02\0\0"), 4},
        {file("junk.wav", "not a sound at all"), -1},
        {file("empty.wav", ""), -2},
        {folder + "\\missing.wav", -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FCWaveChannel::sniffType(c.path.c_str()), c.type) << c.path;

    FCWaveChannel channel;
    EXPECT_EQ(channel.createDecoder(cases[6].path.c_str(), -1, -1, 0, 0, 0), 3);
    ASSERT_NE(channel.m_decoder, nullptr);
    EXPECT_EQ(channel.m_decoder->type(), 3);
    FCWaveBuffer block(0, 8192);
    EXPECT_FALSE(channel.m_decoder->decode(&block));   // a Windows Media sound stays silent
}

// Everything the channel plays until it ends, at unity, as the mixer takes it block by block.
std::vector<int16_t> playedToItsEnd(FCWaveChannel& channel)
{
    std::vector<int16_t> played;
    std::vector<int32_t> accumulator(4096);
    for (int blocks = 0; blocks < 1000; ++blocks) {
        std::fill(accumulator.begin(), accumulator.end(), 0);
        if (channel.mixTo(accumulator.data()) != FCWaveChannel::mixAdded)
            break;
        played.insert(played.end(), accumulator.begin(), accumulator.end());
        channel.fill(FCWaveChannel::unlimited);
    }
    return played;
}

TEST(WaveChannel, Mp3AtEveryRateAndBehindItsTagsIsRecognisedAndPlaysAtItsPitchAndLength)
{
    // A second of 440 Hz, 660 Hz on the right of the stereo ones, as lame writes them: bare,
    // with its info frame behind an ID3v2 tag, or behind a tag longer than the bytes that
    // recognition looks at first.
    const struct {
        int rate;
        bool stereo;
        const char* tag;
    } files[] = {{8000, false, "bare"}, {11025, true, "bare"}, {12000, false, "id3"}, {16000, true, "bare"},
        {22050, false, "id3"}, {22050, true, "longid3"}, {24000, false, "bare"}, {32000, true, "id3"},
        {44100, false, "longid3"}, {44100, true, "bare"}, {48000, false, "id3"}};
    for (const auto& file : files) {
        const std::string name = "second_" + std::to_string(file.rate) + (file.stereo ? "_stereo_" : "_mono_")
            + file.tag + ".mp3";
        // Loaded to be recognised: a box that refused it would fail the program.
        FCWaveChannel channel;
        load(channel, fixture(name), 0, 0);
        ASSERT_NE(channel.m_decoder, nullptr) << name;
        EXPECT_EQ(channel.m_decoder->type(), soundtype::mpeg) << name;
        ASSERT_EQ(channel.start(), 1) << name;
        const std::vector<int16_t> played = playedToItsEnd(channel);
        for (int side : {0, 1}) {
            const soundtest::Tone tone = soundtest::toneOn(played, side);
            EXPECT_NEAR(static_cast<double>(tone.frames), 44100, 441) << name << " side " << side;
            EXPECT_NEAR(tone.hz, side == 1 && file.stereo ? 660 : 440, 2) << name << " side " << side;
        }
    }
}

// What a channel told its listeners of its end.
class EndHeard : public FCWaveNotify {
public:
    void onStop(bool byRequest) override { m_stops.push_back(byRequest); }
    void onFinish(int cookie) override { m_finishes.push_back(cookie); }

    std::vector<bool> m_stops;
    std::vector<int> m_finishes;
};

TEST(WaveChannel, UnplayableAndMissingFilesAreNamedInABoxAndEndAtOnce)
{
    const std::string folder = testsupport::scratchDir();
    testsupport::writeFileBytes(folder + "\\junk.snd", "not a sound at all");
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {folder + "\\junk.snd", "再生できないフォーマットです。"},
        {folder + "\\gone.wav", "存在しないか壊れています。"},
    };
    for (const auto& c : cases) {
        testsupport::DialogDriver driver(testsupport::DialogDriver::press(IDOK));
        FCWaveChannel channel;
        load(channel, c.path, 0, 0);
        EXPECT_TRUE(driver.sawDialog()) << c.path;
        EXPECT_EQ(driver.title(), "FCString class");
        EXPECT_NE(driver.text().find("指定されたファイル"), std::string::npos) << driver.text();
        EXPECT_NE(driver.text().find(c.says), std::string::npos) << driver.text();
        EXPECT_EQ(channel.m_decoder, nullptr);
        // Ended once the box is answered, for whoever looks; and a listener attached
        // after the load hears the end as soon as the sound is started.
        EXPECT_EQ(channel.m_flags & (FCWaveChannel::endedFlag | FCWaveChannel::playingFlag),
            FCWaveChannel::endedFlag);
        EndHeard heard;
        channel.m_listener = &heard;
        channel.m_finishListener = &heard;
        channel.m_finishCookie = 42;
        EXPECT_EQ(channel.start(), 0);
        EXPECT_EQ(heard.m_stops, std::vector<bool>{false});
        EXPECT_EQ(heard.m_finishes, std::vector<int>{42});
        EXPECT_FALSE(channel.m_flags & FCWaveChannel::playingFlag);
    }
    // A channel never loaded has nothing that could end.
    FCWaveChannel unused;
    EndHeard heard;
    unused.m_finishListener = &heard;
    EXPECT_EQ(unused.start(), 0);
    EXPECT_TRUE(heard.m_finishes.empty());
}

} // namespace
