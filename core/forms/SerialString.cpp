/*
 * Turns a counted, zero-terminated byte run into a borrowed pointer and length; read takes the
 * count from the reader, then checks it with countFits before taking bytes and with textOf
 * afterwards.
 */
#include "core/forms/SerialString.h"

#include <cstring>

namespace serialString {

bool countFits(int32_t stored, uint64_t bytesAfter)
{
    return stored >= 0 && static_cast<uint64_t>(stored) <= bytesAfter;
}

bool textOf(const char* bytes, size_t n, Text& out)
{
    if (n == 0 || bytes[n - 1] != '\0')
        return false;
    // The zero checked above bounds strlen.
    out = {bytes, std::strlen(bytes)};
    return true;
}

Text read(ByteReader& reader)
{
    const int32_t stored = reader.i32le();
    if (stored == 0)
        return {"", 0};
    if (!countFits(stored, reader.remaining()))
        reader.refuse("文字列の長さが残りのデータを越えています");
    Text text;
    if (!textOf(reinterpret_cast<const char*>(reader.bytes(static_cast<size_t>(stored))), static_cast<size_t>(stored), text))
        reader.refuse("文字列が 0 で終わっていません");
    return text;
}

} // namespace serialString
