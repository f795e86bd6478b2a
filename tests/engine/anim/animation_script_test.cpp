// The frame-script language as a table of scripts and the frames they hand out; the frame
// vector's growth; the serial form of a frame.

#include "engine/anim/FCAnimationFrameSet.h"
#include "engine/anim/FCAnimationScript.h"
#include "engine/anim/FCAnimationSurfaceContainer.h"

#include "core/files/FCFile.h"
#include "graphics/surface/FCVSurface.h"
#include "graphics/surface/FCVSurface24.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows of the table may give the token alone: aggregate initialization leaves x and y at 0, so
// {ended} equals what run records for a negative token.
struct Frame {
    int token, x, y;
    bool operator==(const Frame& other) const { return token == other.token && x == other.x && y == other.y; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Frame.
// A failed comparison then prints 2@(14,20) rather than raw bytes.
void PrintTo(const Frame& frame, std::ostream* out)
{
    *out << frame.token << "@(" << frame.x << "," << frame.y << ")";
}

// What next hands out, tick by tick, with the position of each frame.
std::vector<Frame> run(FCAnimationScript& script, size_t ticks, int redrawn = 0)
{
    std::vector<Frame> frames;
    for (size_t i = 0; i < ticks; ++i) {
        const int token = script.next(redrawn);
        // The position is read straight after next, before another tick can move it. A negative
        // token is recorded at 0,0, whatever the script's position fields hold then.
        frames.push_back(token >= 0 ? Frame{token, script.m_frameX, script.m_frameY} : Frame{token, 0, 0});
    }
    return frames;
}

constexpr int nothing = FCAnimationScript::nothing, ended = FCAnimationScript::ended;

TEST(AnimationScript, ScriptsHandOutTheirFramesAndPositions)
{
    struct Case {
        const char* text;
        // With 0 the text starts over after its last frame; with 1 each further tick answers
        // ended.
        int stopAtEnd;
        std::vector<Frame> expected;
    };
    // Letters count from 0 in either case, and a bank adds 26 for each step: <2>A is 2 * 26 + 0 =
    // 52. Parentheses place the frame before them. Braces set a step that already moves the frame
    // before them and stays in force: in "a(3,4)b(,9)c{1}d" x goes 3, 3, 4, 5. A dot is a tick
    // without a new frame.
    const Case cases[] = {
        {"a(10,20)b{2,0}3[c]", 0,
            {{0, 10, 20}, {1, 12, 20}, {2, 14, 20}, {2, 16, 20}, {2, 18, 20}, {0, 10, 20}, {1, 12, 20}}},
        {"a(10,20)b{2,0}3[c]", 1, {{0, 10, 20}, {1, 12, 20}, {2, 14, 20}, {2, 16, 20}, {2, 18, 20}, {ended}, {ended}}},
        {"a..", 0, {{0}, {nothing}, {nothing}, {0}}},
        {"<1>b", 1, {{27}, {ended}}},
        {"Zz<2>A", 1, {{25}, {25}, {52}, {ended}}},
        {" ", 1, {{191}, {ended}}},   // a blank is a frame letter too
        {"a(+5,-7)b{-1,+1}c", 1, {{0, 5, -7}, {1, 4, -6}, {2, 3, -5}, {ended}}},
        {"a(3,4)b(,9)c{1}d", 1, {{0, 3, 4}, {1, 3, 9}, {2, 4, 9}, {3, 5, 9}}},   // missing numbers keep theirs
        {"2[a3[b]c]d", 1, {{0}, {1}, {1}, {1}, {2}, {0}, {1}, {1}, {1}, {2}, {3}, {ended}}},
        {"2[2[2[a]b]c]d", 1,
            {{0}, {0}, {1}, {0}, {0}, {1}, {2}, {0}, {0}, {1}, {0}, {0}, {1}, {2}, {3}, {ended}}},
        {"0[a]", 1, {{0}, {0}, {0}, {0}}},   // practically without end
        {"<99999999999>a", 1, {{26000}, {ended}}},   // the bank is capped before frames are numbered
        {"<", 1, {{ended}}},
        // Cut short: no step past the end of the text.
        {"a(10,", 1, {{0, 10, 0}, {ended}}},
        {"a{3", 1, {{0, 3, 0}, {ended}}},
        {"a3", 1, {{0}, {ended}}},
        {"a#4(1", 1, {{0}, {FCAnimationScript::command}, {ended}}},
    };
    for (const Case& c : cases) {
        FCAnimationScript script(c.text, c.stopAtEnd);
        // Only as many ticks are run as the row expects, which is what lets the practically
        // endless "0[a]" stand in the table.
        std::vector<Frame> frames = run(script, c.expected.size());
        // Positions are compared where the table gives them.
        for (size_t i = 0; i < frames.size(); ++i)
            if (c.expected[i].x == 0 && c.expected[i].y == 0)
                frames[i].x = frames[i].y = 0;
        EXPECT_EQ(frames, c.expected) << "script " << c.text << (c.stopAtEnd != 0 ? " stopping" : "");
    }
}

TEST(AnimationScript, CommandsKeepTheirNumberAndUpToFourParameters)
{
    struct Case {
        const char* text;
        int command;
        std::vector<int> parameters;
    };
    const Case cases[] = {
        {"#5(1 2\t3 4)a", 5, {1, 2, 3, 4}},
        {"#12a", 12, {0, 0, 0, 0}},
        {"#3(7 x 9)a", 3, {7, 0, 0, 0}},   // a parameter that is no number ends them
        {"#0( 8 )a", 0, {8, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        FCAnimationScript script(c.text, 1);
        // A command takes a tick of its own, and its number and parameters are read from the
        // script after that tick.
        EXPECT_EQ(script.next(0), FCAnimationScript::command) << c.text;
        EXPECT_EQ(script.m_command, c.command) << c.text;
        EXPECT_EQ(std::vector<int>(script.m_parameters, script.m_parameters + 4), c.parameters) << c.text;
        // For "#3(7 x 9)a" this shows that the unread rest up to the parenthesis is skipped:
        // otherwise x would be the next frame, not a.
        EXPECT_EQ(script.next(0), 0) << c.text;   // the text goes on after the command
    }
}

TEST(AnimationScript, ATickWithoutANewFrameAnswersTheLastOneWhenRedrawn)
{
    FCAnimationScript script("a..", 0);
    EXPECT_EQ(script.next(1), 0);
    EXPECT_EQ(script.next(1), 0);   // "." redrawn: frame 0 again
    // The second dot, this time not redrawn, so there is no frame to answer.
    EXPECT_EQ(script.next(0), nothing);

    FCAnimationScript once("b", 1);
    EXPECT_EQ(once.next(0), 1);
    EXPECT_EQ(once.next(0), ended);
    EXPECT_EQ(once.next(1), 1);     // the last frame, and still ended
    EXPECT_EQ(once.token(), ended);
    // A new text also lifts the ended state, so the same object can be used again.
    once.reset("c");
    EXPECT_EQ(once.next(0), 2);
}

TEST(AnimationScript, AScriptWithoutFramesAnswersNothingInsteadOfLoopingForEver)
{
    // Each text reaches its end, or goes round a repetition, without meeting a frame. A single
    // call of next must still return.
    for (const char* text : {"", "<1>", "0[<2>]", "]", "3[]"}) {
        FCAnimationScript looping(text, 0);
        EXPECT_EQ(run(looping, 3), (std::vector<Frame>{{nothing}, {nothing}, {nothing}})) << "script " << text;
        FCAnimationScript stopping(text, 1);
        const int token = stopping.next(0);
        // Either answer will do for a stopping script; what counts is that the call comes back
        // without a frame.
        EXPECT_TRUE(token == ended || token == nothing) << "script " << text;
    }
    FCAnimationScript none(nullptr, 1);
    EXPECT_EQ(none.next(0), ended);
}

TEST(FrameVector, GrowsInWholeUnitsKeepingItsFrames)
{
    FCAnimationFrameSet frames;
    FCVSurface picture(6, 4, 3);
    frames.setFrame(0, picture, 7);
    EXPECT_EQ(frames.m_frames.count(), 16);
    frames.setFrame(16, FCVSurface(2, 2, 1), -2);
    EXPECT_EQ(frames.m_frames.count(), 32);
    // Index 40 needs 41 slots, rounded up to three units of 16. Slots that were never set carry
    // the empty key.
    EXPECT_EQ(frames.m_frames.increase(40).m_key, FCAnimationSurfaceContainer::keyEmpty);
    EXPECT_EQ(frames.m_frames.count(), 48);
    // Indices 0 and 16 lie within the 48 slots, so increase serves as plain access here and shows
    // that the earlier frames outlived the growth.
    const FCAnimationSurfaceContainer& first = frames.m_frames.increase(0);
    EXPECT_EQ(first.m_key, 7);
    EXPECT_EQ(first.m_picture.width(), 6);
    EXPECT_EQ(first.m_picture.getPixel(5, 3), 3u);
    EXPECT_EQ(frames.m_frames.increase(16).m_picture.width(), 2);

    FCVector<int> single(0);   // a unit below 1 counts as 1
    single.increase(2);
    EXPECT_EQ(single.count(), 3);
    // This index needs 0x80000000 elements, one more than a signed 32-bit count can hold. The
    // refusal must leave the count as it was.
    EXPECT_THROW(single.increase(0x7FFFFFFFu), NotEnoughMemoryException);
    EXPECT_EQ(single.count(), 3);
}

TEST(AnimationFrame, TheSerialFormTakesBothDepthsAndLeavesOtherFormsAlone)
{
    const std::string path = testsupport::scratchDir() + "\\frames.bin";
    FCVSurface indexed(5, 3, 9);
    FCVSurface24 deep(4, 2);
    deep.fill(RGB(10, 20, 30), nullptr);
    FCAnimationSurfaceContainer keyed, opaque, empty;
    keyed.set(indexed, 9);
    opaque.m_picture.assign(deep);
    opaque.m_key = -2;
    {
        // Opened without sharing, so the inner block has to close it before the file can be opened
        // again for reading.
        FCFile file(path.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
        keyed.save(file);
        opaque.save(file);
        empty.save(file);
        const char other[] = "not a frame";
        file.writeAll(other, sizeof other, "test");
    }
    // Read sharing is needed because readFileBytes opens the same path below while this file is
    // still open. The loads must follow the order of the saves, each starting where the one before
    // stopped.
    FCFile file(path.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
    FCAnimationSurfaceContainer a, b, c, d;
    a.load(file);
    EXPECT_EQ(a.m_key, 9);
    EXPECT_EQ(a.m_picture.kind(), UxLayerSurface::kind8);
    EXPECT_EQ(a.m_picture.width(), 5);
    // The last pixel of the 5 x 3 picture, so a picture read only in part would show.
    EXPECT_EQ(a.m_picture.getPixel(4, 2), 9u);
    b.load(file);
    EXPECT_EQ(b.m_key, -2);
    EXPECT_EQ(b.m_picture.kind(), UxLayerSurface::kind32);
    EXPECT_EQ(b.m_picture.getPixel(3, 1), static_cast<DWORD>(RGB(10, 20, 30)));
    // Filled beforehand, so that loading the empty form has to clear a frame rather than find it
    // empty already.
    c.set(indexed, 4);
    c.load(file);
    EXPECT_TRUE(c.isEmpty());
    EXPECT_EQ(c.m_picture.kind(), UxLayerSurface::kindNone);
    const long long before = file.position();
    d.set(indexed, 4);
    d.load(file);   // another object's form: nothing read
    EXPECT_EQ(file.position(), before);
    EXPECT_EQ(d.m_key, 4);

    // Cut short after the tag: refused, and the frame stays as it was.
    const std::string form = testsupport::readFileBytes(path);
    const std::string cutPath = testsupport::scratchDir() + "\\cut.bin";
    testsupport::writeFileBytes(cutPath, form.substr(0, 34));
    FCFile cut(cutPath.c_str(), OPEN_EXISTING, GENERIC_READ, 0, FILE_ATTRIBUTE_NORMAL);
    EXPECT_THROW(d.load(cut), CannotReadException);
    EXPECT_EQ(d.m_key, 4);
    // A failed load also puts the file back where the form began.
    EXPECT_EQ(cut.position(), 0);
}

} // namespace
