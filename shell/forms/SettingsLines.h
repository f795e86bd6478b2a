#pragma once
// The lines of the per-user settings file: Shift-JIS text, one key=value entry a line.
// Lines end at carriage returns and line feeds in any mix; empty lines are skipped; leading
// blanks and tabs are dropped (and, in the "zdk" dialect, ideographic spaces); a line whose
// first remaining character is ";" is a comment. The key is the first run of characters
// other than "=", blank and tab; every "=", blank and tab after it is skipped; the value runs
// to the next tab or the line's end. Pure code over (pointer, size): the text ends at its
// size or at its first zero byte.

#include <cstddef>
#include <vector>

namespace settingsLines {

enum Dialect {
    telvane,   // a line of blanks gives an entry with an empty key
    zdk,       // such a line is skipped; leading ideographic spaces are dropped too
};

struct Entry {
    const char* key;      // borrowed from the text
    size_t keyLength;
    const char* value;    // borrowed from the text
    size_t valueLength;
};

// Every entry in the order of the file, repeated keys included.
std::vector<Entry> read(const char* text, size_t size, Dialect dialect);

} // namespace settingsLines
