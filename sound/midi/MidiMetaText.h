#pragma once
// The trace line of a meta event: its type, name and length, then its data (texts as text,
// a tempo as quarter notes per minute, anything else in hexadecimal), ending in a line break.
// No Windows header: pure code.

#include <cstddef>
#include <cstdint>
#include <string>

namespace midimeta {

std::string describe(uint8_t type, const uint8_t* data, size_t count);

} // namespace midimeta
