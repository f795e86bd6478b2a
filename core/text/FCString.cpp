// FCString: the shared representation, construction, assignment and building text.

#include "core/text/FCString.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"

#include "core/Win32.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const char createWhere[] = "FCString - create()";
const char appendWhere[] = "FCString - append";

int textLength(const char* text)
{
    return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
}

} // namespace

FCStringRep::FCStringRep() : m_refCount(0), m_length(0), m_capacity(0), m_unit(defaultUnit), m_text(nullptr)
{
}

FCStringRep::~FCStringRep()
{
    freeHeapPointer(m_text);
}

// Rounds up to whole units with room for the terminating zero and at least one byte more: with a
// unit of 16, length 5 gives 16 and length 15 gives 32. The sum is done in 64 bits, and -1 reports
// a capacity beyond int.
int FCStringRep::capacityFor(int length, int unit)
{
    long long capacity = static_cast<long long>(unit) * ((static_cast<long long>(length) + 1) / unit + 1);
    return capacity > INT_MAX ? -1 : static_cast<int>(capacity);
}

// Joins two pieces of text in a new representation with a count of one, which the caller must
// adopt. The string's present representation is not touched, so when this throws the string keeps
// its text. recordWhere is reported only when the record itself cannot be allocated.
FCStringRep* FCString::makeRep(const char* first, int firstLength, const char* second, int secondLength,
    int unit, const char* recordWhere)
{
    // Raised before capacityFor divides by it.
    if (unit < FCStringRep::smallestUnit)
        unit = FCStringRep::smallestUnit;
    // Compared by subtraction, because adding the lengths first could overflow.
    if (firstLength > INT_MAX - secondLength)
        throw NotEnoughMemoryException(createWhere);
    int length = firstLength + secondLength;
    int capacity = FCStringRep::capacityFor(length, unit);
    if (capacity < 0)
        throw NotEnoughMemoryException(createWhere);
    FCStringRep* rep = new (std::nothrow) FCStringRep;
    if (rep == nullptr)
        throw NotEnoughMemoryException(recordWhere);
    rep->m_text = static_cast<char*>(FCHeap::malloc(capacity, 0));
    if (rep->m_text == nullptr) {
        delete rep;
        throw NotEnoughMemoryException(createWhere);
    }
    if (firstLength > 0)
        std::memcpy(rep->m_text, first, firstLength);
    if (secondLength > 0)
        std::memcpy(rep->m_text + firstLength, second, secondLength);
    rep->m_text[length] = '\0';
    rep->m_refCount = 1;
    rep->m_length = length;
    rep->m_capacity = capacity;
    rep->m_unit = unit;
    return rep;
}

// Takes over the one reference that makeRep counted, so the count is not raised here. The cursor
// goes back to the start of the new text.
void FCString::adopt(FCStringRep* rep)
{
    release();
    m_rep = rep;
    m_cursor = rep->m_text;
}

void FCString::release()
{
    // The interlocked result decides who deletes: the holder whose decrement brings the count to
    // zero.
    if (m_rep != nullptr && InterlockedDecrement(&m_rep->m_refCount) <= 0)
        delete m_rep;
    m_rep = nullptr;
    m_cursor = nullptr;
}

void FCString::assignBytes(const char* text, int count, int unit, const char* recordWhere)
{
    // Built before the old representation goes, so text may point into it.
    adopt(makeRep(text, count, nullptr, 0, unit, recordWhere));
}

void FCString::appendBytes(const char* text, int count, const char* recordWhere)
{
    if (count <= 0)
        return;
    FCStringRep* rep = m_rep;
    // Written in place only when no other string shares the text and the zero still fits: at
    // length 10 and capacity 16, 5 more bytes fit but 6 do not. This path leaves the cursor where
    // it was.
    if (rep->m_refCount <= 1 && rep->m_length + count < rep->m_capacity) {
        std::memmove(rep->m_text + rep->m_length, text, count);
        rep->m_length += count;
        rep->m_text[rep->m_length] = '\0';
        return;
    }
    // makeRep finishes before adopt releases the old text, so text may point into this string. The
    // cursor returns to the start.
    adopt(makeRep(rep->m_text, rep->m_length, text, count, rep->m_unit, recordWhere));
}

// Even an empty string owns a representation, which is why the other methods use m_rep without a
// null check.
FCString::FCString() : m_rep(nullptr), m_cursor(nullptr)
{
    assignBytes(nullptr, 0, FCStringRep::defaultUnit, createWhere);
}

FCString::FCString(const char* text) : m_rep(nullptr), m_cursor(nullptr)
{
    assignBytes(text, textLength(text), FCStringRep::defaultUnit, createWhere);
}

FCString::FCString(int unit) : m_rep(nullptr), m_cursor(nullptr)
{
    assignBytes(nullptr, 0, unit, createWhere);
}

// Shares the text and raises its count; a method that changes the text in place must first find
// itself the sole holder.
FCString::FCString(const FCString& other) : m_rep(other.m_rep), m_cursor(other.m_cursor)
{
    InterlockedIncrement(&m_rep->m_refCount);
}

FCString::~FCString()
{
    release();
}

FCString& FCString::operator=(const FCString& other)
{
    // With the text already shared nothing changes, and this string's cursor stays where it is.
    if (m_rep == other.m_rep)
        return *this;
    InterlockedIncrement(&other.m_rep->m_refCount);
    release();
    m_rep = other.m_rep;
    m_cursor = other.m_cursor;
    return *this;
}

FCString& FCString::operator=(const char* text)
{
    // Goes back to the default unit, unlike setInt and empty, which keep the string's own.
    return create(FCStringRep::defaultUnit, text);
}

FCString& FCString::create(int unit, const char* text)
{
    assignBytes(text, textLength(text), unit, createWhere);
    return *this;
}

FCString& FCString::setInt(int value)
{
    // The longest result, "-2147483648", takes 12 bytes with its zero.
    char digits[16];
    _itoa(value, digits, 10);
    assignBytes(digits, textLength(digits), m_rep->m_unit, createWhere);
    return *this;
}

FCString& FCString::empty()
{
    // A sole holder keeps its buffer and capacity for later appends; a shared text is left to its
    // other holders and this string gets a new one.
    if (m_rep->m_refCount <= 1) {
        m_rep->m_length = 0;
        m_rep->m_text[0] = '\0';
        m_cursor = m_rep->m_text;
    } else {
        assignBytes(nullptr, 0, m_rep->m_unit, createWhere);
    }
    return *this;
}

FCString& FCString::toLower()
{
    // The loop below writes in place, so a shared text is copied first. adopt resets the cursor,
    // hence the saved offset that puts it back at the same character.
    if (m_rep->m_refCount > 1) {
        int cursorOffset = static_cast<int>(m_cursor - m_rep->m_text);
        assignBytes(m_rep->m_text, m_rep->m_length, m_rep->m_unit, createWhere);
        m_cursor = m_rep->m_text + cursorOffset;
    }
    // A trail byte may lie in A-Z (ア is 83 41): only single-byte characters are lowered.
    for (char* p = m_rep->m_text; *p != '\0'; p = CharNextA(p)) {
        if (*p >= 'A' && *p <= 'Z')
            *p = static_cast<char>(*p - 'A' + 'a');
    }
    return *this;
}

bool FCString::operator==(const FCString& other) const
{
    // lstrcmpA compares by the locale's sorting rules, not byte by byte.
    return m_rep == other.m_rep || lstrcmpA(m_rep->m_text, other.m_rep->m_text) == 0;
}

bool FCString::operator==(const char* text) const
{
    return lstrcmpA(m_rep->m_text, text != nullptr ? text : "") == 0;
}

// Returns the address of the copied zero, so that a further copy can continue there.
char* FCString::copyTo(char* buffer, int size) const
{
    // The zero needs a byte too: a size of 5 takes at most 4 characters. On failure the buffer is
    // not written.
    if (buffer == nullptr || m_rep->m_length >= size)
        return nullptr;
    std::memcpy(buffer, m_rep->m_text, m_rep->m_length + 1);
    return buffer + m_rep->m_length;
}

FCString& FCString::append(const char* text)
{
    if (text != nullptr)
        appendBytes(text, textLength(text), appendWhere);
    return *this;
}

FCString& FCString::append(const FCString& other)
{
    appendBytes(other.m_rep->m_text, other.m_rep->m_length, appendWhere);
    return *this;
}

// The whole text is measured before n is applied, so it must be zero-terminated even when n is
// small.
FCString& FCString::append(const char* text, int n)
{
    if (text == nullptr)
        return *this;
    // A lead byte whose trail would lie past n is dropped.
    int length = textLength(text);
    appendBytes(text, wholeCharacterBytes(text, length, n), appendWhere);
    return *this;
}

FCString& FCString::prepend(const char* text)
{
    // Builds a new representation even when the present one has room, and so moves the cursor to
    // the start of the added text.
    if (text != nullptr)
        adopt(makeRep(text, textLength(text), m_rep->m_text, m_rep->m_length, m_rep->m_unit, "FCString - prepend"));
    return *this;
}
