// The virtual slots that scenario DLLs call: the listener interface and the decoders, the
// Vorbis decoder's interleaved decode after the base's slots.

#include "support/SlotIndex.h"

#include "sound/device/FCWaveDecoder.h"
#include "sound/device/FCWaveDecoder_VORBIS.h"
#include "sound/device/FCWaveNotify.h"

#include <gtest/gtest.h>

#include <vector>

TEST(WaveSlots, ListenerAndDecoderSlotsAreInTableOrder)
{
    using N = FCWaveNotify;
    EXPECT_EQ((std::vector<int>{slotIndex(&N::onSilentBlock), slotIndex(&N::onSoundBlock), slotIndex(&N::onStop),
                  slotIndex(&N::onFinish)}),
        (std::vector<int>{1, 2, 3, 4}));
    using D = FCWaveDecoder;
    EXPECT_EQ((std::vector<int>{slotIndex(&D::open), slotIndex(&D::openEntry), slotIndex(&D::rewind),
                  slotIndex(&D::decode), slotIndex(&D::type), slotIndex(&D::start), slotIndex(&D::stop),
                  slotIndex(&D::descramble)}),
        (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(slotIndex(&FCWaveDecoder_VORBIS::decodeInterleaved), 9);
}
