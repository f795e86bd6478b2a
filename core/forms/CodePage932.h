#pragma once
// Character steps of Shift-JIS (code page 932) for the pure readers: the answers of the
// system's lead-byte test and CharNextA under code page 932, in which the game always runs.
// No Windows header: pure code.

#include <cstdint>

namespace cp932 {

// 0x81-0x9F and 0xE0-0xFC begin a double-byte character.
inline bool isLeadByte(uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The character after the one at p, never past end: a lead byte with nothing or a zero
// after it stands alone, and at the end the position stays.
inline const char* next(const char* p, const char* end)
{
    if (p >= end)
        return end;
    if (isLeadByte(static_cast<uint8_t>(*p)) && end - p >= 2 && p[1] != '\0')
        return p + 2;
    return p + 1;
}

// The start of the character before p, walking whole characters from start (a trail byte
// can look like a lead byte, so only a walk from a known start tells them apart); start
// itself when p is at or before it.
inline const char* previous(const char* start, const char* p)
{
    const char* at = start;
    while (at < p) {
        const char* following = next(at, p);
        if (following >= p)
            return at;
        at = following;
    }
    return start;
}

} // namespace cp932
