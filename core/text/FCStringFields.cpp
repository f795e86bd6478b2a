// FCString: tokens, fields, lines, pieces and replacing, all moving the cursor.

#include "core/text/FCString.h"

#include "core/Win32.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

const char fieldWhere[] = "FCString";

} // namespace

const char* FCString::token(FCString& out, const char* delimiters, int pastDelimiter)
{
    const char* start = skipAnyOf(delimiters);
    if (start == nullptr)
        return nullptr;
    findAnyOf(delimiters);
    if (pastDelimiter != 0 && *m_cursor != '\0')
        m_cursor = CharNextA(m_cursor);
    out.assignBytes(start, static_cast<int>(m_cursor - start), 32, fieldWhere);
    return start;
}

int FCString::nextField(FCString& out, const char* delimiters, bool keepEmpty, int* code)
{
    const char* start;
    if (keepEmpty) {
        if (*m_cursor == '\0')
            return 0;
        start = m_cursor;
    } else {
        start = skipAnyOf(delimiters);
        if (start == nullptr)
            return 0;
    }
    findAnyOf(delimiters);
    const char* end = m_cursor;
    if (code != nullptr)
        *code = charCode(m_cursor);
    int result = 1;
    if (*m_cursor != '\0') {
        m_cursor = CharNextA(m_cursor);
        if (*m_cursor == '\0' && keepEmpty)
            result = 2;
    }
    if (end == start)
        out.empty();
    else
        out.assignBytes(start, static_cast<int>(end - start), FCStringRep::defaultUnit, fieldWhere);
    return result;
}

int FCString::split(FCString* slots, int count, const char* delimiters, bool lastTakesRest, bool keepEmpty,
    const char* skipSet)
{
    int filled = 0;
    for (int i = 0; i < count; ++i) {
        if (skipSet != nullptr)
            skipAnyOf(skipSet);
        if (lastTakesRest && i == count - 1) {
            if (*m_cursor == '\0')
                break;
            const char* rest = m_cursor;
            m_cursor = m_rep->m_text + m_rep->m_length;
            slots[i].assignBytes(rest, static_cast<int>(m_cursor - rest), FCStringRep::defaultUnit, fieldWhere);
            return i + 1;
        }
        int result = nextField(slots[i], delimiters, keepEmpty, nullptr);
        if (result == 0)
            break;
        filled = i + 1;
        // The text ended on a delimiter: the field after it exists and is empty.
        if (result == 2 && i + 1 < count) {
            slots[i + 1].empty();
            return i + 2;
        }
    }
    return filled;
}

void FCString::mid(FCString& out, const char* from, const char* to) const
{
    const char* start = m_rep->m_text;
    const char* end = start + m_rep->m_length;
    if (from == nullptr)
        from = start;
    if (to == nullptr)
        to = end;
    auto fromAt = reinterpret_cast<std::uintptr_t>(from);
    auto toAt = reinterpret_cast<std::uintptr_t>(to);
    if (toAt < fromAt) {
        std::swap(from, to);
        std::swap(fromAt, toAt);
    }
    auto startAt = reinterpret_cast<std::uintptr_t>(start);
    auto endAt = reinterpret_cast<std::uintptr_t>(end);
    if (fromAt < startAt || toAt > endAt) {
        FCString text;
        text.create("  start:%u\n    end:%u\nstrings:%u\n length:%d", static_cast<unsigned>(fromAt),
            static_cast<unsigned>(toAt), static_cast<unsigned>(startAt), m_rep->m_length);
        MessageBoxA(nullptr, text.text(), "FCString class", MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
        return;
    }
    std::uintptr_t count = toAt - fromAt + 1;
    if (count > endAt - fromAt)
        count = endAt - fromAt;
    out.assignBytes(from, static_cast<int>(count), out.m_rep->m_unit, "FCString - append");
}

bool FCString::readLine(FCString& out, int flags)
{
    FCString line;
    if (nextField(line, "\r\n", (flags & lineKeepEmpty) != 0, nullptr) == 0)
        return false;
    if ((flags & lineTrim) == 0) {
        out = line;
        return true;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(line.text());
    while (true) {
        if (*p == ' ' || *p == '\t')
            p += 1;
        else if ((flags & lineTrimFullWidth) != 0 && p[0] == 0x81 && p[1] == 0x40)
            p += 2;   // the full-width space
        else
            break;
    }
    out = reinterpret_cast<const char*>(p);
    return true;
}

bool FCString::readLine(FCString& out, bool trim, bool alsoFullWidth)
{
    return readLine(out, (trim ? lineTrim : 0) | (alsoFullWidth ? lineTrimFullWidth : 0));
}

int FCString::replaceAll(const char* what, const char* with)
{
    if (what == nullptr || *what == '\0')
        return 0;
    int whatBytes = static_cast<int>(std::strlen(what));
    FCString result(m_rep->m_unit);
    const char* piece = m_rep->m_text;
    m_cursor = m_rep->m_text;
    int count = 0;
    while (const char* hit = find(what, nullptr)) {
        result.appendBytes(piece, static_cast<int>(hit - piece), "FCString - append");
        result.append(with);
        ++count;
        // Occurrences never overlap: the search goes on after the replaced one.
        m_cursor += whatBytes;
        piece = m_cursor;
    }
    result.append(piece);
    *this = result;
    m_cursor = m_rep->m_text;
    return count;
}
