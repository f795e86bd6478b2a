#pragma once
// Text that another program hands over in a block of memory (a clipboard block, a
// WM_COPYDATA record): Shift-JIS bytes that end at their first zero or at the block's end,
// whichever comes first. The block's writer is not trusted to end the text, nor to end it
// on a whole character. Pure code over (pointer, size).

#include <cstddef>

namespace blockText {

// The bytes of the text: up to its first zero, the block's end, or a lead byte whose trail
// lies beyond the block or is the zero, so that no double-byte character is cut in half.
size_t length(const char* bytes, size_t size);

} // namespace blockText
