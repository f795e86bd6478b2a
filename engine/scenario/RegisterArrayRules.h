#pragma once
// What the two register arrays share: the boxes of their never-failing element access.

namespace RegisterArrayRules {

// The box of an index outside 0 to count - 1: its bounds when the array exists, else that
// it was never created (the caller then makes one element).
void showBadIndex(const char* caption, int index, int count, bool created);

} // namespace RegisterArrayRules
