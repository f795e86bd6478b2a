#pragma once
// The system's one text type: a zero-terminated Shift-JIS (code page 932) byte string in a
// shared, reference-counted representation, with a scan cursor of its own. Copies share;
// writing copies first (copy-on-write). Every scan steps over double-byte characters
// whole, so a trail byte such as the 0x5C of 表 is never taken for a backslash.
//
// Scenario DLLs hold FCString members inside engine objects, so the field order of
// FCString and FCStringRep is fixed. One FCString, with its cursor, belongs to one thread
// at a time; copies of one text may live on different threads.

#include "core/containers/FCListEquality.h"
#include "core/LayoutCheck.h"

#include <cstdarg>

class FCFile;

class FCStringRep {
public:
    enum { defaultUnit = 256, smallestUnit = 16 };

    FCStringRep();   // empty: no buffer, count, length and capacity 0, unit 256
    virtual ~FCStringRep();   // frees the buffer

    // A buffer of unit * ((length + 1) / unit + 1) bytes: a whole number of units, always
    // more than length + 1, so appending in place has room.
    static int capacityFor(int length, int unit);

    volatile long m_refCount;   // sharers; changed only by interlocked operations
    int m_length;               // bytes before the terminating zero
    int m_capacity;             // bytes allocated for m_text
    int m_unit;                 // growth unit, at least 16
    char* m_text;               // owned (FCHeap), always zero-terminated

private:
    FCStringRep(const FCStringRep&) = delete;
    FCStringRep& operator=(const FCStringRep&) = delete;
};
template<> struct LayoutCheck<FCStringRep> {
    LAYOUT_SIZE(FCStringRep, 24);
    LAYOUT_OFFSET(FCStringRep, m_refCount, 4);
    LAYOUT_OFFSET(FCStringRep, m_length, 8);
    LAYOUT_OFFSET(FCStringRep, m_capacity, 12);
    LAYOUT_OFFSET(FCStringRep, m_unit, 16);
    LAYOUT_OFFSET(FCStringRep, m_text, 20);
};

class FCString {
public:
    // Construction, assignment and comparison. Allocation failures throw
    // NotEnoughMemoryException; the string keeps its old text when that happens.
    FCString();                       // empty, unit 256
    FCString(const char* text);       // a copy (null: empty), unit 256
    explicit FCString(int unit);      // empty with that growth unit
    FCString(const FCString& other);  // shares, and takes over the other's cursor
    virtual ~FCString();

    FCString& operator=(const FCString& other);
    FCString& operator=(const char* text);   // create(256, text)
    FCString& create(int unit, const char* text);
    // wvsprintf conversions (%c %d %i %u %x %X %p %s %S and their h and l forms, flags,
    // width, precision, no floating point), appended to an emptied string of unit 256.
    FCString& create(const char* format, ...);
    FCString& setInt(int value);
    FCString& empty();
    FCString& toLower();   // A-Z to a-z; double-byte characters are left whole

    bool operator==(const FCString& other) const;   // same representation or lstrcmp equal
    bool operator==(const char* text) const;
    bool operator!=(const FCString& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }

    // The text with its zero when it fits in size bytes: a pointer to the copied zero; else
    // nothing is copied and the result is null.
    char* copyTo(char* buffer, int size) const;

    const char* text() const { return m_rep->m_text; }
    int length() const { return m_rep->m_length; }
    const FCStringRep* rep() const { return m_rep; }

    // Building text.
    FCString& append(const char* text);
    FCString& append(const FCString& other);
    FCString& append(const char* text, int n);   // at most n bytes, never half a character
    FCString& prepend(const char* text);
    // The number in radix, padded with pad before it to width or cut to its last width
    // characters (width 0: as it is).
    FCString& appendInt(long value, int radix, int width, char pad);
    FCString& appendInt(int value);
    FCString& appendUnsigned(unsigned long value, int radix, int width, char pad);
    FCString& appendUnsigned(unsigned value);

    // The cursor and scanning. "The end" is the terminating zero.
    const char* cursor() const { return m_cursor; }
    // Puts the cursor on position (into this string's text), or on the end when position
    // lies outside it.
    void setCursor(const char* position);
    int next();          // one character on; 0 when now on the end, else 1
    const char* charNext();   // one character on; the new cursor
    int prev();          // one character back; 0 when now on the first byte, else 1
    // Origin 0 from the start (n >= 0), 1 from the cursor, 2 from the end (n <= 0): n steps.
    // 0 when a step fails, else the code of the character reached.
    int seek(int n, int origin);
    int currentChar() const;
    static int charCode(const char* position);   // 0 at the end, (lead << 8) | trail, or the byte
    // How many of text's first bytes (of bytes in all) make whole characters within limit.
    static int wholeCharacterBytes(const char* text, int bytes, int limit);
    const char* findChar(int character);
    const char* findAnyOf(const char* set);
    const char* skipAnyOf(const char* set);
    const char* findLastAnyOf(const char* set);
    const char* find(const char* what, const char* delimiters);

    // Fields, tokens, lines and pieces.
    const char* token(FCString& out, const char* delimiters, int pastDelimiter);
    // 0 no field, 1 a field, 2 a field ended by a delimiter that was the text's last
    // character. code, when given, receives the delimiter's code (0 at the end).
    int nextField(FCString& out, const char* delimiters, bool keepEmpty, int* code);
    int split(FCString* slots, int count, const char* delimiters, bool lastTakesRest, bool keepEmpty,
        const char* skipSet);
    // from to to inclusive (null: the start, the end). A position outside the text shows
    // the "FCString class" box and leaves out untouched.
    void mid(FCString& out, const char* from, const char* to) const;
    enum { lineTrim = 0x1, lineTrimFullWidth = 0x2, lineKeepEmpty = 0x10 };
    bool readLine(FCString& out, int flags);
    bool readLine(FCString& out, bool trim, bool alsoFullWidth);
    int replaceAll(const char* what, const char* with);

    // Numbers: "0x" and "0b" prefixes (lower case) need a whole text of at least 3 bytes.
    // The cursor is restored.
    int toInt(bool fromCursor);
    unsigned long toUnsigned(bool fromCursor);
    // Skip the two prefix characters, then read digits; the cursor stays after the last one.
    unsigned long hexValue(bool fromCursor);
    unsigned long binValue(bool fromCursor);

    // Files. Nothing is read or written when the file is not open.
    void write(FCFile* file) const;   // int32 length + 1, then the text with its zero
    // 0 when the file is not open, 1 when read. A stored form that is damaged (a negative or
    // too large count, a short read, no terminating zero) throws CannotReadException and the
    // string keeps its old text.
    int read(FCFile* file);
    static int peekLength(FCFile* file);   // the stored length; the position is put back
    void writeText(FCFile* file) const;    // the bytes alone
    int readText(FCFile* file, int n);     // n bytes (0: up to the end of the file)
    void writeFile(const char* name) const;
    int readFile(const char* name, int n);

    // The estimate of the formatted size, terminator included (never less than the output).
    static int formatAlloc(const char* format, va_list arguments);

private:
    // Makes a new representation of first + second with unit, or throws with recordWhere.
    static FCStringRep* makeRep(const char* first, int firstLength, const char* second, int secondLength,
        int unit, const char* recordWhere);
    // Puts rep in place of the current representation, with the cursor at its start.
    void adopt(FCStringRep* rep);
    void release();
    void appendBytes(const char* text, int count, const char* recordWhere);
    void assignBytes(const char* text, int count, int unit, const char* recordWhere);
    void appendDigits(const char* digits, int width, char pad);
    unsigned long digitsValue(bool fromCursor, unsigned radix);

    FCStringRep* m_rep;   // shared; never null once constructed
    char* m_cursor;       // into m_rep->m_text, from its first byte to its terminating zero
    friend struct LayoutCheck<FCString>;
};
template<> struct LayoutCheck<FCString> {
    LAYOUT_SIZE(FCString, 12);
    LAYOUT_OFFSET(FCString, m_rep, 4);
    LAYOUT_OFFSET(FCString, m_cursor, 8);
};

// Strings in lists are found by equal text.
template<> struct FCListEquality<FCString> {
    static bool equal(const FCString& element, const FCString& given) { return element == given; }
};
