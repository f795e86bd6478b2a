// The pictures of the guide's table of effect codes: frames of the engine's own effects
// between the place by day and by night at a game screen's size, and the pictures the guide
// shows (docs/effect-codes/), which must be those the effects make now.

#include "tools/effect-frames/EffectFrames.h"

#include "support/HostTestWindows.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using effectframes::EffectCode;
using effectframes::frameHeight;
using effectframes::frameWidth;

uint32_t pixelOf(const FCVSurface24& picture, int x, int y)
{
    uint32_t value = 0;
    std::memcpy(&value, picture.pixelAddress(x, y), 4);
    return value & 0x00FFFFFF;
}

const EffectCode& effectOf(int code)
{
    for (const EffectCode& effect : effectframes::effectCodes()) {
        if (effect.code == code)
            return effect;
    }
    static const EffectCode none{};
    ADD_FAILURE() << "no effect " << code;
    return none;
}

class EffectFrames : public ::testing::Test {
protected:
    EffectFrames()
        : m_windows(hosttest::HostWindows::notActivated), m_day(effectframes::placePicture(false)),
          m_night(effectframes::placePicture(true))
    {
    }

    hosttest::HostWindows m_windows;
    const FCVSurface24 m_day, m_night;
};

// The frame of an effect at one of its moments.
FCVSurface24 frameAt(HWND parent, const EffectCode& effect, int percent)
{
    const std::vector<FCVSurface24> frames = effectframes::framesOf(parent, effect);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (effect.moments[i] == percent)
            return frames[i];
    }
    ADD_FAILURE() << "code " << effect.code << " has no frame at " << percent << " %";
    return FCVSurface24(frameWidth, frameHeight);
}

TEST_F(EffectFrames, AFrameShowsTheNewPictureWhereTheEffectHasReachedAndTheOldElsewhere)
{
    struct Case {
        int code;
        int percent;
        bool (*reached)(int x, int y);
    };
    const Case cases[] = {
        {11, 50, [](int x, int) { return x < frameWidth / 2; }},    // left to right
        {13, 50, [](int, int y) { return y >= frameHeight / 2; }},  // bottom to top
        {17, 50, [](int, int y) { return y < frameHeight / 2; }},   // top to bottom
        {255, 50, [](int, int) { return false; }},                  // composed, never painted
        // Every other row from the top, then the rows between from the bottom.
        {50, 25, [](int, int y) { return y % 2 == 0 && y < frameHeight / 2; }},
        {50, 75, [](int, int y) { return y % 2 == 0 || y >= frameHeight / 2 - 1; }},
    };
    for (const Case& c : cases) {
        const FCVSurface24 frame = frameAt(m_windows.client(), effectOf(c.code), c.percent);
        int wrong = 0;
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < frameWidth; ++x)
                wrong += pixelOf(frame, x, y) != pixelOf(c.reached(x, y) ? m_night : m_day, x, y);
        EXPECT_EQ(wrong, 0) << "code " << c.code << " at " << c.percent << " %";
    }
}

TEST_F(EffectFrames, TheGuidesPicturesAreThoseTheEffectsMakeNow)
{
    const std::string folder = testsupport::unixToWindowsPath(GAME_SOURCE_DIR "/docs/effect-codes") + "\\";
    auto load = [&](const std::string& name) {
        FCVSurface24 picture(false);
        picture.load((folder + name).c_str(), 0, 0);
        return picture;
    };
    for (const auto& [name, made] : {std::make_pair("day.png", &m_day), std::make_pair("night.png", &m_night)}) {
        const FCVSurface24 shown = load(name);
        ASSERT_EQ(shown.width(), frameWidth) << name;
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < frameWidth; ++x)
                ASSERT_EQ(pixelOf(shown, x, y), pixelOf(*made, x, y)) << name << " at " << x << ", " << y;
    }
    for (const EffectCode& effect : effectframes::effectCodes()) {
        const std::vector<FCVSurface24> frames = effectframes::framesOf(m_windows.client(), effect);
        ASSERT_EQ(frames.size(), effect.moments.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            const std::string name = effectframes::frameName(effect.code, effect.moments[i]);
            const FCVSurface24 shown = load(name);
            ASSERT_EQ(shown.width(), frameWidth) << name;
            ASSERT_EQ(shown.height(), frameHeight) << name;
            const FCVSurface24& made = frames[i];
            // A random order gives another frame each time: the same frame only in that each
            // pixel is the old picture's or the new one's, and both show.
            int differing = 0, neither = 0, old = 0, brought = 0;
            for (int y = 0; y < frameHeight; ++y) {
                for (int x = 0; x < frameWidth; ++x) {
                    const uint32_t pixel = pixelOf(shown, x, y), day = pixelOf(m_day, x, y);
                    const uint32_t night = pixelOf(m_night, x, y);
                    differing += pixel != pixelOf(made, x, y);
                    neither += pixel != day && pixel != night;
                    old += pixel == day && pixel != night;
                    brought += pixel == night && pixel != day;
                }
            }
            if (effect.random) {
                EXPECT_EQ(neither, 0) << name;
                EXPECT_GT(old, 0) << name;
                EXPECT_GT(brought, 0) << name;
            } else {
                EXPECT_EQ(differing, 0) << name << " is not what the effect makes now";
            }
        }
    }
}

} // namespace
