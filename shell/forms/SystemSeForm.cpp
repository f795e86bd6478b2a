#include "shell/forms/SystemSeForm.h"

#include "core/forms/CodePage932.h"
#include "core/forms/TextNumber.h"

#include <cstring>

namespace {

// The end of the run from p up to the delimiter or end, stepping whole characters (a byte
// that follows a lead byte is never a delimiter).
const char* findDelimiter(const char* p, const char* end, char delimiter)
{
    while (p < end && *p != delimiter)
        p = cp932::next(p, end);
    return p;
}

struct Field {
    const char* text = nullptr;
    size_t size = 0;   // 0: missing or empty, which reads as 0
};

SystemSeItem readItem(const char* p, const char* end)
{
    Field fields[3];
    for (Field& field : fields) {
        if (p == end)
            break;
        const char* fieldEnd = findDelimiter(p, end, ',');
        field = {p, static_cast<size_t>(fieldEnd - p)};
        p = fieldEnd == end ? end : fieldEnd + 1;
    }
    return {textNumber::toInt(fields[0].text, fields[0].size), textNumber::toUnsigned(fields[1].text, fields[1].size),
        textNumber::toInt(fields[2].text, fields[2].size)};
}

} // namespace

std::vector<SystemSeItem> readSystemSeItems(const char* text, size_t size)
{
    std::vector<SystemSeItem> items;
    if (text == nullptr)
        return items;
    const void* zero = std::memchr(text, 0, size);
    const char* end = zero != nullptr ? static_cast<const char*>(zero) : text + size;
    const char* p = text;
    while (p < end) {
        if (*p == ';') {
            ++p;
            continue;
        }
        const char* itemEnd = findDelimiter(p, end, ';');
        items.push_back(readItem(p, itemEnd));
        p = itemEnd;
    }
    return items;
}
