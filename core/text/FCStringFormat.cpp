// FCString: formatted creation with the wvsprintf conversions (%c %C %d %i %u %x %X %p %s
// %S, the h and l forms, the flags "-", "#" and "0", width and precision, "*" for either).
// No floating point. The formatter runs twice, first only counting, so the buffer always
// fits: wide strings become Shift-JIS of up to two bytes per character, which a count of
// one byte per character would overflow.

#include "core/text/FCString.h"

#include "core/Diagnostic.h"
#include "core/FCHeap.h"

#include "core/Win32.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Turns a format and its arguments into text in two passes over the same code. create has
// formatAlloc run formatInto on a Sink without a buffer to learn the size, then runs it again on a
// real one. formatInto puts literal runs directly and gives each conversion to parseConversion and
// then emitConversion, whose helpers end in emitPadded, where width is applied. Both passes must
// take the same arguments in the same order, so each works on its own Arguments copy.
const char formatWhere[] = "FCString - create(LPCTSTR,...)";

// A private copy of the caller's arguments, ended with the scope.
struct Arguments {
    // Taking an argument advances the list, so a pass that used the caller's list directly would
    // leave nothing valid for the next.
    explicit Arguments(va_list source) { va_copy(list, source); }
    ~Arguments() { va_end(list); }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    // Advanced by readCount and the emit functions, which is why Arguments is handed on by
    // reference.
    va_list list;
};

// Where the output goes: a buffer of capacity bytes, or nowhere (counting only). What does
// not fit is dropped whole characters at a time.
class Sink {
public:
    Sink(char* buffer, int capacity) : m_buffer(buffer), m_capacity(capacity), m_used(0), m_full(false) {}

    // Counts the bytes even without a buffer, so the counting and the writing pass agree.
    void put(const char* bytes, int count)
    {
        if (m_full || count <= 0)
            return;
        int room = m_capacity - m_used;
        if (count > room) {
            count = FCString::wholeCharacterBytes(bytes, count, room);
            // Once a piece has been cut, later ones are refused too; otherwise a short one could
            // slip in behind the gap.
            m_full = true;
        }
        if (m_buffer != nullptr)
            std::memcpy(m_buffer + m_used, bytes, count);
        m_used += count;
    }
    void repeat(char c, int count)
    {
        char run[32];
        std::memset(run, c, sizeof run);
        // Works in runs of up to 32 bytes: a count of 70 puts 32, 32 and 6. A full sink ends the
        // loop early.
        for (; count > 0 && !m_full; count -= static_cast<int>(sizeof run))
            put(run, count < static_cast<int>(sizeof run) ? count : static_cast<int>(sizeof run));
    }
    int used() const { return m_used; }

private:
    char* m_buffer;   // borrowed from the caller; null when counting
    int m_capacity;
    int m_used;
    bool m_full;
};

struct Conversion {
    bool leftAlign = false;
    bool alternate = false;   // "#": 0x before hexadecimal numbers
    bool zeroPad = false;
    int width = 0;
    int precision = -1;       // -1: none
    char size = 0;            // 'h', 'l' or 0
    char type = 0;            // the conversion letter; 0 when the format ended
};

// Reads a width or precision, either from the next argument for "*", which may be negative, or
// from digits. Without digits the result is 0.
int readCount(const char*& p, Arguments& arguments)
{
    if (*p == '*') {
        ++p;
        return va_arg(arguments.list, int);
    }
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        // Keeps value within int: "99999999999" stays at 999999999, and the remaining digits are
        // consumed but ignored.
        if (value < INT_MAX / 10)
            value = value * 10 + (*p - '0');
        ++p;
    }
    return value;
}

// p stands after the '%'; it is left after the conversion letter.
Conversion parseConversion(const char*& p, Arguments& arguments)
{
    Conversion conversion;
    // Flags may come in any order. A leading 0 is taken here as a flag, so "%08x" means zero
    // padding with width 8.
    for (;; ++p) {
        if (*p == '-')
            conversion.leftAlign = true;
        else if (*p == '#')
            conversion.alternate = true;
        else if (*p == '0')
            conversion.zeroPad = true;
        else
            break;
    }
    conversion.width = readCount(p, arguments);
    // Only "*" can give a negative width; it means left alignment. INT_MIN has no positive
    // counterpart in int and becomes INT_MAX.
    if (conversion.width < 0) {
        conversion.leftAlign = true;
        conversion.width = conversion.width == INT_MIN ? INT_MAX : -conversion.width;
    }
    if (*p == '.') {
        ++p;
        conversion.precision = readCount(p, arguments);
        if (conversion.precision < 0)
            conversion.precision = -1;
    }
    if (*p == 'h' || *p == 'l')
        conversion.size = *p++;
    conversion.type = *p;
    // The terminating zero is not stepped over, so the loop in formatInto still finds it and ends.
    if (*p != '\0')
        ++p;
    return conversion;
}

// prefix (sign or 0x), zeros (precision digits), then body, padded to the width.
void emitPadded(Sink& sink, const Conversion& conversion, const char* prefix, int zeros, const char* body,
    int bodyBytes, bool numeric)
{
    int prefixBytes = static_cast<int>(std::strlen(prefix));
    // Summed as long long because a precision near INT_MAX plus the other parts would overflow
    // int.
    long long total = static_cast<long long>(prefixBytes) + zeros + bodyBytes;
    int pad = conversion.width > total ? static_cast<int>(conversion.width - total) : 0;
    if (conversion.leftAlign) {
        sink.put(prefix, prefixBytes);
        sink.repeat('0', zeros);
        sink.put(body, bodyBytes);
        sink.repeat(' ', pad);
    } else if (numeric && conversion.zeroPad && conversion.precision < 0) {
        sink.put(prefix, prefixBytes);
        sink.repeat('0', pad + zeros);
        sink.put(body, bodyBytes);
    } else {
        sink.repeat(' ', pad);
        sink.put(prefix, prefixBytes);
        sink.repeat('0', zeros);
        sink.put(body, bodyBytes);
    }
}

void emitText(Sink& sink, const Conversion& conversion, const char* text, int bytes)
{
    // Precision counts bytes, not characters: "%.3s" of two double-byte characters shows only the
    // first, 2 bytes.
    int shown = conversion.precision < 0 ? bytes : FCString::wholeCharacterBytes(text, bytes, conversion.precision);
    emitPadded(sink, conversion, "", 0, text, shown, false);
}

void emitWideText(Sink& sink, const Conversion& conversion, const wchar_t* wide)
{
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // The size includes the zero, so 1 means an empty text and 0 a failed conversion. Both still
    // go through emitText, so the width is filled.
    if (bytes <= 1) {
        emitText(sink, conversion, "", 0);
        return;
    }
    FCHeapBlock converted(FCHeap::malloc(bytes, 0));
    char* text = static_cast<char*>(converted.get());
    if (text == nullptr)
        throw NotEnoughMemoryException(formatWhere);
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, bytes, nullptr, nullptr);
    emitText(sink, conversion, text, bytes - 1);
}

void emitCharacter(Sink& sink, const Conversion& conversion, bool wide, int value)
{
    char bytes[4] = {};
    int count = 1;
    if (wide) {
        wchar_t character = static_cast<wchar_t>(value);
        // Gives 1 or 2 bytes under code page 932, or 0 on failure, which leaves only the padding.
        count = WideCharToMultiByte(CP_ACP, 0, &character, 1, bytes, sizeof bytes, nullptr, nullptr);
    } else {
        bytes[0] = static_cast<char>(value);
    }
    emitPadded(sink, conversion, "", 0, bytes, count, false);
}

void emitNumber(Sink& sink, const Conversion& conversion, Arguments& arguments)
{
    bool isSigned = conversion.type == 'd' || conversion.type == 'i';
    unsigned long magnitude;
    bool negative = false;
    Conversion shown = conversion;
    if (conversion.type == 'p') {
        magnitude = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(va_arg(arguments.list, void*)));
        // A pointer is shown with at least 8 digits, filled with zeros on the left.
        shown.precision = 8;
    } else if (isSigned) {
        long value = va_arg(arguments.list, long);
        // Only the low 16 bits count with h: 65535 prints as -1 for "%hd", and 65537 as 1 for
        // "%hu".
        if (conversion.size == 'h')
            value = static_cast<short>(value);
        negative = value < 0;
        // Negated as unsigned, because the smallest long has no positive long: it yields
        // 2147483648.
        magnitude = negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    } else {
        magnitude = va_arg(arguments.list, unsigned long);
        if (conversion.size == 'h')
            magnitude = static_cast<unsigned short>(magnitude);
    }
    bool hexadecimal = conversion.type == 'x' || conversion.type == 'X' || conversion.type == 'p';
    bool upper = conversion.type == 'X' || conversion.type == 'p';
    char digits[40];
    _ultoa(magnitude, digits, hexadecimal ? 16 : 10);
    if (upper)
        CharUpperA(digits);
    int digitBytes = static_cast<int>(std::strlen(digits));
    // As in C, a zero with precision 0 prints no digits at all.
    if (shown.precision == 0 && magnitude == 0)
        digitBytes = 0;
    // "%.5d" of 42 has 2 digits and gets 3 zeros: "00042".
    int zeros = shown.precision > digitBytes ? shown.precision - digitBytes : 0;
    const char* prefix = "";
    if (negative)
        prefix = "-";
    else if (conversion.alternate && hexadecimal && magnitude != 0)
        prefix = upper ? "0X" : "0x";
    emitPadded(sink, shown, prefix, zeros, digits, digitBytes, true);
}

void emitConversion(Sink& sink, const Conversion& conversion, Arguments& arguments)
{
    switch (conversion.type) {
    case 'c':
    case 'C':
        // Lower-case c is narrow unless l is given, upper-case C is wide unless h is given; s and
        // S follow the same rule below.
        emitCharacter(sink, conversion, conversion.type == 'c' ? conversion.size == 'l' : conversion.size != 'h',
            va_arg(arguments.list, int));
        break;
    case 's':
    case 'S':
        if (conversion.type == 's' ? conversion.size == 'l' : conversion.size != 'h') {
            const wchar_t* wide = va_arg(arguments.list, const wchar_t*);
            if (wide != nullptr) {
                emitWideText(sink, conversion, wide);
                break;
            }
            emitText(sink, conversion, "(null)", 6);
        } else {
            const char* text = va_arg(arguments.list, const char*);
            if (text == nullptr)
                text = "(null)";
            emitText(sink, conversion, text, static_cast<int>(std::strlen(text)));
        }
        break;
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'p':
        emitNumber(sink, conversion, arguments);
        break;
    // The format ended within a conversion, so nothing is put.
    case '\0':
        break;
    default:
        // Not a conversion of ours (floating point among them): the letter stands as it is.
        sink.put(&conversion.type, 1);
        break;
    }
}

void formatInto(Sink& sink, const char* format, Arguments& arguments)
{
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            const char* run = p;
            while (*p != '\0' && *p != '%')
                p = CharNextA(p);
            // The run goes out in one put, so that a cut can respect double-byte characters.
            sink.put(run, static_cast<int>(p - run));
            continue;
        }
        ++p;
        if (*p == '%') {
            sink.put(p, 1);
            ++p;
            continue;
        }
        Conversion conversion = parseConversion(p, arguments);
        emitConversion(sink, conversion, arguments);
    }
}

} // namespace

int FCString::formatAlloc(const char* format, va_list arguments)
{
    if (format == nullptr)
        return 1;
    // Works on a copy, so the caller's list is still at its first argument afterwards and create
    // can copy it again.
    Arguments counted(arguments);
    // One below INT_MAX, so adding the terminator to the count cannot overflow.
    Sink counter(nullptr, INT_MAX - 1);
    formatInto(counter, format, counted);
    return counter.used() + 1;
}

FCString& FCString::create(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int bytes = formatAlloc(format, arguments);
    Arguments written(arguments);
    va_end(arguments);

    FCHeapBlock block(FCHeap::malloc(bytes, 0));
    char* buffer = static_cast<char*>(block.get());
    if (buffer == nullptr)
        throw NotEnoughMemoryException(formatWhere);
    // The last byte is held back for the terminating zero.
    Sink sink(buffer, bytes - 1);
    if (format != nullptr)
        formatInto(sink, format, written);
    buffer[sink.used()] = '\0';
    // The length is measured up to the first zero, so a "%c" given 0 ends the text there. The
    // string changes only at this point, so arguments may point into its own old text, and a
    // failure above leaves it as it was.
    assignBytes(buffer, static_cast<int>(std::strlen(buffer)), FCStringRep::defaultUnit, formatWhere);
    return *this;
}
