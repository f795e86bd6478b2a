/*
 * Reads and writes the fixed head that stands before a frame's picture. Reading tries one tag
 * after another at the same position, which works because a failed try leaves the reader where it
 * was. The picture's tag is only looked at, and its offset is returned so that the whole form can
 * be read from there.
 */
#include "engine/anim/AnimationFrameForm.h"

#include "core/ByteReader.h"

#include <cstring>

namespace animframeform {

namespace {

// Whether the string form of name stands at the reader's position; moves past it if so.
bool takeTag(ByteReader& reader, const char* name)
{
    // Counts the closing zero, so "FCVSurface" (11) and "FCVSurface24" (13) already differ in
    // their stored counts.
    const size_t length = std::strlen(name) + 1;
    if (reader.remaining() < 4 + length)
        return false;
    const size_t start = reader.offset();
    if (reader.u32le() != length || std::memcmp(reader.bytes(length), name, length) != 0) {
        reader.seek(start);
        return false;
    }
    return true;
}

} // namespace

FrameHead readHead(const uint8_t* data, size_t size, const char* reader)
{
    ByteReader bytes(data, size, reader);
    FrameHead head = {false, 0, pictureNone, 0};
    if (!takeTag(bytes, kTag))
        return head;
    head.tagged = true;
    head.key = bytes.i32le();
    head.pictureOffset = bytes.offset();
    if (takeTag(bytes, "FCVSurface"))
        head.pictureKind = picture8;
    else if (takeTag(bytes, "FCVSurface24"))
        head.pictureKind = picture32;
    return head;
}

void writeHead(int key, uint8_t (&out)[kHeadBytes])
{
    const uint32_t length = static_cast<uint32_t>(std::strlen(kTag) + 1);
    static_assert(kTagBytes == 4 + 28, "the tag's count and its 27 letters with their zero");
    const uint32_t words[2] = {length, static_cast<uint32_t>(key)};
    // Both words go out lowest byte first: a key of 0x0102 becomes 02 01 00 00 from offset 32.
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(words[0] >> (8 * i));
        out[kTagBytes + i] = static_cast<uint8_t>(words[1] >> (8 * i));
    }
    std::memcpy(out + 4, kTag, length);
}

} // namespace animframeform
