#pragma once
// Fields of a text split at delimiter characters, as every comma-separated setting, the
// clipboard texts of the layout tools and the register monitor's texts are read. The walk
// goes a whole Shift-JIS character at a time, so a delimiter byte that is the trail of a
// double-byte character never ends a field. Pure code over (pointer, size): the text ends
// at its size or at its first zero byte.

#include <cstddef>

namespace textFields {

// Where a field lies in the text.
struct Field {
    size_t offset = 0;
    size_t bytes = 0;
};

struct Split {
    int count = 0;    // fields filled, at most the count asked for
    size_t end = 0;   // where the walk stopped: after the last delimiter taken, or the text's end
};

// Fills up to `count` fields from the text, one field between delimiters.
// - keepEmpty: two delimiters in a row give an empty field, and a text that ends on a
//   delimiter has an empty field after it; otherwise runs of delimiters are passed over
//   and only non-empty fields are taken.
// - lastTakesRest: the last field is the whole rest of the text, delimiters included.
// - skipSet (or null): characters passed over before each field.
// Delimiters and the skip set are zero-terminated sets of characters.
Split split(const char* text, size_t size, Field* fields, int count, const char* delimiters, bool lastTakesRest,
    bool keepEmpty, const char* skipSet);

} // namespace textFields
