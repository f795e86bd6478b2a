// The MIDI sequencer over a recording device of our own: the player thread takes its
// commands as in the game, and the tests run the timer's ticks themselves, one step at a
// time, so each message is checked with the tick it went out in. Files are made by our
// own writer.

#include "support/DialogDriver.h"
#include "support/ForeignSender.h"
#include "support/RecordingMidiOut.h"
#include "support/TestPaths.h"

#include "sound/music/FCMidi.h"

#include "sound/midi/StandardMidiWriter.h"

#include "core/threads/SharedWord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

uint32_t packed(int status, int first, int second = 0)
{
    return static_cast<uint32_t>(status | first << 8 | second << 16);
}

bool isNoteOn(uint32_t message)
{
    return (message & 0xF0) == 0x90 && (message >> 16 & 0xFF) != 0;
}

class Sequencer : public testing::Test {
protected:
    void SetUp() override
    {
        m_midi = std::make_unique<FCMidi>();
        ASSERT_TRUE(m_midi->m_devicePresent);
    }
    void TearDown() override { m_midi.reset(); }

    void playFile(const std::string& path, int mode = 0, int milliseconds = 0)
    {
        m_midi->m_fileName = path.c_str();
        ASSERT_TRUE(m_midi->postMessage(FCMidi::msgPlay, static_cast<WPARAM>(mode), milliseconds, true));
    }
    void play(const std::string& file, int mode = 0, int milliseconds = 0)
    {
        const std::string path = testsupport::scratchDir() + "\\"
            + testing::UnitTest::GetInstance()->current_test_info()->name() + ".mid";
        testsupport::writeFileBytes(path, file);
        playFile(path, mode, milliseconds);
    }
    // Runs count timer ticks; what a tick posts to the player thread (a loop restart, a
    // stop) is done before the next. False once no timer runs.
    bool tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            if (!m_device.step())
                return false;
            EXPECT_EQ(m_midi->m_commandDone.wait(10000), WAIT_OBJECT_0);
        }
        return true;
    }
    // Ticks until the player has stopped (at most limit ticks); the ticks it took.
    int tickUntilStopped(int limit)
    {
        int ticks = 0;
        while (ticks < limit && tick())
            ++ticks;
        return ticks;
    }
    // The steps in which the note-ons went out, with their notes.
    std::vector<std::pair<unsigned, int>> noteOns() const
    {
        std::vector<std::pair<unsigned, int>> notes;
        for (const RecordingMidiOut::Sent& s : m_device.sent()) {
            if (s.longBytes.empty() && isNoteOn(s.shortMessage))
                notes.emplace_back(s.step, static_cast<int>(s.shortMessage >> 8 & 0x7F));
        }
        return notes;
    }
    std::vector<uint32_t> sentInStep(unsigned step) const
    {
        std::vector<uint32_t> messages;
        for (const RecordingMidiOut::Sent& s : m_device.sent()) {
            if (s.step == step && s.longBytes.empty())
                messages.push_back(s.shortMessage);
        }
        return messages;
    }

    RecordingMidiOut m_device;   // before the sequencer, which must go first
    std::unique_ptr<FCMidi> m_midi;
};

TEST_F(Sequencer, TicksComeFromTheMillisecondsPlayed)
{
    // Division 480 at 120 quarter notes per minute: after 75 ticks of 16 ms the due tick is 1152.
    play(standardmidi::file(480,
        {StandardMidiTrack().noteOn(0, 0, 60, 100).noteOn(1152, 0, 61, 100).noteOn(1, 0, 62, 100).endOfTrack(0)}));
    tick(80);
    EXPECT_EQ(noteOns(), (std::vector<std::pair<unsigned, int>>{{1, 60}, {75, 61}, {76, 62}}));
}

TEST_F(Sequencer, ATempoChangeKeepsTheTicksReachedAndGoesOnAtTheNewRate)
{
    // Tick 480 is reached in tick 32 (491 ticks); from there 60 quarter notes per minute
    // give 7.68 ticks per tick, so tick 960 comes 62 ticks later.
    play(standardmidi::file(480,
        {StandardMidiTrack().tempo(480, 1000000).noteOn(0, 0, 60, 100).noteOn(480, 0, 61, 100).endOfTrack(0)}));
    tick(100);
    EXPECT_EQ(noteOns(), (std::vector<std::pair<unsigned, int>>{{32, 60}, {94, 61}}));
    EXPECT_EQ(m_midi->m_clock.m_tempo, 60u);
}

TEST_F(Sequencer, ChannelStatesFollowNotesVelocityZeroAndAllSoundOff)
{
    // Division 96: 3.072 ticks per tick.
    play(standardmidi::file(96, {StandardMidiTrack()
                                     .noteOn(0, 2, 60, 100)
                                     .noteOn(0, 2, 62, 100)
                                     .noteOn(0, 2, 64, 100)
                                     .noteOn(96, 2, 62, 0)
                                     .noteOff(0, 2, 64)
                                     .controller(96, 2, 120, 0)
                                     .endOfTrack(96)}));
    const FCBit& notes = m_midi->m_channels[2].m_notes;
    tick();
    EXPECT_TRUE(notes.test(60) && notes.test(62) && notes.test(64));
    tick(31);   // tick 98
    EXPECT_TRUE(notes.test(60));
    EXPECT_FALSE(notes.test(62));   // velocity 0 is a note-off
    EXPECT_FALSE(notes.test(64));
    tick(31);   // tick 193
    EXPECT_FALSE(notes.test(60));   // all sound off
}

TEST_F(Sequencer, AStopSilencesTheSoundingNotesAndClosesTheDevice)
{
    play(standardmidi::file(96, {StandardMidiTrack().noteOn(0, 5, 60, 100).noteOn(0, 5, 72, 100).endOfTrack(9600)}));
    tick();
    m_device.clear();
    m_midi->stop(0, 0);
    EXPECT_EQ(m_device.shortMessages(), (std::vector<uint32_t>{packed(0x95, 60), packed(0x95, 72)}));
    EXPECT_EQ(m_device.resets(), 1);
    EXPECT_FALSE(m_device.isOpen());
    EXPECT_FALSE(m_device.timerRuns());
    EXPECT_EQ(shared::load(m_midi->m_midiOut), nullptr);
}

TEST_F(Sequencer, ALoopRestartSendsEveryChannelStateAgainBeforeTheNextTick)
{
    play(standardmidi::file(96, {StandardMidiTrack()
                                     .controller(0, 0, 7, 90)
                                     .pitchBend(0, 0, 0x2345)
                                     .program(0, 0, 5)
                                     .pressure(0, 0, 30)
                                     .controller(0, 0, 11, 100)
                                     .controller(0, 0, 10, 40)
                                     .controller(0, 0, 1, 20)
                                     .controller(0, 0, 64, 127)
                                     .noteOn(96, 0, 60, 100)
                                     .noteOff(96, 0, 60)
                                     .endOfTrack(0)}));
    // Set by the scenario code while it plays: the states at 200 ms are where it loops to.
    shared::setBits(m_midi->m_flags, FCMidi::flagLoop);
    m_midi->m_loopPointMs = 200;
    tick(63);   // the note-off and the end come in tick 63
    m_device.clear();
    tick();     // no track plays: the loop restarts
    std::vector<uint32_t> expected = {packed(0xB0, 7, 90), packed(0xE0, 0x45, 0x46), packed(0xD0, 30), packed(0xC0, 5),
        packed(0xB0, 64, 127), packed(0xB0, 1, 20), packed(0xB0, 10, 40), packed(0xB0, 11, 100)};
    for (int channel = 1; channel < 16; ++channel) {
        expected.push_back(packed(0xB0 | channel, 7, 100));
        expected.push_back(packed(0xE0 | channel, 0, 0x40));
        expected.push_back(packed(0xD0 | channel, 0));
    }
    EXPECT_EQ(sentInStep(64), expected);
    EXPECT_EQ(shared::load(m_midi->m_flags) & FCMidi::flagRestartWaiting, 0);
    // From the clock of 200 ms (tick 13) the note of tick 32 comes 19 ticks on.
    tick(30);
    EXPECT_EQ(noteOns(), (std::vector<std::pair<unsigned, int>>{{83, 60}}));
}

TEST_F(Sequencer, ALoopRestartSilencesTheNotesStillSoundingAndAFadeInGoesOnRising)
{
    // One second of music that loops from its start, a note held to the end on the first
    // channel, on the last and on one between.
    play(standardmidi::file(96, {StandardMidiTrack()
                                     .controller(0, 3, 7, 100)
                                     .noteOn(0, 0, 60, 100)
                                     .noteOn(0, 3, 64, 100)
                                     .noteOn(0, 15, 67, 100)
                                     .endOfTrack(192)}),
        FCMidi::modeFadeIn, 2000);
    shared::setBits(m_midi->m_flags, FCMidi::flagLoop);
    tick(64);   // the end comes in tick 63, the restart in tick 64
    const std::vector<uint32_t> restart = sentInStep(64);
    // Each sounding note is silenced once, before the states go out again.
    const std::vector<uint32_t> silenced = {packed(0x90, 60), packed(0x93, 64), packed(0x9F, 67)};
    ASSERT_GE(restart.size(), silenced.size());
    EXPECT_EQ(std::vector<uint32_t>(restart.begin(), restart.begin() + 3), silenced);
    for (uint32_t off : silenced)
        EXPECT_EQ(std::count(restart.begin(), restart.end(), off), 1) << std::hex << off;
    EXPECT_FALSE(m_midi->m_channels[0].m_notes.test(60));
    EXPECT_FALSE(m_midi->m_channels[3].m_notes.test(64));
    EXPECT_FALSE(m_midi->m_channels[15].m_notes.test(67));
    tick(100);
    std::vector<int> volumes;
    for (const RecordingMidiOut::Sent& s : m_device.sent()) {
        if ((s.shortMessage & 0xFFFF) == 0x07B3)
            volumes.push_back(static_cast<int>(s.shortMessage >> 16));
    }
    ASSERT_GT(volumes.size(), 25u);
    for (size_t i = 1; i < volumes.size(); ++i) {
        EXPECT_GE(volumes[i], volumes[i - 1]) << "volume " << i;
        EXPECT_LE(volumes[i], volumes[i - 1] + 4) << "volume " << i;
    }
    EXPECT_EQ(volumes.back(), 100);
}

TEST_F(Sequencer, AFadeOutOver2000MsLowersTheVolumeBy4Every80MsAndThenStops)
{
    play(standardmidi::file(96,
        {StandardMidiTrack().controller(0, 3, 7, 100).noteOn(0, 3, 60, 100).endOfTrack(96000)}));
    tick();
    m_device.clear();
    ASSERT_TRUE(m_midi->postMessage(FCMidi::msgStop, FCMidi::modeFadeOut, 2000, true));
    EXPECT_TRUE(m_device.isOpen());   // the music goes on
    const int ticks = tickUntilStopped(1000);
    EXPECT_EQ(ticks * 16, 2000);
    EXPECT_FALSE(m_device.isOpen());
    std::vector<int> volumes;
    std::vector<unsigned> steps;
    for (const RecordingMidiOut::Sent& s : m_device.sent()) {
        if ((s.shortMessage & 0xFFFF) == 0x07B3) {
            volumes.push_back(static_cast<int>(s.shortMessage >> 16));
            steps.push_back(s.step);
        }
    }
    ASSERT_EQ(volumes.size(), 25u);
    for (size_t i = 0; i < volumes.size(); ++i) {
        EXPECT_EQ(volumes[i], 96 - 4 * static_cast<int>(i));
        EXPECT_EQ(steps[i], 1 + 5 * (i + 1));
    }
    EXPECT_EQ(m_midi->m_channels[3].m_volume, 100);   // the state keeps the unscaled value
}

TEST_F(Sequencer, AFadeOutGoesOnAcrossALoopRestartAndStopsAfterItsTime)
{
    // One second of music that loops from its start.
    play(standardmidi::file(96,
        {StandardMidiTrack().controller(0, 3, 7, 100).noteOn(0, 3, 60, 100).noteOff(192, 3, 60).endOfTrack(0)}));
    shared::setBits(m_midi->m_flags, FCMidi::flagLoop);
    tick(40);
    m_device.clear();
    ASSERT_TRUE(m_midi->postMessage(FCMidi::msgStop, FCMidi::modeFadeOut, 2000, true));
    const int ticks = tickUntilStopped(1000);
    EXPECT_EQ(ticks * 16, 2000);
    std::vector<int> volumes;
    for (const RecordingMidiOut::Sent& s : m_device.sent()) {
        if ((s.shortMessage & 0xFFFF) == 0x07B3)
            volumes.push_back(static_cast<int>(s.shortMessage >> 16));
    }
    ASSERT_GT(volumes.size(), 25u);   // the restarts send the volume too
    for (size_t i = 1; i < volumes.size(); ++i)
        EXPECT_LE(volumes[i], volumes[i - 1]) << "volume " << i;
}

TEST_F(Sequencer, MasterVolume50SendsVolume100As50)
{
    play(standardmidi::file(96, {StandardMidiTrack().controller(0, 0, 7, 100).endOfTrack(9600)}));
    tick();
    EXPECT_EQ(m_device.shortMessages(), (std::vector<uint32_t>{packed(0xB0, 7, 100)}));
    m_device.clear();
    ASSERT_TRUE(m_midi->postMessage(FCMidi::msgMasterVolume, 50, 0, true));
    std::vector<uint32_t> expected;
    for (int channel = 0; channel < 16; ++channel)
        expected.push_back(packed(0xB0 | channel, 7, 50));
    EXPECT_EQ(m_device.shortMessages(), expected);
    EXPECT_EQ(m_midi->m_channels[0].m_volume, 100);
}

TEST_F(Sequencer, AnotherProgramNeitherEndsThePlayerNorHasTheChannelsSentAgain)
{
    play(standardmidi::file(96, {StandardMidiTrack().controller(0, 0, 7, 100).endOfTrack(9600)}));
    tick();
    m_device.clear();
    // The quit and the resend that only the sequencer's own code posts.
    using testsupport::ForeignMessage;
    const DWORD player = m_midi->m_thread.threadId();
    ASSERT_TRUE(testsupport::deliverFromAnotherProcess(
        {{ForeignMessage::thread, player, FCMidi::msgResend, 0, 0}, {ForeignMessage::thread, player, FCMidi::msgQuit, 0, 0}}));
    // The next command comes after them, and only its volumes go out.
    ASSERT_TRUE(m_midi->postMessage(FCMidi::msgMasterVolume, 50, 0, true));
    std::vector<uint32_t> expected;
    for (int channel = 0; channel < 16; ++channel)
        expected.push_back(packed(0xB0 | channel, 7, 50));
    EXPECT_EQ(m_device.shortMessages(), expected);
    EXPECT_TRUE(m_midi->m_thread.isRunning());
    EXPECT_TRUE(tick());
}

TEST_F(Sequencer, SystemExclusiveMessagesGoOutWhole)
{
    const std::string reset("\x41\x10\x42\x12\x40\x00\x7F\x00\x41\xF7", 10);
    play(standardmidi::file(96, {StandardMidiTrack()
                                     .sysEx(0, reset)
                                     .sysEx(0, std::string(5000, '\x01'))   // larger than the buffer
                                     .noteOn(0, 0, 60, 100)
                                     .endOfTrack(0)}));
    tick();
    const std::vector<RecordingMidiOut::Sent> sent = m_device.sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].longBytes, "\xF0" + reset);
    EXPECT_EQ(sent[1].shortMessage, packed(0x90, 60, 100));
}

TEST_F(Sequencer, ADeviceThatKeepsItsHeadersIsResetAndLeftSoThatNeitherASendNorTheStopHangs)
{
    const std::string reset("\x41\x10\x42\x12\x40\x00\x7F\x00\x41\xF7", 10);
    play(standardmidi::file(96,
        {StandardMidiTrack().sysEx(0, reset).sysEx(96, reset).noteOn(0, 0, 62, 100).endOfTrack(9600)}));
    tick();
    m_device.holdHeaders(true);
    // Tick 96 comes in tick 32: the second message finds its header held. Then the stop.
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread stuck([this, done] {
        tick(31);
        m_midi->stop(0, 0);
        SetEvent(done);
    });
    const bool inTime = WaitForSingleObject(done, 30000) == WAIT_OBJECT_0;
    m_device.holdHeaders(false);   // lets a send or stop that still waits go on, so that a failure ends
    stuck.join();
    CloseHandle(done);
    EXPECT_TRUE(inTime);
    // The send's reset, the stop's own, and the stop's after its wait for the header.
    EXPECT_EQ(m_device.resets(), 3);
    EXPECT_FALSE(m_device.isOpen());
    // The held message was dropped; the note after it went out in its tick.
    const std::vector<RecordingMidiOut::Sent> sent = m_device.sent();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const RecordingMidiOut::Sent& s) { return !s.longBytes.empty(); }),
        1);
    EXPECT_EQ(noteOns(), (std::vector<std::pair<unsigned, int>>{{32, 62}}));
}

TEST_F(Sequencer, AnEventTheDeviceIsNotReadyForGoesOutAtTheNextTick)
{
    play(standardmidi::file(96, {StandardMidiTrack().noteOn(0, 0, 60, 100).noteOn(0, 0, 61, 100).endOfTrack(960)}));
    m_device.refuseShortMessages(1);
    tick(2);
    EXPECT_EQ(noteOns(), (std::vector<std::pair<unsigned, int>>{{2, 60}, {2, 61}}));
}

TEST_F(Sequencer, TheEndOfTheLongestTrackStopsThePlayerAndANewPlayStartsAfresh)
{
    const std::string file = standardmidi::file(96,
        {StandardMidiTrack().noteOn(0, 0, 60, 100).endOfTrack(30),
            StandardMidiTrack().noteOn(96, 1, 62, 100).endOfTrack(0)});
    play(file);
    // Tick 96 in tick 32, which still plays; tick 33 finds no track playing.
    EXPECT_EQ(tickUntilStopped(100), 33);
    EXPECT_FALSE(m_device.isOpen());
    EXPECT_EQ(noteOns(), (std::vector<std::pair<unsigned, int>>{{1, 60}, {32, 62}}));
    m_device.clear();
    play(file);
    EXPECT_TRUE(m_device.isOpen());
    tick();
    EXPECT_EQ(sentInStep(34), (std::vector<uint32_t>{packed(0x90, 60, 100)}));
}

TEST_F(Sequencer, DamagedFilesAndLoopsWithNothingToPlayStopCleanly)
{
    const StandardMidiTrack notes = StandardMidiTrack().noteOn(0, 0, 60, 100).noteOff(10, 0, 60).endOfTrack(0);
    const std::string good = standardmidi::file(96, {notes});
    std::string longChunk = good;
    longChunk[14 + 4] = '\x7F';
    const struct {
        const char* name;
        std::string file;
        bool loop;
        int loopPointMs;
        int ticks;     // until the player has stopped
        size_t sent;   // short messages
    } cases[] = {
        {"not a MIDI file, looping", "RIFF" + good.substr(4), true, 0, 1, 0},
        {"header cut, looping", good.substr(0, 12), true, 0, 1, 0},
        {"loop point after the end", good, true, 100000, 5, 2},
        {"chunk length past the end", longChunk, false, 0, 5, 2},
        {"track cut inside an event", good.substr(0, good.size() - 5), false, 0, 5, 2},   // the stop silences its note
        {"endless variable-length number",
            standardmidi::header(0, 1, 96) + standardmidi::chunk("MTrk", std::string(8, '\xFF')), false, 0, 2, 0},
    };
    for (const auto& c : cases) {
        m_device.clear();
        shared::store(m_midi->m_flags, c.loop ? static_cast<int>(FCMidi::flagLoop) : 0);
        m_midi->m_loopPointMs = c.loopPointMs;
        play(c.file);
        EXPECT_EQ(tickUntilStopped(1000), c.ticks) << c.name;
        EXPECT_FALSE(m_device.isOpen()) << c.name;
        EXPECT_EQ(m_device.shortMessages().size(), c.sent) << c.name;
    }
}

TEST_F(Sequencer, WithoutAnOpenDeviceOrATimerNothingPlays)
{
    const std::string file = standardmidi::file(96, {StandardMidiTrack().noteOn(0, 0, 60, 100).endOfTrack(96)});
    m_device.refuseOpen();
    play(file);
    EXPECT_FALSE(m_device.isOpen());
    EXPECT_FALSE(m_device.timerRuns());
    m_device.refuseTimer();
    play(file);
    EXPECT_FALSE(m_device.isOpen());   // closed again
    EXPECT_FALSE(m_device.timerRuns());
    EXPECT_TRUE(m_device.sent().empty());
    play(file);   // the next play is whole again
    tick();
    EXPECT_EQ(m_device.shortMessages(), (std::vector<uint32_t>{packed(0x90, 60, 100)}));
}

TEST_F(Sequencer, AFileGivenUpInItsBoxEndsThePlayAndThePlayerGoesOn)
{
    {
        testsupport::DialogDriver cancel(testsupport::DialogDriver::press(IDCANCEL));
        playFile(testsupport::scratchDir() + "\\missing.mid");
        EXPECT_TRUE(cancel.sawDialog());
    }
    EXPECT_FALSE(m_device.isOpen());
    EXPECT_FALSE(m_device.timerRuns());
    play(standardmidi::file(96, {StandardMidiTrack().noteOn(0, 0, 60, 100).endOfTrack(96)}));
    tick();
    EXPECT_EQ(m_device.shortMessages(), (std::vector<uint32_t>{packed(0x90, 60, 100)}));
}

TEST_F(Sequencer, AFileMadeByTheToolPlaysItsNotesInOrder)
{
    playFile(testsupport::fixturePath("midi\\scale.mid"));
    EXPECT_LT(tickUntilStopped(1000), 1000);
    std::vector<int> notes;
    for (const auto& note : noteOns())
        notes.push_back(note.second);
    EXPECT_EQ(notes, (std::vector<int>{60, 62, 64, 65, 67, 69, 71, 72}));
}

} // namespace
