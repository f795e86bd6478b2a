// Fields of a text split at delimiters, as every comma setting and handed-over text is read:
// the first byte chooses the options and the field count, the second how many of the next
// bytes are the delimiter set, the rest is the text. Every field lies inside the text, in
// order, starts on a whole character and holds no delimiter unless it takes the rest; with
// empty fields kept and one delimiter byte, the fields joined by it give the text back.

#include "core/forms/CodePage932.h"
#include "core/forms/TextFields.h"

#include "tests/fuzz/FuzzCheck.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Whether offset lies on a character boundary of text, walking from its start.
bool onBoundary(const char* text, const char* end, size_t offset)
{
    const char* p = text;
    while (static_cast<size_t>(p - text) < offset)
        p = cp932::next(p, end);
    return static_cast<size_t>(p - text) == offset;
}

bool holdsDelimiter(const char* from, const char* to, const std::string& delimiters)
{
    for (const char* p = from; p < to; p = cp932::next(p, to)) {
        const char* following = cp932::next(p, to);
        const std::string character(p, following);
        for (const char* d = delimiters.c_str(); *d != '\0';) {
            const char* after = cp932::next(d, delimiters.c_str() + delimiters.size());
            if (std::string(d, after) == character)
                return true;
            d = after;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool lastTakesRest = (data[0] & 1) != 0;
    const bool keepEmpty = (data[0] & 2) != 0;
    const char* skipSet = (data[0] & 4) != 0 ? " x" : nullptr;
    const int count = (data[0] >> 3) + 1;
    size_t setBytes = data[1] % 4;
    if (setBytes > size - 2)
        setBytes = size - 2;
    const std::string delimiters(reinterpret_cast<const char*>(data + 2), setBytes);
    const char* text = reinterpret_cast<const char*>(data + 2 + setBytes);
    const size_t textSize = size - 2 - setBytes;
    const void* zero = std::memchr(text, 0, textSize);
    const char* end = zero != nullptr ? static_cast<const char*>(zero) : text + textSize;

    std::vector<textFields::Field> fields(static_cast<size_t>(count));
    const textFields::Split split = textFields::split(text, textSize, fields.data(), count,
        delimiters.c_str(), lastTakesRest, keepEmpty, skipSet);
    fuzzcheck::require(split.count >= 0 && split.count <= count);
    fuzzcheck::require(split.end <= static_cast<size_t>(end - text));
    size_t previousEnd = 0;
    for (int i = 0; i < split.count; ++i) {
        const textFields::Field& field = fields[static_cast<size_t>(i)];
        fuzzcheck::require(field.offset >= previousEnd && field.offset + field.bytes <= split.end);
        fuzzcheck::require(onBoundary(text, end, field.offset) && onBoundary(text, end, field.offset + field.bytes));
        const bool takesRest = lastTakesRest && i == count - 1;
        if (takesRest)
            fuzzcheck::require(field.offset + field.bytes == static_cast<size_t>(end - text));
        else
            fuzzcheck::require(!holdsDelimiter(text + field.offset, text + field.offset + field.bytes, delimiters));
        if (!keepEmpty && !takesRest)
            fuzzcheck::require(field.bytes > 0);
        previousEnd = field.offset + field.bytes;
    }

    // Every field found and none passed over: the join is the text.
    const bool single = delimiters.size() == 1 && !cp932::isLeadByte(static_cast<uint8_t>(delimiters[0]));
    if (single && keepEmpty && skipSet == nullptr && !lastTakesRest && split.end == static_cast<size_t>(end - text)
        && split.count < count) {
        std::string joined;
        for (int i = 0; i < split.count; ++i) {
            const textFields::Field& field = fields[static_cast<size_t>(i)];
            joined += (i > 0 ? delimiters : std::string()) + std::string(text + field.offset, field.bytes);
        }
        fuzzcheck::require(joined == std::string(text, end));
    }
    return 0;
}
