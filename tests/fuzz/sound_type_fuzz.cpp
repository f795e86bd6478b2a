// The recognition of sound files over any bytes, as the channel reads a file: through its
// mapping, a window at a time. It answers one of the kinds; it reads nothing outside the
// window it was last handed (each window is a block of its own, freed at the next read);
// the file in memory gives the same answer; and, without a tag first, only the first bytes
// count.

#include "sound/decoders/SoundTypes.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

class WindowedBytes : public soundtype::FileBytes {
public:
    WindowedBytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    const unsigned char* at(uint64_t offset, unsigned long wanted, unsigned long& got) override
    {
        m_window.reset();
        got = 0;
        if (offset >= m_size)
            return nullptr;
        got = m_size - offset < wanted ? static_cast<unsigned long>(m_size - offset) : wanted;
        m_window.reset(new unsigned char[got]);
        std::memcpy(m_window.get(), m_data + offset, got);
        return m_window.get();
    }

private:
    const uint8_t* m_data;   // borrowed: the fuzzer's input
    size_t m_size;
    std::unique_ptr<unsigned char[]> m_window;
};

bool isKind(int type)
{
    return type == soundtype::unplayable || type == soundtype::pcm || type == soundtype::imaAdpcm
        || type == soundtype::mpeg || type == soundtype::windowsMedia || type == soundtype::vorbis;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WindowedBytes file(data, size);
    const int type = soundtype::sniff(file);
    fuzzcheck::require(isKind(type));
    fuzzcheck::require(type == soundtype::sniff(data, static_cast<unsigned long>(size)));
    if (size < 3 || std::memcmp(data, "ID3", 3) != 0) {
        const size_t head = size < soundtype::sniffBytes ? size : size_t(soundtype::sniffBytes);
        fuzzcheck::require(type == soundtype::sniff(data, static_cast<unsigned long>(head)));
    }
    return 0;
}
