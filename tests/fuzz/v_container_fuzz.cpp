// The "v" container over any bytes: the header, then every block as the decoder walks them.
// Each block must move the reader forward within the bytes, and a block the bytes do not
// hold must fail cleanly.

#include "sound/decoders/VContainer.h"

#include "core/ByteReader.h"
#include "core/Diagnostic.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (vcontainer::holdsOgg(data, size))
        return 0;   // an Ogg stream: the Vorbis target's part
    try {
        const vcontainer::Header header = vcontainer::readHeader(data, size);
        ByteReader reader(data, size, "v_container_fuzz");
        reader.seek(vcontainer::headerBytes);
        vcontainer::AdpcmState state;
        std::vector<int16_t> out(4096);
        for (uint32_t block = 1; block <= header.blockCount; ++block) {
            const size_t before = reader.offset();
            if (block == header.blockCount) {
                if (header.lastSamples != 0)
                    vcontainer::decodeLast(reader, header.lastSamples, out.data(), state);
                break;
            }
            vcontainer::decodeFull(reader, out.data(), state);
            fuzzcheck::require(reader.offset() > before && reader.offset() <= size);
            fuzzcheck::require(state.predictor.index >= 0 && state.predictor.index <= 88);
        }
    } catch (const Diagnostic&) {
    }
    return 0;
}
