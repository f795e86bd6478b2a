#pragma once
// The text form of a window configuration, as the per-user settings file stores one: eight
// fields separated by ",", all decimal when written: 0, flags, monitor, width, height,
// Direct3D filter, fitted width, fitted height. Reading takes at most eight fields (missing
// ones read as 0), the first one ignored; flags and filter read as unsigned numbers (with
// "0x" and "0b" notations), the others as integers. Pure code over (pointer, size).

#include <cstddef>
#include <cstdint>
#include <string>

namespace windowConfigText {

enum : int { fieldCount = 8, filterCount = 5 };

struct Record {
    uint32_t flags = 0;
    int monitor = 0;
    int width = 0;
    int height = 0;
    int filter = 0;   // 0 .. filterCount - 1
    int fittedWidth = 0;
    int fittedHeight = 0;
};

// A filter outside the table reads as 0: it indexes the names and offsets the magnify code.
int validFilter(long long filter);

Record read(const char* text, size_t size);
std::string write(const Record& record);

} // namespace windowConfigText
