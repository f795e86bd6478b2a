/*
 * Cuts a command line into tokens, each given as a start within the caller's text, a length and a
 * switch flag. The first character after the blanks decides the kind: a quote, a slash or a plain
 * word.
 */
#include "core/forms/CommandLineTokens.h"

#include "core/forms/CodePage932.h"

#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

const char* skipBlanks(const char* p, const char* end)
{
    while (p < end && isBlank(*p))
        ++p;
    return p;
}

const char* toBlankOrEnd(const char* p, const char* end)
{
    while (p < end && !isBlank(*p))
        p = cp932::next(p, end);
    return p;
}

} // namespace

std::vector<CommandLineToken> splitCommandLine(const char* text, size_t size)
{
    std::vector<CommandLineToken> tokens;
    if (text == nullptr)
        return tokens;
    const void* zero = std::memchr(text, 0, size);
    // The text ends at its first zero or after size bytes, whichever comes first.
    const char* end = zero != nullptr ? static_cast<const char*>(zero) : text + size;
    const char* p = skipBlanks(text, end);
    while (p < end) {
        const char* start = p;
        const char* tokenEnd = p;
        bool isSwitch = false;
        if (*p == '"') {
            ++p;
            if (p == end)
                break;   // a quote at the very end gives no token
            if (*p == '"') {
                start = tokenEnd = p;   // two quotes: an empty value
                ++p;
            } else {
                start = p;
                // Without a closing quote the value runs to the end of the text.
                while (p < end && *p != '"')
                    p = cp932::next(p, end);
                tokenEnd = p;
                // Passes the closing quote and one character more, normally the blank; next stays
                // at end when the quote was last.
                if (p < end)
                    p = cp932::next(p + 1, end);
            }
        } else if (*p == '/') {
            ++p;
            if (p == end)
                break;   // a lone slash at the end gives no token
            start = p;
            // Quotes inside a switch do not hold blanks together: /f="a b" gives the switch f="a
            // and the word b".
            p = tokenEnd = toBlankOrEnd(p, end);
            isSwitch = true;
        } else {
            p = tokenEnd = toBlankOrEnd(p, end);
        }
        p = skipBlanks(p, end);
        tokens.push_back({start, static_cast<size_t>(tokenEnd - start), isSwitch});
    }
    return tokens;
}
