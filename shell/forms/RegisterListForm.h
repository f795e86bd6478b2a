#pragma once
// The register list file of the register viewer: Shift-JIS text, one watched register a
// line, "index,description". Lines end at carriage returns and line feeds in any mix;
// leading blanks and tabs are skipped; empty lines and lines beginning with ";" are
// comments. The index is a decimal number (with an optional sign) or "0x" hex or "0b"
// binary digits, as the system's number reading takes them, blanks and tabs may follow it;
// the commas after it are passed over and the description runs to the line's end. Written
// in ascending index order, each line ended by a line feed alone.
//
// Any file may be offered: a line whose index is no number within the int range, or whose
// description holds control characters or a broken double-byte character, is skipped; a
// text with a zero byte, or larger than maxBytes, is no list and is refused whole.
// Pure code over (pointer, size).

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

struct Summary {
    size_t taken;     // lines handed to take
    size_t skipped;   // lines that were neither comments nor registers
};

// Hands each register line to take in the order of the text until take answers false.
// Throws CannotReadException when the text is refused; nothing is taken then.
Summary read(const void* data, size_t size, const std::function<bool(const Line&)>& take);

// One line of the file. Control characters in the description but the tab (line breaks
// among them) become blanks, so that every entry stays one line and reads back.
void appendLine(std::string& out, int index, const char* description, size_t length);

}   // namespace registerListForm
