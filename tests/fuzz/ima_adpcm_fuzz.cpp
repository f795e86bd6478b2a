// IMA ADPCM over any bytes: the output is exactly as long as the frame count says, and no
// write passes it (the sanitizers watch the end of the buffer).

#include "sound/decoders/ImaAdpcm.h"
#include "sound/decoders/RiffWave.h"

#include "core/Diagnostic.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        riffwave::Layout layout;
        if (!riffwave::findLayout(data, size, size, riffwave::FormatPlace::first, layout)
            || !imaadpcm::isPlayable(layout.format))
            return 0;
        uint64_t frames = imaadpcm::framesInData(layout.format, layout.dataBytes);
        if (frames == 0 || frames > (1u << 24))
            return 0;
        std::vector<int16_t> out(static_cast<size_t>(frames) * layout.format.channels);
        uint64_t written = imaadpcm::decode(data + layout.dataOffset, static_cast<size_t>(layout.dataBytes),
            layout.format, out.data(), frames);
        fuzzcheck::require(written == frames);
    } catch (const Diagnostic&) {
    }
    return 0;
}
