// FCString: numbers to text and text to numbers.

#include "core/text/FCString.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The notation of the number at p: 'x' for "0x" and a hex digit, 'b' for "0b" and 0 or 1,
// else 0. Only a text of at least 3 bytes in all can carry a prefix.
char prefixAt(const char* p, int textLength)
{
    if (textLength < 3 || p[0] != '0')
        return 0;
    if (p[1] == 'x' && isHexDigit(p[2]))
        return 'x';
    if (p[1] == 'b' && (p[2] == '0' || p[2] == '1'))
        return 'b';
    return 0;
}

} // namespace

void FCString::appendDigits(const char* digits, int width, char pad)
{
    int count = static_cast<int>(std::strlen(digits));
    if (width <= 0 || width == count) {
        appendBytes(digits, count, "FCString - append");
    } else if (width > count) {
        std::string padded(width - count, pad);
        padded += digits;
        appendBytes(padded.data(), width, "FCString - append");
    } else {
        appendBytes(digits + count - width, width, "FCString - append");
    }
}

FCString& FCString::appendInt(long value, int radix, int width, char pad)
{
    char digits[40];
    if (radix >= 2 && radix <= 36)
        appendDigits(_ltoa(value, digits, radix), width, pad);
    return *this;
}

FCString& FCString::appendInt(int value)
{
    return appendInt(value, 10, 0, ' ');
}

FCString& FCString::appendUnsigned(unsigned long value, int radix, int width, char pad)
{
    char digits[40];
    if (radix >= 2 && radix <= 36)
        appendDigits(_ultoa(value, digits, radix), width, pad);
    return *this;
}

FCString& FCString::appendUnsigned(unsigned value)
{
    return appendUnsigned(value, 10, 0, ' ');
}

int FCString::toInt(bool fromCursor)
{
    char* saved = m_cursor;
    const char* p = fromCursor ? m_cursor : m_rep->m_text;
    int value;
    switch (prefixAt(p, m_rep->m_length)) {
    case 'x':
        value = static_cast<int>(hexValue(fromCursor));
        break;
    case 'b':
        value = static_cast<int>(binValue(fromCursor));
        break;
    default:
        value = m_rep->m_length == 0 ? 0 : std::atoi(p);
        break;
    }
    m_cursor = saved;
    return value;
}

unsigned long FCString::toUnsigned(bool fromCursor)
{
    char* saved = m_cursor;
    const char* p = fromCursor ? m_cursor : m_rep->m_text;
    unsigned long value;
    switch (prefixAt(p, m_rep->m_length)) {
    case 'x':
        value = std::strtoul(p, nullptr, 16);
        break;
    case 'b':
        value = binValue(fromCursor);
        break;
    default:
        value = m_rep->m_length == 0 ? 0 : std::strtoul(p, nullptr, 10);
        break;
    }
    m_cursor = saved;
    return value;
}

unsigned long FCString::digitsValue(bool fromCursor, unsigned radix)
{
    if (!fromCursor)
        m_cursor = m_rep->m_text;
    next();
    next();
    unsigned long value = 0;
    while (true) {
        char c = *m_cursor;
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            break;
        if (digit >= radix)
            break;
        value = value * radix + digit;
        ++m_cursor;
    }
    return value;
}

unsigned long FCString::hexValue(bool fromCursor)
{
    return digitsValue(fromCursor, 16);
}

unsigned long FCString::binValue(bool fromCursor)
{
    return digitsValue(fromCursor, 2);
}
