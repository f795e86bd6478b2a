// The compressor classes over both formats: their virtual slots, the modes, and packing to
// and from files.

#include "support/PackTestData.h"
#include "support/SlotIndex.h"
#include "support/TestPaths.h"

#include "core/files/FCFile.h"
#include "graphics/gdi/FCCompress.h"
#include "graphics/gdi/UxCompressLzssOrg.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A virtual function added or moved ahead of these shifts their numbers and fails the test; slot 0
// is left unchecked.
TEST(Compressors, SlotsInTableOrder)
{
    EXPECT_EQ(slotIndex(&UxCompressAlgorithm::compress), 1);
    EXPECT_EQ(slotIndex(&UxCompressAlgorithm::compressToFile), 2);
    EXPECT_EQ(slotIndex(&UxCompressAlgorithm::decompress), 3);
    EXPECT_EQ(slotIndex(&UxCompressAlgorithm::decompressFromFile), 4);
}

TEST(Compressors, EveryModeRoundTrips)
{
    const Bytes in = packtest::bytesOf(packtest::Kind::picture, 20000);
    UxCompressLzssOrg compressor;
    FCCompress front;
    for (int mode : {0, 1, 2, 3}) {
        Bytes packed(in.size() * 2);
        const int bytes = compressor.compress(packed.data(), int(packed.size()), in.data(), int(in.size()), mode);
        ASSERT_GT(bytes, 0) << mode;
        // The 0x55 fill shows which bytes decompress leaves alone.
        Bytes out(in.size(), 0x55);
        EXPECT_EQ(front.decompress(out.data(), int(out.size()), packed.data(), bytes, mode), int(in.size())) << mode;
        for (size_t i = 0; i < in.size(); ++i) {
            // Mode 1 does not write bytes of 0x00 and mode 2 does not write bytes of 0xFE, so the
            // fill shows through there: a 0xFE comes out as 0x55 in mode 2 but as 0xFE in mode 3.
            // The returned length still counts the skipped bytes.
            const bool kept = (mode == 1 && in[i] == 0x00) || (mode == 2 && in[i] == 0xFE);
            ASSERT_EQ(out[i], kept ? 0x55 : in[i]) << "mode " << mode << " at " << i;
        }
    }
    Bytes out(10);
    EXPECT_EQ(compressor.compress(out.data(), 10, in.data(), 5, 4), 0) << "an unknown mode";
    EXPECT_EQ(compressor.decompress(out.data(), 10, in.data(), 5, 7), 0);
    // Zero is the failure result here too: 20000 bytes of picture do not fit in 10.
    EXPECT_EQ(compressor.compress(out.data(), 10, in.data(), int(in.size()), 3), 0) << "too small a capacity";
}

TEST(Compressors, ToAndFromFiles)
{
    const Bytes in = packtest::bytesOf(packtest::Kind::runs, 9000);
    const std::string name = testsupport::scratchDir() + "\\packed.bin";
    for (int mode : {0, 3}) {
        UxCompressLzssOrg compressor;
        int written = 0;
        {
            // Share mode 0 keeps others out, so this object must go out of scope before the name
            // is opened again for reading.
            FCFile file(name.c_str(), CREATE_ALWAYS, GENERIC_WRITE, 0, FILE_ATTRIBUTE_NORMAL);
            // Four bytes ahead of the packed data make both directions work from the file's
            // current position, not from its start.
            file.write("head", 4);
            written = compressor.compressToFile(file, in.data(), int(in.size()), mode);
        }
        EXPECT_GT(written, 0) << mode;
        FCFile file(name.c_str(), OPEN_EXISTING, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
        file.seek(4);
        Bytes out(in.size());
        EXPECT_EQ(compressor.decompressFromFile(file, out.data(), int(out.size()), -1, mode), int(in.size())) << mode;
        EXPECT_EQ(out, in) << mode;
        // The first pass moved the file position, so it goes back before the second, which gives
        // the packed length instead of -1.
        file.seek(4);
        EXPECT_EQ(compressor.decompressFromFile(file, out.data(), int(out.size()), written, mode), int(in.size())) << mode;
    }
}

} // namespace
