/*
 * Converts between a Record and its comma text. Both directions rely on the same field positions,
 * so read()'s indexes and write()'s order must change together.
 */
#include "engine/viewport/forms/WindowConfigText.h"

#include "core/forms/TextFields.h"
#include "core/forms/TextNumber.h"

namespace windowConfigText {

int validFilter(long long filter)
{
    // The long long parameter lets a large 32-bit unsigned value arrive as a positive number and
    // be refused, not wrapped.
    return filter >= 0 && filter < filterCount ? static_cast<int>(filter) : 0;
}

Record read(const char* text, size_t size)
{
    textFields::Field fields[fieldCount];
    textFields::split(text, size, fields, fieldCount, ",", false, true, nullptr);
    // Fields the text does not hold stay empty and read as 0.
    auto integer = [&](int i) { return textNumber::toInt(text + fields[i].offset, fields[i].bytes); };
    auto unsignedAt = [&](int i) { return textNumber::toUnsigned(text + fields[i].offset, fields[i].bytes); };
    Record record;
    record.flags = unsignedAt(1);
    record.monitor = integer(2);
    record.width = integer(3);
    record.height = integer(4);
    record.filter = validFilter(unsignedAt(5));
    record.fittedWidth = integer(6);
    record.fittedHeight = integer(7);
    return record;
}

std::string write(const Record& record)
{
    // Flags 0x20282 on monitor 1 at 800x600 give "0,131714,1,800,600,0,0,0".
    std::string text = "0," + std::to_string(record.flags);
    for (int value : {record.monitor, record.width, record.height, record.filter, record.fittedWidth,
             record.fittedHeight})
        text += "," + std::to_string(value);
    return text;
}

} // namespace windowConfigText
