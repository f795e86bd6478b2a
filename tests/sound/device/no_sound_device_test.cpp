// Run without any ALSA device (the test's environment names no configuration): the wave
// mapper still answers its capability query, but no device stands behind it. The device
// must then stay inert and silent, without a box and without waiting for its worker.

#include "support/TestPaths.h"

#include "sound/device/FCWaveDevice.h"

#include <gtest/gtest.h>

TEST(NoSoundDevice, TheDeviceStaysInertWithoutABox)
{
    ASSERT_EQ(waveOutGetNumDevs(), 0u) << "run with ALSA_CONFIG_PATH naming no configuration";
    FCWaveDevice device;
    EXPECT_FALSE(device.m_devicePresent);
    EXPECT_FALSE(shared::load(device.m_threadRunning));
    EXPECT_EQ(device.m_waveOut, nullptr);
    device.load(0, testsupport::fixturePath("audio\\pcm16_stereo_44100.wav").c_str(), 0, 0, -1, 20, nullptr, 0, 0,
        0, 0);
    device.play(0, true);
    EXPECT_EQ(device.m_active.count(), 0);
    device.stop(-1);
    device.stop(0);
}
