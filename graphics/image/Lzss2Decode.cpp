#include "graphics/image/Lzss2.h"

#include "core/ByteReader.h"

#include <cstring>

namespace lzss2 {

namespace {

// Flag bits, most significant first; a new flag byte is read the moment the next bit is
// needed and the last one is used up.
class FlagBits {
public:
    explicit FlagBits(ByteReader& reader) : m_reader(reader), m_byte(0), m_left(0) {}
    unsigned next()
    {
        if (m_left == 0) {
            m_byte = m_reader.u8();
            m_left = 8;
        }
        --m_left;
        return (m_byte >> m_left) & 1;
    }

private:
    ByteReader& m_reader;
    unsigned m_byte;
    int m_left;
};

} // namespace

size_t decode(uint8_t* out, size_t capacity, const uint8_t* in, size_t length)
{
    ByteReader reader(in, length, "UxCompressLzss2 - decode");
    reader.skip(kCountBytes);
    const uint8_t first = reader.u8();
    if (capacity == 0)
        reader.refuse("展開したデータが出力先に収まりません");
    out[0] = first;
    size_t k = 1;
    FlagBits flags(reader);
    for (;;) {
        if (flags.next()) {
            const uint8_t literal = reader.u8();
            if (k == capacity)
                reader.refuse("展開したデータが出力先に収まりません");
            out[k++] = literal;
            continue;
        }
        size_t count, distance;
        if (flags.next()) {
            const unsigned high = reader.u8();
            const unsigned word = high << 8 | reader.u8();
            distance = kWindowBytes - (word >> 3);
            if ((word & 7) != 0) {
                count = (word & 7) + 2;
            } else {
                const unsigned n = reader.u8();
                if (n == 0)
                    return k;
                count = n + 1;
            }
        } else {
            const unsigned b = flags.next() << 1;
            count = (b | flags.next()) + 2;
            distance = 256 - reader.u8();
        }
        if (distance > k)
            reader.refuse("参照が出力の先頭より前を指しています");
        if (count > capacity - k)
            reader.refuse("展開したデータが出力先に収まりません");
        uint8_t* to = out + k;
        const uint8_t* from = to - distance;
        if (distance >= count) {
            std::memcpy(to, from, count);
        } else {
            for (size_t i = 0; i < count; ++i)
                to[i] = from[i];   // overlapping: repeats the pattern
        }
        k += count;
    }
}

} // namespace lzss2
