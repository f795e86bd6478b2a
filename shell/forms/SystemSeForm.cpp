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

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigitOf(char c, int radix)
{
    if (c >= '0' && c <= '9')
        return c - '0' < radix;
    return radix == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

struct Field {
    const char* text;
    size_t size;
};

// The field [p, end) without the blanks around it, when that is one number and nothing
// else: "0x" and hex digits, "0b" and binary digits, or an optional sign and decimal digits.
bool readNumberField(const char* p, const char* end, Field& out)
{
    while (p < end && isBlank(*p))
        ++p;
    while (end > p && isBlank(end[-1]))
        --end;
    out = {p, static_cast<size_t>(end - p)};
    int radix = 10;
    if (end - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'b')) {
        radix = p[1] == 'x' ? 16 : 2;
        p += 2;
    } else if (p < end && (*p == '+' || *p == '-')) {
        ++p;
    }
    if (p == end)
        return false;
    for (; p < end; ++p) {
        if (!isDigitOf(*p, radix))
            return false;
    }
    return true;
}

// The item [p, end) when it is well formed.
bool readItem(const char* p, const char* end, SystemSeItem& out)
{
    Field fields[3];
    for (int i = 0; i < 3; ++i) {
        const char* fieldEnd = findDelimiter(p, end, ',');
        const bool last = i == 2;
        if (last != (fieldEnd == end) || !readNumberField(p, fieldEnd, fields[i]))
            return false;   // too few fields, too many, or not a number
        if (!last)
            p = fieldEnd + 1;
    }
    out = {textNumber::toInt(fields[0].text, fields[0].size), textNumber::toUnsigned(fields[1].text, fields[1].size),
        textNumber::toInt(fields[2].text, fields[2].size)};
    return out.soundId >= 0;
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
        SystemSeItem item;
        if (readItem(p, itemEnd, item))
            items.push_back(item);
        p = itemEnd;
    }
    return items;
}
