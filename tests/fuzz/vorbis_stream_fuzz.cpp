// Ogg Vorbis through libogg and libvorbis over any bytes, fed as the Vorbis decoder feeds
// them: in 4096-byte pieces, the first piece after every start descrambled when the input's
// last bytes ask for a key (VorbisFuzzInput.h). The mutator keeps the pages' checksums right
// (OggCrcMutator.h), so that mutations reach the packets and the codec. The stream is
// started, decoded into blocks of both kinds on both conversion paths, started again and
// decoded again. A clean end is the only answer; every write stays inside the blocks given,
// and the first piece scrambled again gives the input's bytes back.

#include "sound/decoders/VorbisStream.h"

#include "core/Diagnostic.h"
#include "core/system/CpuFeatures.h"

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/OggCrcMutator.h"
#include "tests/fuzz/VorbisFuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class MemorySource : public VorbisStream::Source {
public:
    MemorySource(const uint8_t* data, size_t size, const vorbisfuzz::Scramble& scramble)
        : m_data(data), m_size(size), m_at(0), m_scramble(scramble), m_firstPiece(true)
    {
    }
    size_t readPiece(char* into, size_t bytes) override
    {
        const size_t n = bytes < m_size - m_at ? bytes : m_size - m_at;
        if (n != 0)
            std::memcpy(into, m_data + m_at, n);
        if (m_firstPiece) {
            m_firstPiece = false;
            vorbisfuzz::descramblePiece(into, n, m_scramble);
            checkRoundTrip(into, n);
        }
        m_at += n;
        return n;
    }
    void rewind()
    {
        m_at = 0;
        m_firstPiece = true;
    }

private:
    // The writer's scramble of the piece as read gives the file's bytes.
    void checkRoundTrip(const char* piece, size_t n) const
    {
        std::vector<char> again(piece, piece + n);
        vorbisfuzz::scramblePiece(again.data(), n, m_scramble);
        fuzzcheck::require(n == 0 || std::memcmp(again.data(), m_data + m_at, n) == 0);
    }

    const uint8_t* m_data;   // borrowed: the fuzzer's input
    size_t m_size;
    size_t m_at;
    vorbisfuzz::Scramble m_scramble;
    bool m_firstPiece;       // the next piece is the first since the start
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const unsigned cpu = vorbisfuzz::usesCpuPath(data, size) ? getCpuFeatures() : 0;
    try {
        VorbisStream stream(cpu);
        MemorySource source(data, size, vorbisfuzz::scrambleOf(data, size));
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
