#pragma once
// The stored form of the register arrays, at any position of a save file and alone in the
// system-register file: the array's type tag ("FCReg" or "FCStrReg") in the serial form of a
// text, an int32 count, then the elements: int32 values, or texts in their serial form.
// Pure code over ByteReader.

#include "core/ByteReader.h"
#include "core/forms/SerialString.h"

#include <cstdint>
#include <vector>

namespace registerArrayForm {

// True, with the reader behind the tag, when the tag at the reader is `tag`; false, with the
// reader where it was, when it is another (another reader may try its own). A tag of the
// right length whose text is damaged is refused.
bool takeTag(ByteReader& reader, const char* tag);

// The count and the elements after the tag. A count that the rest cannot hold (each value
// takes 4 bytes, each text at least 4) is refused before anything is sized by it.
std::vector<int32_t> readIntegers(ByteReader& reader);
std::vector<serialString::Text> readTexts(ByteReader& reader);

} // namespace registerArrayForm
