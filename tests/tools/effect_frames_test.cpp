// The pictures of the guide's table of effect codes: the frames half-way through the engine's
// own effects between the place by day and by night, and the pictures the guide shows
// (docs/effect-codes/), which must be those the effects make now.

#include "tools/effect-frames/EffectFrames.h"

#include "support/HostTestWindows.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

TEST_F(EffectFrames, AFrameHalfWayShowsTheNewPictureWhereTheEffectHasReachedAndTheOldElsewhere)
{
    struct Case {
        int code;
        bool (*reached)(int x, int y);
    };
    const Case cases[] = {
        {11, [](int x, int) { return x < frameWidth / 2; }},    // left to right
        {13, [](int, int y) { return y >= frameHeight / 2; }},  // bottom to top
        {17, [](int, int y) { return y < frameHeight / 2; }},   // top to bottom
        {255, [](int, int) { return false; }},                  // composed, never painted
    };
    for (const Case& c : cases) {
        const FCVSurface24 frame = effectframes::halfWayFrame(m_windows.client(), effectOf(c.code));
        int wrong = 0;
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < frameWidth; ++x)
                wrong += pixelOf(frame, x, y) != pixelOf(c.reached(x, y) ? m_night : m_day, x, y);
        EXPECT_EQ(wrong, 0) << "code " << c.code;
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
        char name[32];
        std::snprintf(name, sizeof name, "code-%02d.png", effect.code);
        const FCVSurface24 shown = load(name);
        ASSERT_EQ(shown.width(), frameWidth) << name;
        ASSERT_EQ(shown.height(), frameHeight) << name;
        const FCVSurface24 made = effectframes::halfWayFrame(m_windows.client(), effect);
        // A random order gives another frame each time: the same half way only in that each
        // pixel is the old picture's or the new one's, and both show.
        int differing = 0, neither = 0, old = 0, brought = 0;
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                const uint32_t pixel = pixelOf(shown, x, y), day = pixelOf(m_day, x, y), night = pixelOf(m_night, x, y);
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

} // namespace
