/*
 * Finds line breaks by walking Shift-JIS text forward from a known character boundary, since a
 * byte alone does not tell a lead from a trail. charCountFit turns a byte limit into a
 * whole-character count, and keepTogether moves such a count back, asking isNoBreak about each
 * character that would begin the next line.
 */
#include "core/forms/LineBreak.h"

#include "core/forms/CodePage932.h"

namespace lineBreak {

int charCountFit(const char* text, int bytes, int n)
{
    if (n <= 0 || bytes <= 0)
        return 0;
    if (n > bytes)
        n = bytes;
    const char* end = text + bytes;
    const char* at = text;
    while (at < text + n) {
        const char* following = cp932::next(at, end);
        if (following > text + n)
            return static_cast<int>(at - text);
        at = following;
    }
    return n;
}

bool isNoBreak(const char* at, const char* end, const char* noBreak, int noBreakBytes)
{
    if (at >= end || noBreakBytes <= 0)
        return false;
    const int size = static_cast<int>(cp932::next(at, end) - at);
    const char* listEnd = noBreak + noBreakBytes;
    for (const char* candidate = noBreak; candidate < listEnd;) {
        const char* following = cp932::next(candidate, listEnd);
        if (following - candidate == size && candidate[0] == at[0] && (size == 1 || candidate[1] == at[1]))
            return true;
        candidate = following;
    }
    return false;
}

int keepTogether(const char* piece, int bytes, int fit, const char* noBreak, int noBreakBytes)
{
    const char* end = piece + bytes;
    // For "abc," with fit 3 and "," in the list, q steps back from "," to "c" and 2 is returned.
    for (const char* q = piece + fit; q != piece; q = cp932::previous(piece, q)) {
        if (!isNoBreak(q, end, noBreak, noBreakBytes))
            return static_cast<int>(q - piece);
    }
    return fit;
}

} // namespace lineBreak
