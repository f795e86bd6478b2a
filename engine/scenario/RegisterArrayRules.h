#pragma once
// What the two register arrays share: the boxes of their never-failing element access and
// the checked reading of a stored count.

class FCFile;

namespace RegisterArrayRules {

// The box of an index outside 0 to count - 1: its bounds when the array exists, else that
// it was never created (the caller then makes one element).
void showBadIndex(const char* caption, int index, int count, bool created);

// The count after a tag, checked against what the rest of the file can hold when every
// element takes at least minimumElementBytes; a negative, wrapping or too large count, or a
// short file, throws CannotReadException with where and the file's name.
int readCount(FCFile& file, int minimumElementBytes, const char* where);

} // namespace RegisterArrayRules
