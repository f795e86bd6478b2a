#pragma once
// The register list file of the register viewer: text in the system's code page, one watched
// register a line, "index,description". Lines end at carriage returns and line feeds in any
// mix; leading blanks and tabs are skipped; empty lines and lines beginning with ";" are
// comments. The index is the text before the line's first comma read as every number of the
// system is read (decimal, or "0x" hex and "0b" binary; "12ab" is 12, a word 0); the commas
// after it are passed over and the description is the rest of the line as it stands. The
// text ends at its first zero byte. Written in ascending index order, each line ended by a
// line feed alone.
//
// A text larger than maxBytes is no list and is refused whole. Pure code over (pointer, size).

#include <cstddef>
#include <functional>
#include <string>

namespace registerListForm {

enum : size_t { maxBytes = 4u << 20 };

struct Line {
    int index;
    const char* description;   // borrowed from the text; not zero-terminated
    size_t descriptionLength;
};

// Hands each register line to take in the order of the text until take answers false; the
// lines handed. Throws CannotReadException when the text is refused; nothing is taken then.
size_t read(const void* data, size_t size, const std::function<bool(const Line&)>& take);

// One line of the file. Control characters in the description but the tab (line breaks
// among them) become blanks, so that every entry stays one line and reads back.
void appendLine(std::string& out, int index, const char* description, size_t length);

}   // namespace registerListForm
