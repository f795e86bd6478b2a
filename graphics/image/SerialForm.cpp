/*
 * Sizes a serialised picture from its header, then turns the loaded bytes into a packed DIB. A
 * caller needs formBytes first, because take gets the length as an argument and works on the
 * header in place.
 */
#include "graphics/image/SerialForm.h"

#include "core/ByteReader.h"
#include "graphics/image/DibFormat.h"

namespace serialform {

size_t formBytes(const uint8_t* data, size_t size, int bitCount, size_t tableBytes, uint64_t available,
    const char* reader)
{
    ByteReader bytes(data, size, reader);
    const dib::InfoHeader header = dib::readInfoHeader(bytes);
    if (!dib::isPlainPicture(header, bitCount, true))
        bytes.refuse("画像のヘッダが正しくありません");
    // Summed in 64 bits, and narrowed to size_t only after the comparison with available.
    const uint64_t form = uint64_t(dib::kInfoHeaderBytes) + tableBytes + uint64_t(dib::imageBytes(header));
    if (form > available)
        bytes.refuse("画素データが途中で終わっています");
    return size_t(form);
}

dib::PackedDib take(uint8_t* form, size_t bytes, int bitCount, const char* reader)
{
    dib::writeInfoHeader(dib::normalised(dib::readInfoHeader(form), bitCount), form);
    return dib::readPacked(form, bytes, reader);
}

} // namespace serialform
