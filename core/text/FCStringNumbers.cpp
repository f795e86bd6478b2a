// FCString: numbers to text and text to numbers.

#include "core/text/FCString.h"

#include "core/forms/TextNumber.h"

#include <cstdlib>
#include <cstring>
#include <string>

// Appends numbers as digits and reads numbers back from the text. The append functions convert
// with the C runtime and leave width and padding to appendDigits. toInt and toUnsigned pass the
// text and a start offset to textNumber without moving the cursor, while hexValue and binValue
// share digitsValue, which does move it.
void FCString::appendDigits(const char* digits, int width, char pad)
{
    int count = static_cast<int>(std::strlen(digits));
    if (width <= 0 || width == count) {
        appendBytes(digits, count, "FCString - append");
    } else if (width > count) {
        // "7" with width 3 and pad '0' becomes "007".
        std::string padded(width - count, pad);
        padded += digits;
        appendBytes(padded.data(), width, "FCString - append");
    } else {
        // Keeps the last digits: "1234" with width 2 appends "34".
        appendBytes(digits + count - width, width, "FCString - append");
    }
}

FCString& FCString::appendInt(long value, int radix, int width, char pad)
{
    char digits[40];
    // A radix outside 2 to 36 appends nothing. The longest result, 32 binary digits and the zero,
    // fits in digits.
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
    const size_t from = fromCursor ? static_cast<size_t>(m_cursor - m_rep->m_text) : 0;
    return textNumber::toInt(m_rep->m_text, static_cast<size_t>(m_rep->m_length), from);
}

unsigned long FCString::toUnsigned(bool fromCursor)
{
    const size_t from = fromCursor ? static_cast<size_t>(m_cursor - m_rep->m_text) : 0;
    return textNumber::toUnsigned(m_rep->m_text, static_cast<size_t>(m_rep->m_length), from);
}

unsigned long FCString::digitsValue(bool fromCursor, unsigned radix)
{
    if (!fromCursor)
        m_cursor = m_rep->m_text;
    // The two prefix characters are skipped without being checked. At the end next() stays put, so
    // a shorter text gives 0.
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
        // In "0b102" the '2' ends the number: the value is 2 and the cursor stays on that '2'.
        if (digit >= radix)
            break;
        // "0x1F" gives 1 * 16 + 15 = 31. Beyond 32 bits the value wraps, keeping the low bits.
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
