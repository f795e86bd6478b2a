#include "core/forms/TextNumber.h"

namespace {

// The bytes [from, end) of the text, ending early at a zero byte; at() answers 0 past them.
class Digits {
public:
    Digits(const char* text, size_t size, size_t from)
        : m_text(text), m_end(text != nullptr ? size : 0), m_at(from)
    {
        for (size_t i = 0; i < m_end; ++i) {
            if (text[i] == '\0') {
                m_end = i;
                break;
            }
        }
    }

    char at(size_t ahead = 0) const { return m_at + ahead < m_end ? m_text[m_at + ahead] : '\0'; }
    void step(size_t count = 1) { m_at += count; }
    size_t textSize() const { return m_end; }

private:
    const char* m_text;   // borrowed
    size_t m_end;         // bytes of the text
    size_t m_at;          // next byte
};

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 99;
}

bool isHexDigit(char c)
{
    return digitValue(c) < 16;
}

// 'x' for "0x" and a hex digit, 'b' for "0b" and 0 or 1, else 0.
char notationOf(const Digits& digits)
{
    if (digits.textSize() < 3 || digits.at() != '0')
        return 0;
    if (digits.at(1) == 'x' && isHexDigit(digits.at(2)))
        return 'x';
    if (digits.at(1) == 'b' && (digits.at(2) == '0' || digits.at(2) == '1'))
        return 'b';
    return 0;
}

// The digits after the two prefix bytes, wrapping at 32 bits.
uint32_t wrappedDigits(Digits digits, int radix)
{
    digits.step(2);
    uint32_t value = 0;
    for (int d; (d = digitValue(digits.at())) < radix; digits.step())
        value = value * static_cast<uint32_t>(radix) + static_cast<uint32_t>(d);
    return value;
}

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

struct Magnitude {
    bool negative = false;
    bool overflow = false;   // beyond 32 bits
    uint32_t value = 0;
};

// White space, a sign, an optional "0x" for base 16, then digits: the C library's subject
// sequence, with its magnitude saturated above 32 bits.
Magnitude readMagnitude(Digits digits, int radix)
{
    Magnitude m;
    while (isSpace(digits.at()))
        digits.step();
    if (digits.at() == '+' || digits.at() == '-') {
        m.negative = digits.at() == '-';
        digits.step();
    }
    if (radix == 16 && digits.at() == '0' && (digits.at(1) == 'x' || digits.at(1) == 'X') && isHexDigit(digits.at(2)))
        digits.step(2);
    uint64_t value = 0;
    for (int d; (d = digitValue(digits.at())) < radix; digits.step()) {
        value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(d);
        if (value > 0xFFFFFFFFull) {
            m.overflow = true;
            value = 0xFFFFFFFFull;
        }
    }
    m.value = static_cast<uint32_t>(value);
    return m;
}

} // namespace

namespace textNumber {

int toInt(const char* text, size_t size, size_t from)
{
    const Digits digits(text, size, from);
    switch (notationOf(digits)) {
    case 'x':
        return static_cast<int>(wrappedDigits(digits, 16));
    case 'b':
        return static_cast<int>(wrappedDigits(digits, 2));
    default:
        break;
    }
    const Magnitude m = readMagnitude(digits, 10);
    if (m.negative)
        return m.overflow || m.value > 0x80000000u ? INT32_MIN : static_cast<int>(0u - m.value);
    return m.overflow || m.value > 0x7FFFFFFFu ? INT32_MAX : static_cast<int>(m.value);
}

uint32_t toUnsigned(const char* text, size_t size, size_t from)
{
    const Digits digits(text, size, from);
    const char notation = notationOf(digits);
    if (notation == 'b')
        return wrappedDigits(digits, 2);
    const Magnitude m = readMagnitude(digits, notation == 'x' ? 16 : 10);
    if (m.overflow)
        return 0xFFFFFFFFu;
    return m.negative ? 0u - m.value : m.value;
}

} // namespace textNumber
