// Ogg Vorbis through libogg and libvorbis over any bytes: the stream is started, decoded
// into blocks of both kinds on both conversion paths, started again and decoded again. A
// clean end is the only answer; every write stays inside the blocks given.

#include "sound/decoders/VorbisStream.h"

#include "core/Diagnostic.h"
#include "core/system/CpuFeatures.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class MemorySource : public VorbisStream::Source {
public:
    MemorySource(const uint8_t* data, size_t size) : m_data(data), m_size(size), m_at(0) {}
    size_t readPiece(char* into, size_t bytes) override
    {
        const size_t n = bytes < m_size - m_at ? bytes : m_size - m_at;
        if (n != 0)
            std::memcpy(into, m_data + m_at, n);
        m_at += n;
        return n;
    }
    void rewind() { m_at = 0; }

private:
    const uint8_t* m_data;   // borrowed: the fuzzer's input
    size_t m_size;
    size_t m_at;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const unsigned cpu = size > 0 && (data[size - 1] & 1) ? getCpuFeatures() : 0;
    try {
        VorbisStream stream(cpu);
        MemorySource source(data, size);
        std::vector<int16_t> block(4096);
        for (int pass = 0; pass < 2; ++pass) {
            source.rewind();
            if (!stream.restart(source)) {
                fuzzcheck::require(!stream.isBuilt());
                return 0;
            }
            fuzzcheck::require(stream.channels() >= 1);
            const int outChannels = pass == 0 ? 2 : 1;
            for (int i = 0; i < 64 && stream.decode(source, block.data(), static_cast<int>(block.size()), outChannels); ++i) {
            }
        }
        stream.stop();
        fuzzcheck::require(!stream.decode(source, block.data(), static_cast<int>(block.size()), 2));
    } catch (const Diagnostic&) {
    }
    return 0;
}
