#pragma once
// Numbers in text, as every setting, switch and stored field is read: "0x" followed by a hex
// digit and "0b" followed by 0 or 1 choose those notations (lower-case x and b only, and only
// in a text of at least 3 bytes in all); anything else is read as the C library reads a
// decimal number (leading white space, an optional sign, digits), and a text without a
// number gives 0. Pure code over (pointer, size): the text ends at its size or at its first
// zero byte, and the number is read from offset `from`.

#include <cstddef>
#include <cstdint>

namespace textNumber {

// Hex and binary digits wrap at 32 bits; a decimal number outside the int range is clamped
// to it, as the system's 32-bit strtol does.
int toInt(const char* text, size_t size, size_t from = 0);

// As the system's strtoul in base 16 and 10: beyond 32 bits the answer is 0xFFFFFFFF; a
// decimal number with a minus sign is negated modulo 2^32. Binary digits wrap.
uint32_t toUnsigned(const char* text, size_t size, size_t from = 0);

} // namespace textNumber
