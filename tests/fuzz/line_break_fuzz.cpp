// Line breaking on any bytes: the first byte says how many of the rest are the no-break
// characters, the others are the line. No count ends inside a character, every break lies
// inside the line, and nothing is read past either piece.

#include "core/forms/CodePage932.h"
#include "core/forms/LineBreak.h"

#include "tests/fuzz/FuzzCheck.h"

#include <vector>

namespace {

// Whether a count of bytes of text ends where a character ends.
bool endsAtCharacter(const char* text, int bytes, int count)
{
    const char* at = text;
    while (at < text + count)
        at = cp932::next(at, text + bytes);
    return at == text + count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 512)
        return 0;
    const size_t listBytes = data[0] < size - 1 ? data[0] : size - 1;
    // Copies of their own size, so that reading past either is seen.
    const std::vector<char> noBreak(data + 1, data + 1 + listBytes);
    const std::vector<char> line(data + 1 + listBytes, data + size);
    const int bytes = static_cast<int>(line.size());
    const char* text = line.data();
    for (int n = -1; n <= bytes + 1; ++n) {
        const int fit = lineBreak::charCountFit(text, bytes, n);
        const int limit = n < 0 ? 0 : (n > bytes ? bytes : n);
        fuzzcheck::require(fit == limit || fit == limit - 1);
        fuzzcheck::require(endsAtCharacter(text, bytes, fit));
        if (fit > 0 && fit < bytes) {
            const int kept = lineBreak::keepTogether(text, bytes, fit, noBreak.data(), static_cast<int>(noBreak.size()));
            fuzzcheck::require(kept > 0 && kept <= fit && endsAtCharacter(text, bytes, kept));
        }
    }
    for (const char* at = text; at < text + bytes; at = cp932::next(at, text + bytes))
        lineBreak::isNoBreak(at, text + bytes, noBreak.data(), static_cast<int>(noBreak.size()));
    return 0;
}
