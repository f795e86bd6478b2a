#pragma once
// The WM_COPYDATA records between the game and an external register monitor. The game
// sends the registers as records of four kinds, the kind in the top byte of dwData; a record
// from the monitor sets the string register that dwData's low 24 bits name to its text.
// The monitor is another program: its record's text ends at its zero or at cbData, and is
// taken as blockText takes any handed-over text. Pure code over (pointer, size).

#include <cstddef>
#include <cstdint>

namespace monitorRecord {

enum : uint32_t {
    kindIntegers = 0x1000000,    // + count; count int32 values
    kindSystem = 0x2000000,      // + count; count int32 values
    kindString = 0x3000000,      // + index; the text and its zero
    kindEntryName = 0x4000000,   // the next entry's name and its zero
    indexMask = 0xFFFFFF,
};

struct StringSet {
    int index = 0;          // 0 .. indexMask; the caller checks it against the registers
    size_t textBytes = 0;   // the text is the record's first textBytes bytes
};

// What a record from the monitor sets, whatever its kind.
StringSet readStringSet(uint64_t kind, const char* data, size_t size);

} // namespace monitorRecord
