#pragma once
// The engine's file forms built byte by byte, for the tests that compare stored files with
// them or write damaged ones.

#include <string>

namespace testsupport {

// A 32-bit value as it lies in a file: little-endian.
inline std::string int32Bytes(int value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

// A text in the string form: its length + 1 as 32 bits, then the text and its zero.
inline std::string storedString(const std::string& text)
{
    return int32Bytes(static_cast<int>(text.size()) + 1) + text + std::string(1, '\0');
}

} // namespace testsupport
