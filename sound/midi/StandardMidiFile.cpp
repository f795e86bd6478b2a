/*
 * readLayout checks the header, then walks the chunks and rewrites their length fields in the
 * caller's image, which must therefore be writable. chunkEnd later relies on those rewritten
 * lengths instead of checking against the file's size.
 */
#include "sound/midi/StandardMidiFile.h"

#include "sound/midi/BigEndian.h"

#include "core/ByteReader.h"

#include <cstring>

namespace {

const char readerName[] = "StandardMidiFile - readLayout";

void storeLength(uint8_t* lengthField, uint32_t length)
{
    for (int i = 3; i >= 0; --i) {
        lengthField[i] = static_cast<uint8_t>(length & 0xFF);
        length >>= 8;
    }
}

} // namespace

StandardMidiLayout standardmidi::readLayout(uint8_t* image, size_t size)
{
    StandardMidiLayout layout;
    // The size test comes before the compare and also covers the fixed header fields read below.
    if (image == nullptr || size < headerFieldsBytes || std::memcmp(image, "MThd", 4) != 0)
        return layout;
    ByteReader in(image, size, readerName);
    in.skip(4);
    const uint32_t headerBytes = bigendian::read(in, 4);
    in.skip(2);   // the format word: every track plays, whatever it says
    const uint32_t trackCount = bigendian::read(in, 2);
    layout.division = static_cast<uint16_t>(bigendian::read(in, 2));
    if (layout.division == 0)
        return layout;
    layout.isMidi = true;
    // The size is at least 14 here, so the subtraction cannot wrap. A header length past the
    // file's end leaves isMidi true but no chunks.
    if (headerBytes > size - 8)
        return layout;
    // Seeks by the stored length, so extra bytes in a longer header are skipped.
    in.seek(8 + static_cast<size_t>(headerBytes));
    while (layout.chunks.size() < trackCount && in.remaining() >= chunkHeaderBytes) {
        const size_t chunk = in.offset();
        in.skip(4);
        const uint32_t stored = bigendian::read(in, 4);
        // A chunk that claims 100 bytes with 40 left is cut to 40; the skip below then reaches the
        // file's end and the loop stops.
        const uint32_t held = stored < in.remaining() ? stored : static_cast<uint32_t>(in.remaining());
        storeLength(image + chunk + 4, held);
        layout.chunks.push_back(chunk);
        in.skip(held);
    }
    return layout;
}

const uint8_t* standardmidi::chunkEnd(const uint8_t* chunk)
{
    return chunkData(chunk) + bigendian::at(chunk + 4, 4);
}
