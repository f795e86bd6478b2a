// The volume curve, the fade steps, the replay timings and the pieces a start offset is
// skipped in.

#include "sound/mixer/ChannelTiming.h"
#include "sound/mixer/VolumeCurve.h"

#include <gtest/gtest.h>

namespace {

TEST(VolumeCurve, PassesItsPointsRisingByAtMostTwo)
{
    const int points[] = {0, 3, 11, 23, 39, 59, 81, 105, 130, 155, 179, 201, 220, 236, 247, 254, 256};
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(volumecurve::gainAt(16 * i), points[i]) << 16 * i;
    for (int v = 0; v <= 3; ++v)
        EXPECT_EQ(volumecurve::gainAt(v), 0) << v;
    EXPECT_LT(volumecurve::gainAt(244), 256);
    for (int v = 245; v <= 256; ++v)
        EXPECT_EQ(volumecurve::gainAt(v), 256) << v;
    for (int v = 1; v <= 256; ++v) {
        int rise = volumecurve::gainAt(v) - volumecurve::gainAt(v - 1);
        EXPECT_TRUE(rise >= 0 && rise <= 2) << v;
    }
    // Volumes outside the curve are clamped to its ends.
    EXPECT_EQ(volumecurve::gainAt(-5), 0);
    EXPECT_EQ(volumecurve::gainAt(1000), 256);
}

TEST(ChannelTiming, FadesReplaysAndSkips)
{
    EXPECT_EQ(channeltiming::fadeStepCount(0), 1);
    EXPECT_EQ(channeltiming::fadeStepCount(99), 1);
    EXPECT_EQ(channeltiming::fadeStepCount(250), 3);
    EXPECT_EQ(channeltiming::fadeGainAt(0, 256, 1, 3), 85);
    EXPECT_EQ(channeltiming::fadeGainAt(256, 0, 1, 3), 171);   // truncated toward zero
    EXPECT_EQ(channeltiming::fadeGainAt(256, 1, 3, 3), 1);

    // Count 35: the first start after 6 s, then 35 s after every end.
    EXPECT_EQ(channeltiming::replayFirstStartSeconds(35), 6);
    EXPECT_EQ(channeltiming::replayTimerMs(35), 35000u);
    EXPECT_EQ(channeltiming::replayFirstStartSeconds(0), 1);

    const struct {
        int bytes;
        int pieces;
        int last;
    } skips[] = {
        {16, 0, 0}, {17, 1, 17}, {0x40000, 1, 0x40000}, {0x40000 + 100, 1, 0x40000 + 100},
        {0x40000 + 4096, 2, 4096}, {3 * 0x40000 + 5000, 4, 5000},
    };
    for (const auto& skip : skips) {
        EXPECT_EQ(channelskip::pieceCount(skip.bytes), skip.pieces) << skip.bytes;
        if (skip.pieces > 0) {
            EXPECT_EQ(channelskip::pieceSize(skip.bytes, skip.pieces - 1), skip.last) << skip.bytes;
        }
    }
}

} // namespace
