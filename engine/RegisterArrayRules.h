#pragma once
// What the two register arrays share: the boxes of their never-failing element access and
// the checked reading of a stored count.

class FCFile;

namespace RegisterArrayRules {

// The box for an index outside 0 to count - 1 of a created array.
void showIndexOutOfRange(const char* caption, int index, int count);
// The box for an access before the array was created.
void showNotCreated(const char* caption);

// The count after a tag, checked against what the rest of the file can hold when every
// element takes at least minimumElementBytes; a negative, wrapping or too large count, or a
// short file, throws CannotReadException naming the file.
int readCount(FCFile& file, int minimumElementBytes);

} // namespace RegisterArrayRules
