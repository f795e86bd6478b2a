#pragma once
// Where a line of Shift-JIS text may be broken: counts of bytes that never end inside a
// double-byte character, and the no-break rule that keeps characters such as the
// ideographic comma from beginning a line. Pure code over (pointer, size): a lead byte whose
// trail would lie past the end counts as a character of its own, and nothing is read past
// the end.

namespace lineBreak {

// The first n bytes of text (bytes long), shortened by one when they would end between the
// lead and the trail byte of a character; 0 for n <= 0, and never more than bytes.
int charCountFit(const char* text, int bytes, int n);

// True when the character at `at` (before end) is one of the characters of noBreak
// (noBreakBytes long), compared character by character: a trail byte and the lead byte
// after it never match a character that stands across them.
bool isNoBreak(const char* at, const char* end, const char* noBreak, int noBreakBytes);

// The bytes of the piece that go on this line when only the first fit of them (0 < fit <
// bytes) fit: the break moves back before the characters that may not begin a line,
// together with the character before them. When every character from the second one to the
// break is such a character, the break stays at fit.
int keepTogether(const char* piece, int bytes, int fit, const char* noBreak, int noBreakBytes);

} // namespace lineBreak
