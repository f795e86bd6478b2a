// FCString: the cursor and the scans. Every step goes a whole character at a time
// (CharNextA / CharPrevA under code page 932), so a search for "\\" or any other single
// byte never stops on the trail byte of a double-byte character.

#include "core/text/FCString.h"

#include "core/Win32.h"

#include <cstdint>
#include <cstring>

namespace {

// Whether set holds the character code, comparing whole characters.
bool setHolds(const char* set, int code)
{
    // A null set holds nothing, so skipAnyOf stops at once and findAnyOf runs to the end.
    if (set == nullptr)
        return false;
    for (const char* p = set; *p != '\0'; p = CharNextA(p)) {
        if (FCString::charCode(p) == code)
            return true;
    }
    return false;
}

// The range of second bytes in Shift-JIS. It excludes zero, so the terminator is never taken for
// half a character.
bool isTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

} // namespace

void FCString::setCursor(const char* position)
{
    auto at = reinterpret_cast<std::uintptr_t>(position);
    auto start = reinterpret_cast<std::uintptr_t>(m_rep->m_text);
    // Null lies below the start and so also goes to the end; the terminating zero itself is a
    // valid position.
    if (at < start || at > start + m_rep->m_length)
        at = start + m_rep->m_length;
    m_cursor = m_rep->m_text + (at - start);
}

int FCString::next()
{
    // CharNextA does not go past the terminating zero, so calling this at the end is harmless and
    // gives 0 again.
    m_cursor = CharNextA(m_cursor);
    return *m_cursor != '\0' ? 1 : 0;
}

const char* FCString::charNext()
{
    m_cursor = CharNextA(m_cursor);
    return m_cursor;
}

int FCString::prev()
{
    // The start is needed because a byte alone does not tell whether it is a trail byte.
    m_cursor = CharPrevA(m_rep->m_text, m_cursor);
    return m_cursor != m_rep->m_text ? 1 : 0;
}

int FCString::seek(int n, int origin)
{
    int steps = n;
    bool forward = true;
    switch (origin) {
    case 0:
        if (n < 0)
            return 0;
        m_cursor = m_rep->m_text;
        break;
    case 1:
        if (n < 0) {
            forward = false;
            steps = -n;
        }
        break;
    case 2:
        if (n > 0)
            return 0;
        m_cursor = m_rep->m_text + m_rep->m_length;
        forward = false;
        steps = -n;
        break;
    default:
        return 0;
    }
    for (int i = 0; i < steps; ++i) {
        // Stops at the first step that lands on the end or, going back, on the first byte, and the
        // cursor stays there. In "abc", seek(2, 0) gives the code of 'c', while seek(3, 0) gives
        // 0.
        if ((forward ? next() : prev()) == 0)
            return 0;
    }
    return charCode(m_cursor);
}

int FCString::currentChar() const
{
    const unsigned char* at = reinterpret_cast<const unsigned char*>(m_cursor);
    const unsigned char* start = reinterpret_cast<const unsigned char*>(m_rep->m_text);
    if (at == start || *at == 0)
        return static_cast<signed char>(*at);
    if (IsDBCSLeadByte(at[-1]) && isTrailByte(at[0]))
        return (at[-1] << 8) | at[0];
    if (IsDBCSLeadByte(at[0]) && isTrailByte(at[1]))
        return (at[0] << 8) | at[1];
    // Single bytes come back sign-extended, unlike in charCode: 0xB1 is -79 here and 177 there.
    // findChar accepts both.
    return static_cast<signed char>(*at);
}

int FCString::charCode(const char* position)
{
    if (position == nullptr || *position == '\0')
        return 0;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(position);
    // A lead byte right before the terminating zero counts as a single byte. 表 gives 0x955C.
    if (IsDBCSLeadByte(at[0]) && at[1] != 0)
        return (at[0] << 8) | at[1];
    return at[0];
}

// text must begin on a character boundary, since lead bytes are recognised by walking from there.
int FCString::wholeCharacterBytes(const char* text, int bytes, int limit)
{
    if (limit >= bytes)
        return bytes;
    int fit = 0;
    while (fit < bytes) {
        // A lead byte that is the last of bytes counts as one, so nothing beyond bytes is looked
        // at. Two double-byte characters with limit 3 give 2.
        int step = IsDBCSLeadByte(static_cast<BYTE>(text[fit])) && fit + 1 < bytes ? 2 : 1;
        if (fit + step > limit)
            break;
        fit += step;
    }
    return fit;
}

const char* FCString::findChar(int character)
{
    // A char argument of 0x80 or more arrives sign-extended.
    if (character < 0 && character >= -128)
        character &= 0xFF;
    // The character under the cursor is tested first, so a search for the next occurrence must
    // step on before calling again. Without a hit the cursor is left on the end.
    for (; *m_cursor != '\0'; m_cursor = CharNextA(m_cursor)) {
        if (charCode(m_cursor) == character)
            return m_cursor;
    }
    return nullptr;
}

const char* FCString::findAnyOf(const char* set)
{
    for (; *m_cursor != '\0'; m_cursor = CharNextA(m_cursor)) {
        if (setHolds(set, charCode(m_cursor)))
            return m_cursor;
    }
    return nullptr;
}

const char* FCString::skipAnyOf(const char* set)
{
    // Null means that nothing but characters of the set was left; the cursor is then on the end.
    for (; *m_cursor != '\0'; m_cursor = CharNextA(m_cursor)) {
        if (!setHolds(set, charCode(m_cursor)))
            return m_cursor;
    }
    return nullptr;
}

const char* FCString::findLastAnyOf(const char* set)
{
    char* last = nullptr;
    for (; *m_cursor != '\0'; m_cursor = CharNextA(m_cursor)) {
        if (setHolds(set, charCode(m_cursor)))
            last = m_cursor;
    }
    // The scan has run to the end, so the cursor is taken back to the last hit; without one it
    // stays there.
    if (last != nullptr)
        m_cursor = last;
    return last;
}

const char* FCString::find(const char* what, const char* delimiters)
{
    // With delimiters, what must equal a whole token: "b" in "ab,b" is found after the comma, not
    // inside "ab".
    if (delimiters != nullptr && *delimiters != '\0') {
        FCString piece;
        while (const char* hit = token(piece, delimiters, 0)) {
            if (what != nullptr && std::strcmp(piece.text(), what) == 0) {
                // token has left the cursor behind the piece, so it is put back on its first
                // character.
                setCursor(hit);
                return hit;
            }
        }
        return nullptr;
    }
    if (what != nullptr) {
        std::size_t whatBytes = std::strlen(what);
        // The comparison comes before the test for the end, so an empty what matches at the
        // cursor, even on the terminating zero.
        for (char* p = m_cursor;; p = CharNextA(p)) {
            if (std::strncmp(p, what, whatBytes) == 0) {
                m_cursor = p;
                return p;
            }
            if (*p == '\0')
                break;
        }
    }
    // A failed search leaves the cursor on the end, as the other searches do.
    m_cursor = m_rep->m_text + m_rep->m_length;
    return nullptr;
}
