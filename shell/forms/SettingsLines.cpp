/*
 * Cuts settings text into lines and each line into a key and a value, without copying. The entries
 * point into the caller's text, which must outlive them. The dialect matters only for leading
 * ideographic spaces and for lines holding nothing but blanks.
 */
#include "shell/forms/SettingsLines.h"

#include "core/forms/CodePage932.h"

#include <cstdint>
#include <cstring>

namespace {

bool isSeparator(char c)
{
    return c == '=' || c == ' ' || c == '\t';
}

// Loops because blanks and two-byte ideographic spaces (0x81 0x40) may alternate; the length check
// keeps the second byte inside the line.
const char* skipLeadingSpace(const char* c, const char* end, settingsLines::Dialect dialect)
{
    for (;;) {
        if (c < end && (*c == ' ' || *c == '\t'))
            ++c;
        else if (dialect == settingsLines::zdk && end - c >= 2 && static_cast<uint8_t>(c[0]) == 0x81
                 && static_cast<uint8_t>(c[1]) == 0x40)
            c += 2;
        else
            return c;
    }
}

void readLine(const char* c, const char* end, settingsLines::Dialect dialect, std::vector<settingsLines::Entry>& entries)
{
    c = skipLeadingSpace(c, end, dialect);
    if (c == end) {
        if (dialect == settingsLines::telvane)
            entries.push_back({c, 0, c, 0});
        return;
    }
    if (*c == ';')
        return;
    // Separators before the key are dropped too, so "=a=b" gives key "a" and value "b". A line of
    // "=" alone gives an empty key in both dialects.
    while (c < end && isSeparator(*c))
        ++c;
    const char* keyBegin = c;
    while (c < end && !isSeparator(*c))
        c = cp932::next(c, end);
    const char* keyEnd = c;
    while (c < end && isSeparator(*c))
        ++c;
    const char* valueBegin = c;
    // Blanks and "=" belong to the value once it has begun: "name = a b", a tab and "c" give
    // "name" and "a b". Blanks at the end are kept.
    while (c < end && *c != '\t')
        c = cp932::next(c, end);
    entries.push_back({keyBegin, static_cast<size_t>(keyEnd - keyBegin), valueBegin, static_cast<size_t>(c - valueBegin)});
}

} // namespace

namespace settingsLines {

std::vector<Entry> read(const char* text, size_t size, Dialect dialect)
{
    std::vector<Entry> entries;
    if (text == nullptr)
        return entries;
    const void* zero = std::memchr(text, 0, size);
    const char* end = zero != nullptr ? static_cast<const char*>(zero) : text + size;
    // CR and LF are never trail bytes, so lines can be cut at them byte by byte.
    const char* c = text;
    while (c < end) {
        const char* lineEnd = c;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;
        // Empty only when the text opens with a line break, since the loop below consumes whole
        // runs. Without the test, the telvane dialect would add an entry for it.
        if (lineEnd != c)
            readLine(c, lineEnd, dialect, entries);
        c = lineEnd;
        while (c < end && (*c == '\r' || *c == '\n'))
            ++c;
    }
    return entries;
}

} // namespace settingsLines
