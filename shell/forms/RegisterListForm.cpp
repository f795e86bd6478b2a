#include "shell/forms/RegisterListForm.h"

#include "core/ByteReader.h"
#include "core/forms/CodePage932.h"

#include <cstdint>
#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// The index field [p, end): a whole number within the int range, as the system's number
// reading gives it, and nothing after it but blanks. Lower-case prefixes only, as there.
bool readIndex(const char* p, const char* end, int& index)
{
    int radix = 10;
    bool negative = false;
    if (end - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'b')) {
        radix = p[1] == 'x' ? 16 : 2;
        p += 2;
    } else if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // Counted in 64 bits, with a bound far below their end.
    const int64_t limit = negative ? int64_t(1) << 31 : (int64_t(1) << 31) - 1;
    int64_t value = 0;
    const char* digits = p;
    for (; p < end && digitValue(*p) < radix; ++p) {
        value = value * radix + digitValue(*p);
        if (value > limit)
            return false;
    }
    if (p == digits)
        return false;
    while (p < end && isBlank(*p))
        ++p;
    if (p != end)
        return false;
    index = static_cast<int>(negative ? -value : value);
    return true;
}

// Text a developer typed: whole double-byte characters, no control character but the tab.
bool isPlainText(const char* p, const char* end)
{
    while (p < end) {
        const auto byte = static_cast<uint8_t>(*p);
        if (cp932::isLeadByte(byte)) {
            if (end - p < 2)
                return false;
            const auto trail = static_cast<uint8_t>(p[1]);
            if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
                return false;
            p += 2;
            continue;
        }
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return false;
        ++p;
    }
    return true;
}

enum class LineKind { comment, skipped, taken };

LineKind readLine(const char* p, const char* end, registerListForm::Line& line)
{
    while (p < end && isBlank(*p))
        ++p;
    if (p == end || *p == ';')
        return LineKind::comment;
    // The index ends at the first comma; a comma is never a trail byte.
    const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
    const char* indexEnd = comma != nullptr ? comma : end;
    if (!readIndex(p, indexEnd, line.index))
        return LineKind::skipped;
    const char* description = indexEnd;
    while (description < end && *description == ',')
        ++description;
    if (!isPlainText(description, end))
        return LineKind::skipped;
    line.description = description;
    line.descriptionLength = static_cast<size_t>(end - description);
    return LineKind::taken;
}

}   // namespace

namespace registerListForm {

Summary read(const void* data, size_t size, const std::function<bool(const Line&)>& take)
{
    ByteReader reader(data, size, "RegisterListForm - read");
    if (reader.size() > maxBytes)
        reader.refuse("レジスタリストとしては大きすぎるファイルです");
    Summary summary = {0, 0};
    if (reader.size() == 0)
        return summary;
    const char* text = reinterpret_cast<const char*>(reader.bytes(reader.size()));
    const char* end = text + reader.size();
    if (const void* zero = std::memchr(text, 0, reader.size())) {
        reader.seek(static_cast<size_t>(static_cast<const char*>(zero) - text));
        reader.refuse("テキストファイルではありません");
    }
    // CR and LF are never trail bytes, so lines can be cut at them byte by byte.
    const char* p = text;
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        Line line = {0, nullptr, 0};
        switch (readLine(p, lineEnd, line)) {
        case LineKind::comment:
            break;
        case LineKind::skipped:
            ++summary.skipped;
            break;
        case LineKind::taken:
            ++summary.taken;
            if (!take(line))
                return summary;
            break;
        }
        p = lineEnd;
        while (p < end && (*p == '\r' || *p == '\n'))
            ++p;
    }
    return summary;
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
