#pragma once
// The serial form of an animation frame (FCAnimationSurfaceContainer): the type tag
// "FCAnimationSurfaceContainer" in the string form (int32 count 28, the 27 letters, a zero),
// the colour key as an int32, then the picture in its surface's serial form, whose own tag
// tells its depth. Pure code over (pointer, size).

#include <cstddef>
#include <cstdint>

namespace animframeform {

constexpr const char* kTag = "FCAnimationSurfaceContainer";
constexpr size_t kTagBytes = 4 + 28;
constexpr size_t kHeadBytes = kTagBytes + 4;   // the tag and the key
// Enough of a form to tell its head and its picture's depth.
constexpr size_t kPeekBytes = kHeadBytes + 4 + 13;

enum PictureKind : int {
    pictureNone = 0,   // no picture follows (or one of a kind no frame holds)
    picture8 = 1,      // "FCVSurface"
    picture32 = 2,     // "FCVSurface24"
};

struct FrameHead {
    bool tagged;            // false: another object's form; nothing else was read
    int key;
    int pictureKind;        // PictureKind of the form after the head
    size_t pictureOffset;   // where the picture's form (its tag first) begins
};

// A block that does not begin with the tag is not tagged; a tagged one too short for its key
// throws CannotReadException named by `reader`.
FrameHead readHead(const uint8_t* data, size_t size, const char* reader);
void writeHead(int key, uint8_t (&out)[kHeadBytes]);

} // namespace animframeform
