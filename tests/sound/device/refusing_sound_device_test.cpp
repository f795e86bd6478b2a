// Run with an ALSA configuration whose one device takes only mu-law samples: the wave mapper
// offers it, and refuses to open it in the engine's format. The worker's open names the
// refusal in its box before it acknowledges its start, so the box is up while the device's
// construction still waits; once the box is answered the device stays silent and inert.

#include "support/DialogDriver.h"
#include "support/TestPaths.h"

#include "sound/device/FCWaveDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

TEST(RefusingSoundDevice, TheRefusedOpensBoxIsUpBeforeTheConstructionReturns)
{
    ASSERT_EQ(waveOutGetNumDevs(), 1u) << "run with ALSA_CONFIG_PATH naming the refusing configuration";
    std::atomic<bool> constructed{false};
    std::atomic<bool> boxWhileConstructing{false};
    std::unique_ptr<FCWaveDevice> device;
    {
        testsupport::DialogDriver driver([&](HWND box) {
            boxWhileConstructing = !constructed.load();
            testsupport::DialogDriver::press(IDOK)(box);
        });
        device = std::make_unique<FCWaveDevice>();
        constructed = true;
        EXPECT_TRUE(driver.sawDialog());
        EXPECT_EQ(driver.title(), "FCWaveDevice - open");
        char refusal[257] = {};
        waveOutGetErrorTextA(WAVERR_BADFORMAT, refusal, sizeof refusal);
        EXPECT_EQ(driver.text(), refusal);
    }
    EXPECT_TRUE(boxWhileConstructing);
    EXPECT_TRUE(device->m_devicePresent);
    EXPECT_FALSE(shared::load(device->m_threadRunning));
    EXPECT_EQ(device->m_waveOut, nullptr);
    device->load(0, testsupport::fixturePath("audio\\pcm16_stereo_44100.wav").c_str(), 0, 0, -1, 20, nullptr, 0, 0,
        0, 0);
    device->play(0, true);
    EXPECT_EQ(device->m_active.count(), 0);
    device->stop(-1);
    device.reset();
}
