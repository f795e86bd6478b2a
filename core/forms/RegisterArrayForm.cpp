/*
 * Reads a tagged array in two steps over one ByteReader: takeTag tests the tag and moves past it
 * only on a match, then readIntegers or readTexts takes the count and the elements from there.
 */
#include "core/forms/RegisterArrayForm.h"

#include <cstring>

namespace {

// The count after a tag, checked against the bytes left when every element takes at least
// elementBytes.
size_t readCount(ByteReader& reader, size_t elementBytes)
{
    const int32_t count = reader.i32le();
    // The product is formed in 64 bits, so a huge count cannot wrap to a small size.
    if (count < 0 || static_cast<uint64_t>(count) * elementBytes > reader.remaining())
        reader.refuse("レジスタの数が残りのデータを越えています");
    return static_cast<size_t>(count);
}

} // namespace

namespace registerArrayForm {

bool takeTag(ByteReader& reader, const char* tag)
{
    const size_t start = reader.offset();
    const size_t tagBytes = std::strlen(tag);
    if (reader.remaining() < 4)
        return false;
    const int32_t stored = reader.i32le();
    // The length was only looked at; serialString::read needs the count again.
    reader.seek(start);
    // The stored length includes the zero: "FCReg" is stored as 6. Testing for <= 0 first keeps
    // the subtraction from wrapping.
    if (stored <= 0 || static_cast<size_t>(stored) - 1 != tagBytes)
        return false;
    const serialString::Text text = serialString::read(reader);
    if (text.length == tagBytes && std::memcmp(text.text, tag, tagBytes) == 0)
        return true;
    reader.seek(start);
    return false;
}

std::vector<int32_t> readIntegers(ByteReader& reader)
{
    std::vector<int32_t> values(readCount(reader, 4));
    for (int32_t& value : values)
        value = reader.i32le();
    return values;
}

std::vector<serialString::Text> readTexts(ByteReader& reader)
{
    const size_t count = readCount(reader, 4);
    std::vector<serialString::Text> texts;
    texts.reserve(count);
    for (size_t i = 0; i < count; ++i)
        texts.push_back(serialString::read(reader));
    return texts;
}

} // namespace registerArrayForm
