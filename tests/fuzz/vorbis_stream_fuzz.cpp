// Ogg Vorbis through libogg and libvorbis over any bytes, fed as the Vorbis decoder feeds
// them: in 4096-byte pieces, the first piece after every start descrambled when the input's
// last bytes ask for a key (any bytes are the scramble of some stream). The stream is
// started, decoded into blocks of both kinds on both conversion paths, started again and
// decoded again. A clean end is the only answer; every write stays inside the blocks given,
// and the first piece scrambled again gives the input's bytes back.

#include "sound/decoders/AudioDescramble.h"
#include "sound/decoders/VorbisStream.h"

#include "core/Diagnostic.h"
#include "core/system/CpuFeatures.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The scramble as the caller of a load sets it.
struct Scramble {
    uint32_t key = 0;
    int words = 0;
    int off = 0;
};

// Trailing bytes: the last one's bit 1 asks for a key, bit 2 turns the scramble off; the
// four before it are the key, the one before those times 8 the scrambled words.
Scramble scrambleOf(const uint8_t* data, size_t size)
{
    Scramble scramble;
    if (size < 6 || (data[size - 1] & 2) == 0)
        return scramble;
    std::memcpy(&scramble.key, data + size - 5, 4);
    scramble.words = data[size - 6] * 8;
    scramble.off = (data[size - 1] & 4) != 0;
    return scramble;
}

class MemorySource : public VorbisStream::Source {
public:
    MemorySource(const uint8_t* data, size_t size, const Scramble& scramble)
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
            audiodescramble::overAlignedWords(into, n, [this](uint32_t* words, size_t count) {
                audiodescramble::descramble(words,
                    audiodescramble::coveredWords(count, m_scramble.key, m_scramble.words, m_scramble.off),
                    m_scramble.key);
            });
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
        audiodescramble::overAlignedWords(again.data(), n, [this](uint32_t* words, size_t count) {
            audiodescramble::scramble(words,
                audiodescramble::coveredWords(count, m_scramble.key, m_scramble.words, m_scramble.off),
                m_scramble.key);
        });
        fuzzcheck::require(n == 0 || std::memcmp(again.data(), m_data + m_at, n) == 0);
    }

    const uint8_t* m_data;   // borrowed: the fuzzer's input
    size_t m_size;
    size_t m_at;
    Scramble m_scramble;
    bool m_firstPiece;       // the next piece is the first since the start
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const unsigned cpu = size > 0 && (data[size - 1] & 1) ? getCpuFeatures() : 0;
    try {
        VorbisStream stream(cpu);
        MemorySource source(data, size, scrambleOf(data, size));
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
