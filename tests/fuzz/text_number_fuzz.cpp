// Numbers in text (every ZEKO.ini value, setting and switch): the first byte chooses where
// the number starts, the rest is the text. Without a 0x or 0b notation, a decimal number
// inside the int range reads the same both ways.

#include "core/forms/TextNumber.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t from = data[0];
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t textSize = size - 1;
    const int asInt = textNumber::toInt(text, textSize, from);
    const uint32_t asUnsigned = textNumber::toUnsigned(text, textSize, from);
    const void* zero = std::memchr(text, 0, textSize);
    const size_t wholeText = zero != nullptr ? static_cast<const char*>(zero) - text : textSize;
    const bool notation = wholeText >= 3 && from + 2 < wholeText && text[from] == '0'
        && (text[from + 1] == 'x' || text[from + 1] == 'b');
    if (!notation && asInt != INT32_MIN && asInt != INT32_MAX)
        fuzzcheck::require(asUnsigned == static_cast<uint32_t>(asInt));
    return 0;
}
