#include "graphics/image/Lzss2.h"

#include "core/ByteReader.h"

#include <cstring>

namespace lzss2 {

namespace {

constexpr const char* kReader = "UxCompressLzss2 - decode";
// Bytes one token takes at most: the flag byte its bits may need and three data bytes.
constexpr size_t kLongestToken = 4;

// Flag bits, most significant first; a new flag byte is read the moment the next bit is
// needed and the last one is used up.
class FlagBits {
public:
    unsigned next(ByteReader& reader)
    {
        if (m_left == 0) {
            m_byte = reader.u8();
            m_left = 8;
        }
        --m_left;
        return (m_byte >> m_left) & 1;
    }

private:
    unsigned m_byte = 0;
    int m_left = 0;
};

// `count` bytes from `distance` back, overlapping allowed.
inline void copyMatch(uint8_t* to, size_t distance, size_t count)
{
    const uint8_t* from = to - distance;
    if (distance >= count) {
        std::memcpy(to, from, count);
    } else {
        for (size_t i = 0; i < count; ++i)
            to[i] = from[i];   // overlapping: repeats the pattern
    }
}

struct Progress {
    size_t written;   // bytes of the destination
    FlagBits flags;
    bool ended;       // by the end token, a full destination or a match from before the start
};

// The tokens that begin before `starts` in data[0, size), each wholly inside, so that no read
// fails. Cut: the input ended at `held`, the rest of the data is padding, and a token that
// reads into it ends the stream unused. Everything lives in this one function, where the
// compiler keeps it in registers.
template <bool cut>
Progress decodeTokens(const uint8_t* data, size_t size, size_t starts, size_t held, uint8_t* out, size_t capacity,
    Progress progress)
{
    ByteReader reader(data, size, kReader);
    FlagBits flags = progress.flags;
    size_t k = progress.written;
    while (reader.offset() < starts) {
        if (flags.next(reader)) {
            const uint8_t literal = reader.u8();
            if ((cut && reader.offset() > held) || k == capacity)
                return {k, flags, true};
            out[k++] = literal;
            continue;
        }
        size_t count, distance;
        if (flags.next(reader)) {
            const unsigned high = reader.u8();
            const unsigned word = high << 8 | reader.u8();
            distance = kWindowBytes - (word >> 3);
            if ((word & 7) != 0) {
                count = (word & 7) + 2;
            } else {
                const unsigned n = reader.u8();
                if (n == 0 || (cut && reader.offset() > held))
                    return {k, flags, true};
                count = n + 1;
            }
        } else {
            const unsigned b = flags.next(reader) << 1;
            count = (b | flags.next(reader)) + 2;
            distance = 256 - reader.u8();
        }
        if ((cut && reader.offset() > held) || distance > k)
            return {k, flags, true};
        if (count >= capacity - k) {
            copyMatch(out + k, distance, capacity - k);
            return {capacity, flags, true};
        }
        copyMatch(out + k, distance, count);
        k += count;
    }
    return {k, flags, false};
}

} // namespace

size_t decode(uint8_t* out, size_t capacity, const uint8_t* in, size_t length)
{
    ByteReader head(in, length, kReader);
    if (head.remaining() <= kCountBytes || capacity == 0)
        return 0;
    head.skip(kCountBytes);
    out[0] = head.u8();
    const uint8_t* tokens = in + head.offset();
    const size_t bytes = head.remaining();
    // Damaged input ends the stream with what was written: where the input ends, at a match
    // from before the first byte, and where the destination is full. First the tokens that
    // surely lie inside the input; then the last bytes, copied before room for the longest
    // token, so that the same reads go on and a token that the input's end cut is told by
    // where it ends.
    const size_t sure = bytes >= kLongestToken ? bytes - kLongestToken + 1 : 0;
    const Progress progress = decodeTokens<false>(tokens, bytes, sure, bytes, out, capacity, Progress{1, FlagBits(), false});
    if (progress.ended)
        return progress.written;
    uint8_t last[2 * kLongestToken] = {};
    const size_t rest = bytes - sure;
    std::memcpy(last, tokens + sure, rest);
    return decodeTokens<true>(last, rest + kLongestToken, rest, rest, out, capacity, progress).written;
}

} // namespace lzss2
