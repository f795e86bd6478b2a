/*
 * Measures text in a block by stepping over whole Shift-JIS characters.
 */
#include "core/forms/BlockText.h"

#include "core/forms/CodePage932.h"

#include <cstdint>

namespace blockText {

size_t length(const char* bytes, size_t size)
{
    if (bytes == nullptr)
        return 0;
    size_t length = 0;
    while (length < size && bytes[length] != '\0') {
        const size_t step = cp932::isLeadByte(static_cast<uint8_t>(bytes[length])) ? 2 : 1;
        // For the bytes 0x41 0x81 and size 2, 1 + 2 exceeds 2, so the length stays 1.
        if (length + step > size || (step == 2 && bytes[length + 1] == '\0'))
            break;
        length += step;
    }
    return length;
}

} // namespace blockText
