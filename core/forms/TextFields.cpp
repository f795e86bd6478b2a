#include "core/forms/TextFields.h"

#include "core/forms/CodePage932.h"

#include <cstdint>
#include <cstring>

namespace textFields {

namespace {

// The character code at p: a lead byte with its trail, else the byte alone.
int codeAt(const char* p, const char* end)
{
    const uint8_t byte = static_cast<uint8_t>(*p);
    if (cp932::next(p, end) == p + 2)
        return byte << 8 | static_cast<uint8_t>(p[1]);
    return byte;
}

bool setHolds(const char* set, int code)
{
    if (set == nullptr)
        return false;
    const char* end = set + std::strlen(set);
    for (const char* p = set; p < end; p = cp932::next(p, end)) {
        if (codeAt(p, end) == code)
            return true;
    }
    return false;
}

class Walk {
public:
    Walk(const char* text, size_t size) : m_at(text), m_end(text)
    {
        while (static_cast<size_t>(m_end - text) < size && *m_end != '\0')
            ++m_end;
    }

    bool atEnd() const { return m_at >= m_end; }
    const char* at() const { return m_at; }
    const char* end() const { return m_end; }
    void step() { m_at = cp932::next(m_at, m_end); }
    void toEnd() { m_at = m_end; }

    // Passes over characters of the set (skipWhile true) or up to the first one (false).
    void pass(const char* set, bool skipWhile)
    {
        while (!atEnd() && setHolds(set, codeAt(m_at, m_end)) == skipWhile)
            step();
    }

private:
    const char* m_at;    // the next character
    const char* m_end;   // the text's end
};

} // namespace

Split split(const char* text, size_t size, Field* fields, int count, const char* delimiters, bool lastTakesRest,
    bool keepEmpty, const char* skipSet)
{
    Split result;
    if (text == nullptr || fields == nullptr)
        return result;
    Walk walk(text, size);
    auto place = [&](int i, const char* from, const char* to) {
        fields[i].offset = static_cast<size_t>(from - text);
        fields[i].bytes = static_cast<size_t>(to - from);
    };
    for (int i = 0; i < count; ++i) {
        if (skipSet != nullptr)
            walk.pass(skipSet, true);
        if (lastTakesRest && i == count - 1) {
            if (walk.atEnd())
                break;
            place(i, walk.at(), walk.end());
            walk.toEnd();
            result.count = i + 1;
            break;
        }
        if (!keepEmpty)
            walk.pass(delimiters, true);
        if (walk.atEnd())
            break;
        const char* start = walk.at();
        walk.pass(delimiters, false);
        place(i, start, walk.at());
        result.count = i + 1;
        if (walk.atEnd())
            break;
        walk.step();
        // The text ended on a delimiter: the field after it exists and is empty.
        if (keepEmpty && walk.atEnd() && i + 1 < count) {
            place(i + 1, walk.at(), walk.at());
            result.count = i + 2;
            break;
        }
    }
    result.end = static_cast<size_t>(walk.at() - text);
    return result;
}

} // namespace textFields
