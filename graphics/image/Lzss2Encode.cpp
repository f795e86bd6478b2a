// The format B encoder. Positions are absolute input offsets: a chain walk stops at the first
// candidate more than 8192 back, before its link slot (position mod 16384) can have been
// reused, so overwritten positions never need unlinking.
#include "graphics/image/Lzss2.h"

#include <algorithm>
#include <cstring>

namespace lzss2 {

namespace {

constexpr int kHashes = 1 << 13;          // ring[p + 1] ^ ring[p] << 5 takes 13 bits
constexpr size_t kLinkSlots = 1 << 14;
constexpr int kMaxRun = 255;

inline unsigned hashAt(const uint8_t* in, size_t i) { return unsigned(in[i + 1] ^ (in[i] << 5)); }

// Flag bits and data bytes in the order the decoder takes them: a packet is a flag byte of 8
// bits followed by the data bytes of the tokens whose bits began in it.
class PacketWriter {
public:
    PacketWriter(uint8_t* out, size_t capacity, size_t written)
        : m_out(out), m_capacity(capacity), m_written(written), m_bits(0), m_pending(0), m_dataBytes(0), m_full(false)
    {
    }

    void token(unsigned bits, int bitCount, const uint8_t* data, int dataBytes)
    {
        if (m_pending + bitCount > 8) {
            const int inThisByte = 8 - m_pending;
            const unsigned head = bits >> (bitCount - inThisByte);
            m_bits = (m_bits << inThisByte) | head;
            writePacket();
            bitCount -= inThisByte;
            bits &= (1u << bitCount) - 1;
        }
        m_bits = (m_bits << bitCount) | bits;
        m_pending += bitCount;
        std::memcpy(m_data + m_dataBytes, data, size_t(dataBytes));
        m_dataBytes += dataBytes;
    }

    // The last packet, its flag bits left-aligned; false when the capacity ran out.
    bool finish()
    {
        m_bits <<= 8 - m_pending;
        writePacket();
        return !m_full;
    }

    size_t written() const { return m_written; }

private:
    void writePacket()
    {
        const size_t bytes = 1 + size_t(m_dataBytes);
        if (m_full || bytes > m_capacity - m_written) {
            m_full = true;
        } else {
            m_out[m_written] = uint8_t(m_bits);
            std::memcpy(m_out + m_written + 1, m_data, size_t(m_dataBytes));
            m_written += bytes;
        }
        m_bits = 0;
        m_pending = 0;
        m_dataBytes = 0;
    }

    uint8_t* m_out;        // borrowed
    size_t m_capacity;
    size_t m_written;
    unsigned m_bits;       // pending flag bits, the oldest highest
    int m_pending;
    uint8_t m_data[8 * 3]; // data bytes of the packet being filled: at most 8 tokens of 3
    int m_dataBytes;
    bool m_full;
};

} // namespace

Encoder::Encoder() : m_runEnd(0) {}

uint8_t Encoder::runAt(const uint8_t* in, size_t length, size_t i)
{
    if (i >= m_runEnd) {
        m_runEnd = i + 1;
        while (m_runEnd < length && in[m_runEnd] == in[i])
            ++m_runEnd;
    }
    return uint8_t(std::min<size_t>(kMaxRun, m_runEnd - i - 1));
}

void Encoder::insert(const uint8_t* in, size_t length, size_t i)
{
    m_run[i % kLinkSlots] = runAt(in, length, i);
    if (i + 1 >= length)
        return;
    const unsigned h = hashAt(in, i);
    m_older[i % kLinkSlots] = m_head[h];
    m_head[h] = int32_t(i);
}

Encoder::Match Encoder::longestMatch(const uint8_t* in, size_t length, size_t i)
{
    Match best{0, 0};
    if (i + 1 >= length)
        return best;
    const int ahead = int(std::min<size_t>(kMaxMatch, length - i));
    const int ownRun = runAt(in, length, i);
    for (int32_t c = m_head[hashAt(in, i)]; c >= 0 && i - size_t(c) <= size_t(kWindowBytes); c = m_older[size_t(c) % kLinkSlots]) {
        if (in[c] != in[i])
            continue;
        // Inside two runs of the same byte the shorter run is known equal.
        int n = std::min<int>(std::min<int>(ownRun, m_run[size_t(c) % kLinkSlots]) + 1, ahead);
        while (n < ahead && in[size_t(c) + n] == in[i + n])
            ++n;
        if (n > best.length) {
            best = {n, int(i - size_t(c))};
            if (n >= kMaxMatch)
                break;
        }
    }
    return best;
}

size_t Encoder::encode(uint8_t* out, size_t capacity, const uint8_t* in, size_t length)
{
    if (length == 0 || capacity < kCountBytes + 1)
        return 0;
    m_older.resize(kLinkSlots);
    m_run.resize(kLinkSlots);
    m_head.assign(kHashes, -1);
    m_runEnd = 0;
    const uint32_t count = uint32_t(length);
    const uint8_t header[kCountBytes] = {uint8_t(count >> 24), uint8_t(count >> 16), uint8_t(count >> 8), uint8_t(count)};
    std::memcpy(out, header, kCountBytes);
    out[kCountBytes] = in[0];
    insert(in, length, 0);
    PacketWriter writer(out, capacity, kCountBytes + 1);
    size_t i = 1;
    while (i < length) {
        Match m = longestMatch(in, length, i);
        uint8_t data[3];
        if (m.length < 2 || (m.length == 2 && m.distance > 256)) {
            m.length = 1;
            data[0] = in[i];
            writer.token(1, 1, data, 1);
        } else if (m.length <= 5 && m.distance <= 256) {
            data[0] = uint8_t(256 - m.distance);
            writer.token(unsigned(m.length - 2), 4, data, 1);   // 0 0 b1 b0
        } else {
            const unsigned far = unsigned(kWindowBytes - m.distance) << 3;
            const bool shortForm = m.length <= 9;
            const unsigned word = far | (shortForm ? unsigned(m.length - 2) : 0);
            data[0] = uint8_t(word >> 8);
            data[1] = uint8_t(word);
            data[2] = uint8_t(m.length - 1);
            writer.token(1, 2, data, shortForm ? 2 : 3);   // 0 1
        }
        for (int k = 0; k < m.length; ++k)
            insert(in, length, i + size_t(k));
        i += size_t(m.length);
    }
    const uint8_t end[3] = {0, 0, 0};
    writer.token(1, 2, end, 3);
    if (!writer.finish() || writer.written() <= kCountBytes)
        return 0;
    return writer.written();
}

} // namespace lzss2
