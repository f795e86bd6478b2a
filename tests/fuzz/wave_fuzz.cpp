// The WAVE chunk walk and the PCM conversion over any bytes: the walk must end, and every
// piece of the data it finds must convert within the bytes given.

#include "sound/decoders/PcmSamples.h"
#include "sound/decoders/RiffWave.h"
#include "sound/decoders/SoundTypes.h"

#include "core/ByteReader.h"
#include "core/Diagnostic.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    soundtype::sniff(data, static_cast<unsigned long>(size));
    try {
        riffwave::Layout layout;
        size_t head = size < 4096 ? size : 4096;
        if (!riffwave::findLayout(data, head, size, riffwave::FormatPlace::anywhere, layout))
            return 0;
        fuzzcheck::require(layout.dataOffset + layout.dataBytes <= size);
        if (!pcmsamples::isPlayable(layout.format))
            return 0;
        const uint32_t piece = pcmsamples::bytesPerBlock(layout.format);
        const int repeat = pcmsamples::repeatFor(layout.format.rateHz);
        std::vector<int16_t> block(4096);
        for (uint64_t at = 0; at < layout.dataBytes; at += piece) {
            uint64_t bytes = layout.dataBytes - at < piece ? layout.dataBytes - at : piece;
            ByteReader reader(data + layout.dataOffset + at, static_cast<size_t>(bytes), "wave_fuzz");
            int frames = static_cast<int>(bytes / layout.format.blockAlign) * repeat;
            fuzzcheck::require(pcmsamples::expand(block.data(), reader, frames, layout.format) <= 2048);
        }
    } catch (const Diagnostic&) {
    }
    return 0;
}
