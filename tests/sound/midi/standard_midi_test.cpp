// The Standard MIDI file layout, the track walk and the clock and volume arithmetic, over
// files and tracks made by our own writer; damaged files load as nothing or end cleanly.

#include "sound/midi/MidiClock.h"
#include "sound/midi/MidiTrackWalker.h"
#include "sound/midi/MidiVolume.h"
#include "sound/midi/StandardMidiFile.h"
#include "sound/midi/StandardMidiWriter.h"

#include "core/Diagnostic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Keeps what a walk sends; refuses the first `refuse` sends as not ready.
class RecordingSink final : public MidiEventSink {
public:
    // A refused message is not recorded, so a test can tell refusal from delivery. The caller sees
    // notReady and must keep its place in the track. With refuse at 1, the first call is turned
    // away and the second is kept.
    int sendShort(uint32_t message) override
    {
        if (refuse > 0) {
            --refuse;
            return notReady;
        }
        shorts.push_back(message);
        return sent;
    }
    // The 0xF0 is put back in front when the flag asks for it, so an entry in longs shows which of
    // the two stored forms it came from. The count is passed to the string because the data may
    // hold zero bytes.
    int sendLong(bool withSysExStatus, const uint8_t* data, size_t count) override
    {
        longs.push_back((withSysExStatus ? std::string("\xF0") : std::string())
            + std::string(reinterpret_cast<const char*>(data), count));
        return sent;
    }
    // The value arrives already converted from the microseconds stored in the file, so a test
    // compares 120 and not 500000.
    void setTempo(uint32_t quarterNotesPerMinute) override { tempos.push_back(quarterNotesPerMinute); }
    void metaEvent(uint8_t type, const uint8_t*, size_t) override { metas.push_back(type); }

    int refuse = 0;
    std::vector<uint32_t> shorts;
    std::vector<std::string> longs;
    std::vector<uint32_t> tempos;
    std::vector<int> metas;
};

// The status sits in the lowest byte, the first data byte above it and the second above that:
// packed(0x90, 60, 64) is 0x403C90. A message with one data byte leaves the third byte zero, so
// packed(0xC2, 5) is 0x05C2.
uint32_t packed(int status, int first, int second = 0)
{
    return static_cast<uint32_t>(status | first << 8 | second << 16);
}

// One track's events walked in place, as the sequencer walks a chunk.
class TrackWalk {
public:
    // The track's cursor points into m_events, so the bytes are copied first and the vector must
    // not change afterwards.
    explicit TrackWalk(const std::string& events) : m_events(events.begin(), events.end())
    {
        m_track.reset(m_events.data());
    }
    // The walker lives for one call only. Whatever must last from one tick to the next, such as
    // the cursor and the running status, therefore has to be in m_track.
    bool playUntil(uint32_t dueTick)
    {
        return MidiTrackWalker(m_track, m_events.data() + m_events.size(), sink).playUntil(dueTick);
    }
    // An offset from the first byte, so 0 means that a call consumed nothing.
    size_t cursor() const { return static_cast<size_t>(m_track.m_cursor - m_events.data()); }
    FCMidiTrackCondition& track() { return m_track; }
    const uint8_t* end() const { return m_events.data() + m_events.size(); }

    RecordingSink sink;

private:
    std::vector<uint8_t> m_events;
    FCMidiTrackCondition m_track;
};

std::vector<uint8_t> bytesOf(const std::string& file)
{
    return std::vector<uint8_t>(file.begin(), file.end());
}

TEST(StandardMidi, VariableLengthNumbersReadAsWritten)
{
    // Values on both sides of the step from one byte to two, then the largest for two and for four
    // bytes. Seven bits go in each byte, with the top bit set on all but the last: 128 is 1 * 128
    // + 0, stored as 81 00. That zero byte is why the literal needs its length given.
    const struct {
        uint32_t value;
        std::string stored;
    } cases[] = {
        {0, std::string(1, '\0')},
        {127, "\x7F"},
        {128, std::string("\x81\x00", 2)},
        {16383, "\xFF\x7F"},
        {0x0FFFFFFF, "\xFF\xFF\xFF\x7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(standardmidi::variableLength(c.value), c.stored) << c.value;
        TrackWalk walk(c.stored);
        EXPECT_EQ(walk.track().readVarLen(walk.end()), c.value);
        // A correct value is not enough: a cursor one byte off would make the next event start in
        // the wrong place.
        EXPECT_EQ(walk.cursor(), c.stored.size());
    }
}

TEST(StandardMidi, DamagedVariableLengthNumbersThrowAndMoveNothing)
{
    // The first number still continues after four bytes, the second promises a byte that is not
    // there, and the third has no byte at all.
    for (const std::string stored : {"\xFF\xFF\xFF\xFF\x01", "\x81", ""}) {
        TrackWalk walk(stored);
        EXPECT_THROW(walk.track().readVarLen(walk.end()), CannotReadException) << stored.size();
        // The cursor moves only once the whole number has been read, so a caller that catches the
        // exception still knows where the number began.
        EXPECT_EQ(walk.cursor(), 0u);
    }
}

TEST(StandardMidi, RunningStatusReusesThePreviousStatus)
{
    // A data byte where a status belongs is the first data byte of the previous status.
    TrackWalk walk(StandardMidiTrack()
                       .noteOn(0, 0, 60, 64)
                       .raw(0, "\x3E\x50")
                       .program(0, 2, 5)
                       .raw(0, "\x06")
                       .endOfTrack(0)
                       .bytes());
    EXPECT_TRUE(walk.playUntil(0));
    // 0x3E is note 62 and 0x50 its velocity, under the earlier 0x90. After the program change the
    // reused status takes a single data byte; reading two would swallow the delta time of the end
    // event.
    EXPECT_EQ(walk.sink.shorts,
        (std::vector<uint32_t>{packed(0x90, 60, 64), packed(0x90, 62, 0x50), packed(0xC2, 5), packed(0xC2, 6)}));
}

TEST(StandardMidi, EventsWaitForTheirTickAndTheEndOfTrackEndsTheTrackAfterItsTick)
{
    // Delta times add up: the note starts at tick 10 and stops at 10 + 5 = 15, where the track
    // also ends.
    TrackWalk walk(StandardMidiTrack().noteOn(10, 1, 60, 100).noteOff(5, 1, 60).endOfTrack(0).bytes());
    EXPECT_TRUE(walk.playUntil(9));
    EXPECT_TRUE(walk.sink.shorts.empty());
    EXPECT_EQ(walk.cursor(), 0u);   // back before the delta time of the event not yet due
    EXPECT_TRUE(walk.playUntil(14));
    EXPECT_EQ(walk.sink.shorts, (std::vector<uint32_t>{packed(0x91, 60, 100)}));
    EXPECT_TRUE(walk.playUntil(15));   // the end event's own tick still plays
    EXPECT_EQ(walk.sink.shorts.size(), 2u);
    EXPECT_EQ(walk.sink.metas, (std::vector<int>{0x2F}));
    // The call that reaches the end event still returns true, and only the one after it returns
    // false. A caller that loops on the result thus makes one more call, which sends nothing.
    EXPECT_FALSE(walk.playUntil(1000));
}

TEST(StandardMidi, AnEventTheDeviceIsNotReadyForIsSentAgainAtTheNextTick)
{
    TrackWalk walk(StandardMidiTrack().noteOn(0, 0, 60, 1).noteOn(0, 0, 61, 1).endOfTrack(0).bytes());
    // Only the first of two notes due at the same tick is refused. The second must not overtake
    // it, so the walk has to stop there and not try the next event.
    walk.sink.refuse = 1;
    EXPECT_TRUE(walk.playUntil(0));
    EXPECT_TRUE(walk.sink.shorts.empty());
    // The cursor is back before the delta time and not just before the status, so the retry reads
    // the event whole.
    EXPECT_EQ(walk.cursor(), 0u);
    EXPECT_TRUE(walk.playUntil(0));
    EXPECT_EQ(walk.sink.shorts, (std::vector<uint32_t>{packed(0x90, 60, 1), packed(0x90, 61, 1)}));
}

TEST(StandardMidi, SystemExclusiveMessagesThatDoNotFitTheBufferAreSkipped)
{
    const std::string fits(4095, '\x11');    // with its 0xF0: the whole 4096-byte buffer
    const std::string tooLong(4096, '\x22');
    const std::string escape(4096, '\x33');   // stored without a status: fits
    // Both stored forms are tried at the limit and one byte beyond it. The 0xF0 form needs room
    // for its status, so 4095 data bytes fit and 4096 do not; the 0xF7 form adds nothing, so 4096
    // fit and 4097 do not.
    TrackWalk walk(StandardMidiTrack()
                       .sysEx(0, fits)
                       .sysEx(0, tooLong)
                       .raw(0, "\xF7" + standardmidi::variableLength(4096) + escape)
                       .raw(0, "\xF7" + standardmidi::variableLength(4097) + escape + "\x33")
                       .noteOn(0, 0, 60, 1)
                       .endOfTrack(0)
                       .bytes());
    EXPECT_TRUE(walk.playUntil(0));
    ASSERT_EQ(walk.sink.longs.size(), 2u);
    EXPECT_EQ(walk.sink.longs[0], "\xF0" + fits);
    EXPECT_EQ(walk.sink.longs[1], escape);
    EXPECT_EQ(walk.sink.shorts, (std::vector<uint32_t>{packed(0x90, 60, 1)}));   // the walk went on
}

TEST(StandardMidi, TempoEventsSetQuarterNotesPerMinuteAndATempoOfZeroSetsNothing)
{
    TrackWalk walk(StandardMidiTrack()
                       .tempo(0, 500000)
                       .tempo(0, 600000)
                       .tempo(0, 0)
                       .tempo(0, 1)
                       .meta(0, 0x51, "\x07")   // too short to be a tempo
                       .noteOn(0, 0, 60, 1)
                       .endOfTrack(0)
                       .bytes());
    EXPECT_TRUE(walk.playUntil(0));
    // The stored number is microseconds per quarter note, and a minute has 60000000: divided by
    // 500000 that is 120, by 600000 it is 100, by 1 it is 60000000. Zero has no quotient, so it is
    // passed over, as is the event with a single data byte.
    EXPECT_EQ(walk.sink.tempos, (std::vector<uint32_t>{120, 100, 60000000}));
    EXPECT_EQ(walk.sink.shorts.size(), 1u);
}

TEST(StandardMidi, ATrackCutInsideAnEventEndsWithoutSendingIt)
{
    // No end event follows, so the walk runs from this note straight into the damaged bytes.
    const std::string whole = StandardMidiTrack().noteOn(0, 0, 60, 1).bytes();
    // Literals that start with a zero delta time carry their length, or the string would end at
    // once. The last case does finish its number, but in a fifth byte, one more than is allowed.
    const struct {
        const char* name;
        std::string events;   // after the whole note, each with its delta time
    } cuts[] = {
        {"a note without its velocity", std::string("\x00\x90\x3C", 3)},
        {"a delta time without its end", "\x81"},
        {"a system-exclusive message shorter than its length", std::string("\x00\xF0\x05\x01\x02", 5)},
        {"a meta event shorter than its length", std::string("\x00\xFF\x03\x10xyz", 7)},
        {"a meta event without its length", std::string("\x00\xFF\x51", 3)},
        {"a delta time of five bytes", "\xFF\xFF\xFF\xFF\x7F"},
    };
    for (const auto& cut : cuts) {
        TrackWalk walk(whole + cut.events);
        // A cut track behaves like one that ended properly: true from the call that meets the
        // damage, false from the next. No exception reaches the caller.
        EXPECT_TRUE(walk.playUntil(1000)) << cut.name;
        EXPECT_EQ(walk.sink.shorts, (std::vector<uint32_t>{packed(0x90, 60, 1)})) << cut.name;
        EXPECT_TRUE(walk.sink.longs.empty()) << cut.name;
        EXPECT_TRUE(walk.sink.metas.empty()) << cut.name;
        EXPECT_FALSE(walk.playUntil(2000)) << cut.name;
    }
}

TEST(StandardMidi, TheLayoutFindsTheDivisionAndEveryChunk)
{
    const StandardMidiTrack first = StandardMidiTrack().tempo(0, 500000).endOfTrack(0);
    const StandardMidiTrack second = StandardMidiTrack().noteOn(0, 3, 64, 90).endOfTrack(480);
    std::vector<uint8_t> image = bytesOf(standardmidi::file(480, {first, second}));
    const StandardMidiLayout layout = standardmidi::readLayout(image.data(), image.size());
    EXPECT_TRUE(layout.isMidi);
    EXPECT_EQ(layout.division, 480);
    ASSERT_EQ(layout.chunks.size(), 2u);
    // The offsets point at chunk headers, not at their data. The file header takes 14 bytes: four
    // letters, a four-byte length and six bytes of data. The second track starts after those, the
    // first track's own eight header bytes and its events.
    EXPECT_EQ(layout.chunks[0], 14u);
    EXPECT_EQ(layout.chunks[1], 14u + 8 + first.bytes().size());
    const uint8_t* chunk = image.data() + layout.chunks[1];
    EXPECT_EQ(standardmidi::chunkEnd(chunk) - standardmidi::chunkData(chunk),
        static_cast<ptrdiff_t>(second.bytes().size()));
}

// A damaged file loads as nothing, or its tracks end cleanly within the file.
TEST(StandardMidi, DamagedFilesLoadAsNothingOrEndWithinTheFile)
{
    const StandardMidiTrack notes = StandardMidiTrack().noteOn(0, 0, 60, 1).noteOff(10, 0, 60).endOfTrack(0);
    const std::string good = standardmidi::file(96, {notes});
    std::string longChunk = good;
    // Lengths are stored with the high byte first, so changing byte 18 alone turns the track's
    // length into about 0x7F000000.
    longChunk[14 + 4] = '\x7F';   // the track claims two gigabytes
    std::string longHeader = good;
    longHeader[4] = '\xFF';       // the header claims four gigabytes
    std::string noDivision = good;
    // Bytes 12 and 13 hold the division. Without one, ticks cannot be turned into time, and the
    // file is refused as a whole.
    noDivision[12] = noDivision[13] = '\0';
    // Five bytes are the four of the end event and the last one of the note-off, so only the
    // note-on can still be sent.
    const std::string cutTrack = good.substr(0, good.size() - 5);
    // Eight bytes with the top bit set: the delta time has not ended where the chunk does.
    const std::string endless = standardmidi::header(0, 1, 96)
        + standardmidi::chunk("MTrk", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
    const std::string lyingCount = standardmidi::header(1, 9, 96) + standardmidi::chunk("MTrk", notes.bytes());
    const std::string cutChunkHeader = standardmidi::header(0, 1, 96) + "MTrk\x00";

    const struct {
        const char* name;
        std::string file;
        bool isMidi;
        size_t chunks;
        size_t shorts;   // sent when every track is walked to its end
    } cases[] = {
        {"whole", good, true, 1, 2},
        {"not MThd", "RIFF" + good.substr(4), false, 0, 0},
        {"empty", "", false, 0, 0},
        {"header cut", good.substr(0, 13), false, 0, 0},
        {"division 0", noDivision, false, 0, 0},
        {"header length past the end", longHeader, true, 0, 0},
        {"chunk length past the end", longChunk, true, 1, 2},
        {"track cut inside an event", cutTrack, true, 1, 1},
        {"endless variable-length number", endless, true, 1, 0},
        {"more tracks counted than held", lyingCount, true, 1, 2},
        {"chunk header cut", cutChunkHeader, true, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> image = bytesOf(c.file);
        const StandardMidiLayout layout = standardmidi::readLayout(image.data(), image.size());
        EXPECT_EQ(layout.isMidi, c.isMidi) << c.name;
        ASSERT_EQ(layout.chunks.size(), c.chunks) << c.name;
        size_t shorts = 0;
        for (size_t offset : layout.chunks) {
            const uint8_t* chunk = image.data() + offset;
            // chunkEnd gets only the chunk and not the size of the file, so an overlong length has
            // to be dealt with by the time readLayout returns. The walker relies on this end to
            // stay within the image.
            ASSERT_LE(standardmidi::chunkEnd(chunk), image.data() + image.size()) << c.name;
            FCMidiTrackCondition track;
            track.reset(standardmidi::chunkData(chunk));
            RecordingSink sink;
            MidiTrackWalker walker(track, standardmidi::chunkEnd(chunk), sink);
            // The whole track plays its first note at tick 0, the rest at 100, and returns false
            // at 200. The limit inside the loop turns a walk that never ends into a failure
            // instead of a hang.
            for (uint32_t tick = 0; walker.playUntil(tick); tick += 100)
                ASSERT_LT(tick, 100000u) << c.name;
            shorts += sink.shorts.size();
        }
        EXPECT_EQ(shorts, c.shorts) << c.name;
    }
}

TEST(MidiClock, TicksComeFromMillisecondsAndATempoChangeKeepsTheTicksReached)
{
    MidiClock clock;
    clock.start();
    for (int i = 0; i < 75; ++i)
        clock.advance(16, 480);
    EXPECT_EQ(clock.m_elapsedMs, 1200u);
    // At the starting tempo of 120 a quarter note lasts 500 ms, so 1200 ms are 2.4 quarters of 480
    // ticks, which is 1152.
    EXPECT_EQ(clock.dueTick(), 1152u);
    clock.setTempo(60);
    // Working out all 1200 ms again at the new tempo would give 576 and send the song backwards.
    EXPECT_EQ(clock.dueTick(), 1152u);
    for (int i = 0; i < 75; ++i)
        clock.advance(16, 480);
    EXPECT_EQ(clock.dueTick(), 1152u + 576u);   // half the rate from where the change came
    // Each segment is worked out from its start: 1000 periods of 7.68 ticks lose no fraction.
    clock.start();
    for (int i = 0; i < 1000; ++i)
        clock.advance(16, 240);
    // Cutting each period down to 7 ticks would give 7000. The result also shows that start()
    // brings back the tempo of 120: at the 60 set above, it would be 3840.
    EXPECT_EQ(clock.dueTick(), 7680u);
}

TEST(MidiVolume, AFadeOutOver2000MsStepsBy4Every80MsAndEndsAfter2000Ms)
{
    MidiVolume volume;
    volume.startFadeOut(16, 2000);
    EXPECT_EQ(volume.m_fadeStep, -4);
    std::vector<int> levelsAtMoves;
    int ticks = 0;
    // The cap of 1000 ends the loop if the fade never reports its end. The final move returns
    // fadedOut, not still, so its level of 0 is recorded too.
    for (MidiVolume::Step step = MidiVolume::Step::still; step != MidiVolume::Step::fadedOut && ticks < 1000;) {
        step = volume.step();
        ++ticks;
        if (step != MidiVolume::Step::still)
            levelsAtMoves.push_back(volume.m_fadeLevel);
    }
    // 25 moves of 4 bring the level from 100 to 0. Each takes five periods of 16 ms, so 125 calls
    // make exactly 2000 ms.
    EXPECT_EQ(ticks * 16, 2000);
    ASSERT_EQ(levelsAtMoves.size(), 25u);
    EXPECT_EQ(levelsAtMoves.front(), 96);
    EXPECT_EQ(levelsAtMoves.back(), 0);
    EXPECT_EQ(volume.step(), MidiVolume::Step::still);   // the fade is over
}

TEST(MidiVolume, AFadeInRisesToFullAndControllerSevenIsScaledByFadeAndMaster)
{
    MidiVolume volume;
    volume.startFadeIn(16, 1000);
    EXPECT_EQ(volume.scale(100), 0u);
    int ticks = 0;
    // A fade in has no closing result of its own: it is over when the step goes back to 0, and it
    // must not be mistaken for a finished fade out.
    while (volume.m_fadeStep != 0 && ticks < 1000) {
        EXPECT_NE(volume.step(), MidiVolume::Step::fadedOut);
        ++ticks;
    }
    EXPECT_EQ(volume.m_fadeLevel, 100);
    // Thirteen steps of 8 would reach 104, so the last one is cut to 100. The 65 periods come to
    // 1040 ms, slightly more than the 1000 asked for.
    EXPECT_EQ(ticks, 65);   // 13 steps of 8

    // Both levels are percentages and the result is rounded down: 101 at half level is 50.5 and
    // gives 50. A value of 255 is held at 127, the largest a MIDI data byte can carry.
    const struct {
        int master, level;
        uint32_t value, scaled;
    } cases[] = {{50, 100, 100, 50}, {100, 100, 127, 127}, {100, 50, 101, 50}, {100, 100, 255, 127}, {0, 100, 100, 0}};
    for (const auto& c : cases) {
        volume.m_master = c.master;
        volume.m_fadeLevel = c.level;
        EXPECT_EQ(volume.scale(c.value), c.scaled) << c.master << " " << c.level << " " << c.value;
    }
}

} // namespace
