#include "shell/forms/RegisterListForm.h"

#include "core/ByteReader.h"
#include "core/forms/TextNumber.h"

#include <cstdint>
#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A register line of [p, end), or false for a comment or an empty line.
bool readLine(const char* p, const char* end, registerListForm::Line& line)
{
    while (p < end && isBlank(*p))
        ++p;
    if (p == end || *p == ';')
        return false;
    // The index ends at the first comma; a comma is never a trail byte.
    const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
    const char* indexEnd = comma != nullptr ? comma : end;
    line.index = textNumber::toInt(p, static_cast<size_t>(indexEnd - p));
    const char* description = indexEnd;
    while (description < end && *description == ',')
        ++description;
    line.description = description;
    line.descriptionLength = static_cast<size_t>(end - description);
    return true;
}

}   // namespace

namespace registerListForm {

size_t read(const void* data, size_t size, const std::function<bool(const Line&)>& take)
{
    ByteReader reader(data, size, "RegisterListForm - read");
    if (reader.size() > maxBytes)
        reader.refuse("レジスタリストとしては大きすぎるファイルです");
    size_t taken = 0;
    if (reader.size() == 0)
        return taken;
    const char* text = reinterpret_cast<const char*>(reader.bytes(reader.size()));
    const void* zero = std::memchr(text, 0, reader.size());
    const char* end = zero != nullptr ? static_cast<const char*>(zero) : text + reader.size();
    // CR and LF are never trail bytes, so lines can be cut at them byte by byte.
    const char* p = text;
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        Line line = {0, nullptr, 0};
        if (readLine(p, lineEnd, line)) {
            ++taken;
            if (!take(line))
                return taken;
        }
        p = lineEnd;
        while (p < end && (*p == '\r' || *p == '\n'))
            ++p;
    }
    return taken;
}

void appendLine(std::string& out, int index, const char* description, size_t length)
{
    out += std::to_string(index);
    out += ',';
    for (size_t i = 0; i < length; ++i) {
        const char c = description[i];
        const bool control = (static_cast<uint8_t>(c) < 0x20 && c != '\t') || c == 0x7F;
        out += control ? ' ' : c;
    }
    out += '\n';
}

}   // namespace registerListForm
