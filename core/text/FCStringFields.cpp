// FCString: tokens, fields, lines, pieces and replacing, all moving the cursor.

#include "core/text/FCString.h"

#include "core/forms/TextFields.h"

#include "core/Win32.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Cuts pieces out of the text from the cursor onward and stores them in strings the caller passes.
// token and nextField pair skipAnyOf with findAnyOf, so repeated calls walk through the text;
// readLine is nextField with line ends as delimiters, and split hands the work to textFields in
// one go. replaceAll rebuilds the text around the hits of find. mid is the exception: it works
// from two given positions and leaves the cursor alone.
const char fieldWhere[] = "FCString";

} // namespace

const char* FCString::token(FCString& out, const char* delimiters, int pastDelimiter)
{
    const char* start = skipAnyOf(delimiters);
    if (start == nullptr)
        return nullptr;
    findAnyOf(delimiters);
    // The delimiter is stepped over before the length is taken, so it becomes part of out: "ab,c"
    // gives "ab," here, but "ab" when pastDelimiter is 0.
    if (pastDelimiter != 0 && *m_cursor != '\0')
        m_cursor = CharNextA(m_cursor);
    out.assignBytes(start, static_cast<int>(m_cursor - start), 32, fieldWhere);
    return start;
}

int FCString::nextField(FCString& out, const char* delimiters, bool keepEmpty, int* code)
{
    const char* start;
    if (keepEmpty) {
        // No leading delimiters are skipped in this mode, so "a,,b" gives "a", "" and "b"; the
        // other mode gives just "a" and "b".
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
        // After "a," the cursor is on the end and the next call returns 0, so 2 is the caller's
        // only sign of the empty field behind the last delimiter.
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
    if (count <= 0)
        return 0;
    std::vector<textFields::Field> fields(static_cast<size_t>(count));
    const size_t from = static_cast<size_t>(m_cursor - m_rep->m_text);
    const textFields::Split split = textFields::split(m_cursor, static_cast<size_t>(m_rep->m_length) - from,
        fields.data(), count, delimiters, lastTakesRest, keepEmpty, skipSet);
    for (int i = 0; i < split.count; ++i) {
        const textFields::Field& field = fields[static_cast<size_t>(i)];
        if (field.bytes == 0)
            slots[i].empty();
        else
            slots[i].assignBytes(m_cursor + field.offset, static_cast<int>(field.bytes), FCStringRep::defaultUnit,
                fieldWhere);
    }
    // The field offsets count from the old cursor, so it may move only after the slots are filled.
    m_cursor += split.end;
    return split.count;
}

void FCString::mid(FCString& out, const char* from, const char* to) const
{
    const char* start = m_rep->m_text;
    const char* end = start + m_rep->m_length;
    if (from == nullptr)
        from = start;
    if (to == nullptr)
        to = end;
    // The positions may lie outside the text, so they are compared as integers.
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
    // to is inclusive: in "abcd", offsets 1 to 2 give 2 bytes, "bc". With to on the terminating
    // zero the sum is 4, and the cap cuts it to 3, "bcd".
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
    // Only leading blanks are passed over. p points into line, which lives until the return.
    out = reinterpret_cast<const char*>(p);
    return true;
}

bool FCString::readLine(FCString& out, bool trim, bool alsoFullWidth)
{
    // lineKeepEmpty is never set here, so empty lines are skipped; alsoFullWidth has no effect
    // without trim.
    return readLine(out, (trim ? lineTrim : 0) | (alsoFullWidth ? lineTrimFullWidth : 0));
}

int FCString::replaceAll(const char* what, const char* with)
{
    if (what == nullptr || *what == '\0')
        return 0;
    int whatBytes = static_cast<int>(std::strlen(what));
    // The new text grows in a separate string, so what and with may point into this one.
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
    // The text now belongs to another representation, so the cursor is set from the new m_rep.
    m_cursor = m_rep->m_text;
    return count;
}
